/*
 * Tests how the program fills its settings at start-up. It reads the language from the user file,
 * from a machine-wide file, or from the locale, and reads each other value with its allowed form
 * and its default. It also checks the key table, the notification style chosen from the stored
 * value or the session, the store's change signal, and the removal of the font maker's tag. Each
 * parameterized case writes its input through TRegistro or into the machine file, then calls the
 * reader under test. It compares the result and also the user file's contents afterwards, because
 * some reads write a value back.
 */
#include "platform/AjustesIniciales.h"

#include "EntornoPrueba.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <utility>

namespace {

using TValores = std::map<QString, QString>;

// The program path the readers are given; the autostart entry only counts as on when it names
// exactly this path, quoted and followed by " silent".
const QString Programa = "/opt/Nerla Organizer/bin/Organizer";

// Writes a machine-wide Language value into the INI under the test folder's xdg-config-dirs, where
// Leer_Lenguaje_Inicial looks for the machine file.
void Escribir_Sistema(const QString& rsLanguage) {
    const QString carpeta = Carpeta_De_Prueba() + "/xdg-config-dirs/Nerla Organizer";
    QDir().mkpath(carpeta);
    QSettings(carpeta + "/Nerla Organizer.conf", QSettings::IniFormat).setValue("Language", rsLanguage);
}

// Every key of the user's INI file as text, in a sorted map, so a comparison with the expected
// values does not depend on the order of the keys.
TValores Valores_Del_Usuario() {
    QSettings ini(TRegistro::Archivo_Usuario(), QSettings::IniFormat);
    TValores valores;
    for (const QString& clave : ini.allKeys())
        valores[clave] = ini.value(clave).toString();
    return valores;
}

// Only Spanish locales give 1, whatever the country. Every other language, and the "C" locale,
// gives 0.
TEST(SystemLanguage, IsChosenByTheNameOfTheLanguage) {
    struct Caso {
        const char* locale;
        int lenguaje;
    };
    const Caso casos[] = {{"es_MX", 1}, {"es_ES", 1}, {"en_GB", 0}, {"en_US", 0},
                          {"de_DE", 0}, {"ca_ES", 0}, {"pt_BR", 0}, {"C", 0}};
    for (const Caso& caso : casos)
        EXPECT_EQ(Lenguaje_Del_Sistema(QLocale(caso.locale)), caso.lenguaje) << caso.locale;
}

// One language case: usuario and sistema are the Language values in the user and machine files
// (none when absent), locale is the system's, lenguaje is the expected result and despues is the
// user file's full contents afterwards.
struct CasoLenguaje {
    const char* nombre;
    std::optional<QString> usuario;
    std::optional<QString> sistema;
    const char* locale;
    int lenguaje;
    TValores despues;
};

// Lets gtest name a failing row by its name instead of dumping the struct's bytes.
void PrintTo(const CasoLenguaje& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.nombre;
}

class InitialLanguage : public ::testing::TestWithParam<CasoLenguaje> {};

TEST_P(InitialLanguage, IsReadCopiedOrDetected) {
    const CasoLenguaje& caso = GetParam();
    TRegistro registro;
    // Each file is only written when the case has a value for it, so "absent" and "empty string"
    // stay two different cases.
    if (caso.usuario)
        registro.Grabar(HKEY_CURRENT_USER, LlavePrograma, "Language", *caso.usuario);
    if (caso.sistema)
        Escribir_Sistema(*caso.sistema);
    EXPECT_EQ(Leer_Lenguaje_Inicial(registro, QLocale(caso.locale)), caso.lenguaje);
    EXPECT_EQ(Valores_Del_Usuario(), caso.despues);
}

// A machine value is copied into the user file, so from_the_machine_and_copied gives 1 under
// en_US. With no value, or an empty machine value as in machine_empty, the locale decides and the
// result is written. An existing user value wins and is never rewritten, even "2" or "abc"; those
// give 0 and stay in the file as they are.
INSTANTIATE_TEST_SUITE_P(
    Cases, InitialLanguage,
    ::testing::Values(CasoLenguaje{"from_the_machine_and_copied", {}, "1", "en_US", 1, {{"Language", "1"}}},
                      CasoLenguaje{"from_the_system_spanish", {}, {}, "es_MX", 1, {{"Language", "1"}}},
                      CasoLenguaje{"from_the_system_english", {}, {}, "en_GB", 0, {{"Language", "0"}}},
                      CasoLenguaje{"from_the_system_other", {}, {}, "fr_FR", 0, {{"Language", "0"}}},
                      CasoLenguaje{"machine_empty", {}, "", "es_ES", 1, {{"Language", "1"}}},
                      CasoLenguaje{"user_wins", "0", "1", "es_ES", 0, {{"Language", "0"}}},
                      CasoLenguaje{"two_is_not_rewritten", "2", {}, "es_ES", 0, {{"Language", "2"}}},
                      CasoLenguaje{"letters_are_not_rewritten", "abc", {}, "es_ES", 0, {{"Language", "abc"}}}),
    [](const auto& rFila) { return std::string(rFila.param.nombre); });

// One settings case: the user file's values, the autostart entry's text if any, the installed font
// families (empty means Segoe UI and Arial) and the expected settings.
struct CasoAjustes {
    const char* nombre;
    TValores usuario;
    std::optional<QString> run;
    QStringList fuentes;
    TAjustes esperado;
};

void PrintTo(const CasoAjustes& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.nombre;
}

// The expected settings start from a default TAjustes with the default sound set to s1.mp3, the
// value the reader fills in when none is stored. The case's lambda then changes only the fields it
// tests.
TAjustes Con(std::function<void(TAjustes&)> rCambio) {
    TAjustes ajustes;
    ajustes.psDefaultSound = "s1.mp3";
    rCambio(ajustes);
    return ajustes;
}

class InitialSettings : public ::testing::TestWithParam<CasoAjustes> {};

TEST_P(InitialSettings, EachValueWithItsFormAndItsDefault) {
    const CasoAjustes& caso = GetParam();
    TRegistro registro;
    for (const auto& [clave, valor] : caso.usuario)
        registro.Grabar(HKEY_CURRENT_USER, LlavePrograma, clave, valor);
    if (caso.run)
        registro.Grabar(HKEY_CURRENT_USER, LlaveRun, ValorRun, *caso.run);
    // The font check passed to the reader answers from this list, so a stored font counts as
    // installed only if it is in it.
    const QStringList fuentes = caso.fuentes.isEmpty() ? QStringList{"Segoe UI", "Arial"} : caso.fuentes;

    const TAjustes a =
        Leer_Ajustes_Iniciales(registro, Programa, [&](const QString& rsFuente) { return fuentes.contains(rsFuente); });

    // Only these eight fields are compared, so language and notification style play no part in
    // these cases.
    const TAjustes& e = caso.esperado;
    EXPECT_EQ(a.psDefaultSound, e.psDefaultSound);
    EXPECT_EQ(a.pbStartWithWindows, e.pbStartWithWindows);
    EXPECT_EQ(a.pbWakeUpComputer, e.pbWakeUpComputer);
    EXPECT_EQ(a.piDesktopAlertDuracion, e.piDesktopAlertDuracion);
    EXPECT_EQ(a.pbDesktopAlertPermanent, e.pbDesktopAlertPermanent);
    EXPECT_EQ(a.piDefaultSnoozeTime, e.piDefaultSnoozeTime);
    EXPECT_EQ(a.psFontMensaje, e.psFontMensaje);
    EXPECT_EQ(a.pbMostrarPerdidos, e.pbMostrarPerdidos);

    // Only a missing "DefaultSound" is written; every other value stays as it was.
    TValores despues = caso.usuario;
    // The expected file is the input plus DefaultSound = s1.mp3 when that key is missing or empty.
    // For example, new_user ends with exactly {DefaultSound: s1.mp3}.
    if (!despues.count("DefaultSound") || despues["DefaultSound"].isEmpty())
        despues["DefaultSound"] = "s1.mp3";
    EXPECT_EQ(Valores_Del_Usuario(), despues);
}

// Exactly "\"/opt/.../Organizer\" silent". The run_ rows show that another case, missing quotes or
// a missing " silent" all leave pbStartWithWindows at its default.
const QString RunEsperado = "\"" + Programa + "\" silent";

// The rows show the accepted forms. WakeUpComputer and ShowMissedReminders only turn off with "0"
// ("false" still means yes), and PermanentAlert only turns on with "1". WaitTimeAlert keeps 99999
// but drops 0, 100000 and letters to the default. SnoozeTime keeps -5 but not "x". A font that is
// not installed, or none at all, gives "", and "C059 [UKWN]" is kept as "C059" when C059 is
// installed.
INSTANTIATE_TEST_SUITE_P(
    Cases, InitialSettings,
    ::testing::Values(
        CasoAjustes{"new_user", {}, {}, {}, Con([](auto&) {})},
        CasoAjustes{
            "saved_sound", {{"DefaultSound", "Bell.wav"}}, {}, {}, Con([](auto& a) { a.psDefaultSound = "Bell.wav"; })},
        CasoAjustes{"wake_false_is_yes", {{"WakeUpComputer", "false"}}, {}, {}, Con([](auto&) {})},
        CasoAjustes{
            "wake_zero_is_no", {{"WakeUpComputer", "0"}}, {}, {}, Con([](auto& a) { a.pbWakeUpComputer = false; })},
        CasoAjustes{"missed_zero_is_no", {{"ShowMissedReminders", "0"}}, {}, {}, Con([](auto& a) {
                        a.pbMostrarPerdidos = false;
                    })},
        CasoAjustes{"missed_one", {{"ShowMissedReminders", "1"}}, {}, {}, Con([](auto&) {})},
        CasoAjustes{"wait_zero", {{"WaitTimeAlert", "0"}}, {}, {}, Con([](auto&) {})},
        CasoAjustes{"wait_100000", {{"WaitTimeAlert", "100000"}}, {}, {}, Con([](auto&) {})},
        CasoAjustes{"wait_letters", {{"WaitTimeAlert", "abc"}}, {}, {}, Con([](auto&) {})},
        CasoAjustes{
            "wait_99999", {{"WaitTimeAlert", "99999"}}, {}, {}, Con([](auto& a) { a.piDesktopAlertDuracion = 99999; })},
        CasoAjustes{
            "permanent_one", {{"PermanentAlert", "1"}}, {}, {}, Con([](auto& a) { a.pbDesktopAlertPermanent = true; })},
        CasoAjustes{"permanent_true_is_no", {{"PermanentAlert", "true"}}, {}, {}, Con([](auto&) {})},
        CasoAjustes{
            "snooze_negative", {{"SnoozeTime", "-5"}}, {}, {}, Con([](auto& a) { a.piDefaultSnoozeTime = -5; })},
        CasoAjustes{"snooze_letters", {{"SnoozeTime", "x"}}, {}, {}, Con([](auto&) {})},
        CasoAjustes{"installed_font", {{"Font", "DejaVu Sans"}}, {}, {"DejaVu Sans"}, Con([](auto& a) {
                        a.psFontMensaje = "DejaVu Sans";
                    })},
        CasoAjustes{"font_not_installed", {{"Font", "Comic"}}, {}, {}, Con([](auto& a) { a.psFontMensaje = ""; })},
        CasoAjustes{"font_with_its_maker", {{"Font", "C059 [UKWN]"}}, {}, {"C059"}, Con([](auto& a) {
                        a.psFontMensaje = "C059";
                    })},
        CasoAjustes{"no_font_is_the_desktops", {}, {}, {"DejaVu Sans"}, Con([](auto& a) { a.psFontMensaje = ""; })},
        CasoAjustes{"run_same", {}, RunEsperado, {}, Con([](auto& a) { a.pbStartWithWindows = true; })},
        CasoAjustes{"run_other_case", {}, RunEsperado.toLower(), {}, Con([](auto&) {})},
        CasoAjustes{"run_without_quotes", {}, Programa + " silent", {}, Con([](auto&) {})},
        CasoAjustes{"run_without_silent", {}, "\"" + Programa + "\"", {}, Con([](auto&) {})}),
    [](const auto& rFila) { return std::string(rFila.param.nombre); });

} // namespace

// --- the settings table and the store ---------------------------------------------------------

namespace {

// Renders a bool as the "1" or "0" text that the boolean keys store.
QString Uno_Cero(bool rbValor) {
    return rbValor ? QStringLiteral("1") : QStringLiteral("0");
}

// One key of the table, a value other than its default, and the field it fills as stored text.
struct CasoClave {
    const char* nombre;
    // The table entry under test, which gives both the key's name and its default text.
    TClaveAjuste clave;
    // Stored text that must differ from the default, so a read that ignored the file would fail
    // the test.
    const char* otro;
    // Turns the field this key fills back into stored text, so it can be compared with Defecto()
    // and with otro.
    std::function<QString(const TAjustes&)> texto;
};

void PrintTo(const CasoClave& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.nombre;
}

// The session the tests run in must not decide a default: they run as in an X11 session.
class TSesionX11 {
public:
    // Saves both variables, or the fact that they were unset, then sets x11 with an empty
    // WAYLAND_DISPLAY for the test's lifetime.
    TSesionX11() : pTipo(Valor("XDG_SESSION_TYPE")), pWayland(Valor("WAYLAND_DISPLAY")) { Fijar("x11", ""); }
    // Puts the environment back as it was, unsetting a variable that was unset before instead of
    // leaving it empty.
    ~TSesionX11() {
        Restablecer("XDG_SESSION_TYPE", pTipo);
        Restablecer("WAYLAND_DISPLAY", pWayland);
    }
    TSesionX11(const TSesionX11&) = delete;
    TSesionX11& operator=(const TSesionX11&) = delete;
    // Static so a test can switch to another session while the saved values are still restored at
    // the end.
    static void Fijar(const char* rsTipo, const char* rsWayland) {
        qputenv("XDG_SESSION_TYPE", rsTipo);
        qputenv("WAYLAND_DISPLAY", rsWayland);
    }

private:
    // Tells an unset variable (nullopt) from one set to an empty string, which Restablecer needs
    // to undo Fijar exactly.
    static std::optional<QByteArray> Valor(const char* rsNombre) {
        return qEnvironmentVariableIsSet(rsNombre) ? std::optional(qgetenv(rsNombre)) : std::nullopt;
    }
    static void Restablecer(const char* rsNombre, const std::optional<QByteArray>& rValor) {
        if (rValor)
            qputenv(rsNombre, *rValor);
        else
            qunsetenv(rsNombre);
    }

    std::optional<QByteArray> pTipo;
    std::optional<QByteArray> pWayland;
};

class SettingsKey : public ::testing::TestWithParam<CasoClave> {
protected:
    // A member, so every test of the fixture runs in the x11 session and restores the environment
    // when it ends.
    TSesionX11 pSesion;
    // The store as the program fills it at its start; every font counts as installed, and the
    // system speaks a language the program does not.
    TAjustes Leidos() {
        // A fresh TRegistro, so the store reads the test's own files. Under fr_FR the language
        // taken from the locale is 0.
        TAlmacenAjustes almacen;
        almacen.Leer(
            TRegistro(), Programa, [](const QString&) { return true; }, QLocale("fr_FR"));
        return almacen.Ajustes();
    }
};

TEST_P(SettingsKey, AnEmptyFileGivesTheDefaultOfTheTable) {
    EXPECT_EQ(GetParam().texto(Leidos()), GetParam().clave.Defecto());
    // TAjustes' own member defaults must match the table, or code that default-builds a TAjustes
    // would disagree with an empty file.
    EXPECT_EQ(GetParam().texto(TAjustes()), GetParam().clave.Defecto()) << "a default-made value agrees";
}

TEST_P(SettingsKey, IsReadUnderTheNameOfTheTable) {
    // Guards the row itself: if otro equalled the default, the read-back check below would pass
    // without reading anything.
    ASSERT_NE(QString::fromLatin1(GetParam().otro), GetParam().clave.Defecto());
    ASSERT_TRUE(TRegistro().Grabar(HKEY_CURRENT_USER, LlavePrograma, GetParam().clave.Nombre(),
                                   QString::fromLatin1(GetParam().otro)));
    EXPECT_EQ(GetParam().texto(Leidos()), QString::fromLatin1(GetParam().otro));
}

// One row per key of the table. For example, snooze stores "30" and expects piDefaultSnoozeTime to
// read back as the text "30".
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsKey,
    ::testing::Values(
        CasoClave{"language", ClaveLanguage, "1", [](const TAjustes& a) { return QString::number(a.piLenguaje); }},
        CasoClave{"default_sound", ClaveDefaultSound, "Bell.wav", [](const TAjustes& a) { return a.psDefaultSound; }},
        CasoClave{"wake_up", ClaveWakeUpComputer, "0", [](const TAjustes& a) { return Uno_Cero(a.pbWakeUpComputer); }},
        CasoClave{"alert_seconds", ClaveWaitTimeAlert, "25",
                  [](const TAjustes& a) { return QString::number(a.piDesktopAlertDuracion); }},
        CasoClave{"permanent_alert", ClavePermanentAlert, "1",
                  [](const TAjustes& a) { return Uno_Cero(a.pbDesktopAlertPermanent); }},
        CasoClave{"snooze", ClaveSnoozeTime, "30",
                  [](const TAjustes& a) { return QString::number(a.piDefaultSnoozeTime); }},
        CasoClave{"font", ClaveFont, "DejaVu Sans", [](const TAjustes& a) { return a.psFontMensaje; }},
        CasoClave{"missed_reminders", ClaveShowMissedReminders, "0",
                  [](const TAjustes& a) { return Uno_Cero(a.pbMostrarPerdidos); }},
        CasoClave{"notification_style", ClaveNotificationStyle, "Desktop",
                  [](const TAjustes& a) { return Texto_Estilo_Notificacion(a.pEstiloNotificacion); }}),
    [](const auto& rFila) { return std::string(rFila.param.nombre); });

// The notification style: a stored choice holds in any session; without one (or with a value
// the program does not know) a Wayland session, where the program cannot place its own window,
// gets the desktop's notifications.
struct CasoEstilo {
    // The row's name for gtest.
    const char* nombre;
    // Value given to XDG_SESSION_TYPE for this row.
    const char* tipoSesion;
    // Value given to WAYLAND_DISPLAY for this row.
    const char* waylandDisplay;
    const char* guardado; // nullptr: none stored
    // The style the reader must choose.
    TEstiloNotificacion esperado;
};

void PrintTo(const CasoEstilo& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.nombre;
}

class NotificationStyle : public ::testing::TestWithParam<CasoEstilo> {
protected:
    TSesionX11 pSesion;
};

TEST_P(NotificationStyle, FollowsTheStoredChoiceOrElseTheSession) {
    const CasoEstilo& caso = GetParam();
    // Overrides the fixture's x11 session for this row only; the fixture member still restores the
    // original environment afterwards.
    TSesionX11::Fijar(caso.tipoSesion, caso.waylandDisplay);
    if (caso.guardado != nullptr) {
        ASSERT_TRUE(TRegistro().Grabar(HKEY_CURRENT_USER, LlavePrograma, ClaveNotificationStyle.Nombre(),
                                       QString::fromLatin1(caso.guardado)));
    }
    EXPECT_EQ(Leer_Ajustes_Iniciales(TRegistro(), Programa, [](const QString&) { return true; }).pEstiloNotificacion,
              caso.esperado);
    // NotificationStyle is in the user file afterwards only if the row stored it, so a style
    // derived from the session is never written.
    EXPECT_EQ(Valores_Del_Usuario().count("NotificationStyle"), caso.guardado != nullptr ? 1U : 0U)
        << "a default is never written";
}

// Either XDG_SESSION_TYPE=wayland or a WAYLAND_DISPLAY alone counts as Wayland. A stored "Desktop"
// or "BuiltIn" wins in any session. A value that differs only in case, like "desktop", is unknown
// and falls back to the session: Escritorio under Wayland, Integrada under x11.
INSTANTIATE_TEST_SUITE_P(
    Sessions, NotificationStyle,
    ::testing::Values(CasoEstilo{"x11_none", "x11", "", nullptr, TEstiloNotificacion::Integrada},
                      CasoEstilo{"wayland_session_none", "wayland", "", nullptr, TEstiloNotificacion::Escritorio},
                      CasoEstilo{"wayland_display_only", "", "wayland-0", nullptr, TEstiloNotificacion::Escritorio},
                      CasoEstilo{"x11_desktop", "x11", "", "Desktop", TEstiloNotificacion::Escritorio},
                      CasoEstilo{"wayland_builtin", "wayland", "wayland-0", "BuiltIn", TEstiloNotificacion::Integrada},
                      CasoEstilo{"wayland_unknown_value", "wayland", "", "desktop", TEstiloNotificacion::Escritorio},
                      CasoEstilo{"x11_unknown_value", "x11", "", "Escritorio", TEstiloNotificacion::Integrada}),
    [](const auto& rFila) { return std::string(rFila.param.nombre); });

TEST(SettingsStore, TellsEachChangeOnceWithTheNewAndTheFormerValuesAndNothingElse) {
    TAlmacenAjustes almacen;
    almacen.Leer(
        TRegistro(), Programa, [](const QString&) { return true; }, QLocale("en_US"));
    QList<std::pair<TAjustes, TAjustes>> avisos;
    QObject::connect(&almacen, &TAlmacenAjustes::Ajustes_Cambiados,
                     [&](const TAjustes& rNuevos, const TAjustes& rAnteriores) {
                         avisos.append({rNuevos, rAnteriores});
                     });

    const TAjustes antes = almacen.Ajustes();
    // Setting the values the store already holds must not emit Ajustes_Cambiados.
    almacen.Fijar(antes);
    EXPECT_TRUE(avisos.isEmpty()) << "the same values are no change";

    TAjustes nuevos = antes;
    nuevos.piDefaultSnoozeTime = 45;
    nuevos.psFontMensaje = QStringLiteral("DejaVu Serif");
    // Two fields change in one Fijar, and the test expects one signal carrying the whole new and
    // former settings.
    almacen.Fijar(nuevos);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos[0].first, nuevos);
    EXPECT_EQ(avisos[0].second, antes);
    EXPECT_EQ(almacen.Ajustes(), nuevos);
    // The store only holds what others stored: taking values writes nothing.
    EXPECT_EQ(TRegistro().Leer(HKEY_CURRENT_USER, LlavePrograma, ClaveSnoozeTime.Nombre(), QString()), QString());
}

// Font families by name alone: the maker Qt adds in brackets is never part of a stored family.
struct CasoFamilia {
    // The row's name for gtest.
    const char* nombre;
    const char* psQt;      // as QFontDatabase::families() gives it
    const char* psFamilia; // as the settings and the font list keep it
};
class FontFamily : public ::testing::TestWithParam<CasoFamilia> {};

TEST_P(FontFamily, LosesTheMakersTag) {
    EXPECT_EQ(Familia_Sin_Fabricante(QString::fromUtf8(GetParam().psQt)), QString::fromUtf8(GetParam().psFamilia));
}

// Only a trailing " [tag]" is removed, even one with spaces inside the brackets. Brackets in the
// middle of a name stay, and an empty name stays empty.
INSTANTIATE_TEST_SUITE_P(Table, FontFamily,
                         ::testing::Values(CasoFamilia{"plain", "DejaVu Sans", "DejaVu Sans"},
                                           CasoFamilia{"maker", "C059 [UKWN]", "C059"},
                                           CasoFamilia{"maker_with_spaces", "Nimbus Sans [URW ]", "Nimbus Sans"},
                                           CasoFamilia{"brackets_inside", "Font [x] Pro", "Font [x] Pro"},
                                           CasoFamilia{"empty", "", ""}),
                         [](const auto& rFila) { return std::string(rFila.param.nombre); });

// After the tags are removed, the first "Z059" is kept and the second dropped, the order of first
// appearance holds, and "[bare]", which is only a tag, gives no entry.
TEST(FontFamily, TheListHasEachFamilyOnceInItsOrder) {
    EXPECT_EQ(Familias_Sin_Fabricante({"Z059 [UKWN]", "DejaVu Sans", "Z059 [URW]", "Arimo [GOOG]", "[bare]"}),
              QStringList({"Z059", "DejaVu Sans", "Arimo"}));
}

} // namespace

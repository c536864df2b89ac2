// The Options dialog driven offscreen by its controls: what it shows, what it writes and in
// which order, and what it hands back to the main window.
#include "ApoyoDialogos.h"
#include "EntornoPrueba.h"
#include "organizer/gui/options/uOpciones.h"
#include "platform/AjustesIniciales.h"
#include "platform/Registro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <gmock/gmock.h>
#include <memory>

using Organizer::TEntornoOpciones;
using Organizer::TfrmOpciones;

namespace {

const QString Programa = QStringLiteral("/opt/nerla organizer/bin/Organizer");

// Builds the environment the dialog is opened with: two installed font families, the program path,
// and whether waking the computer is allowed. The default of true hides the wake note; the tests
// that pass false expect that note to show.
TEntornoOpciones Entorno(bool rbPuedeDespertar = true) {
    TEntornoOpciones entorno;
    entorno.paFuentes = {QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif")};
    entorno.psArchivoPrograma = Programa;
    entorno.pbPuedeDespertar = rbPuedeDespertar;
    return entorno;
}

// The dialog open over settings of its own, as the main window opens it over the program's, and
// every change those settings told (the new values).
class TOpcionesAbiertas {
public:
    // Forwards to the dialog, so a test writes dialogo->result() or *dialogo while
    // TOpcionesAbiertas also keeps the store and the recorded notices.
    TfrmOpciones* operator->() const { return pDialogo.get(); }
    TfrmOpciones& operator*() const { return *pDialogo; }
    TfrmOpciones* get() const { return pDialogo.get(); }
    // The settings as the store holds them now: the values given to Abrir until an OK, or part of
    // an OK, stores new ones.
    const TAjustes& Ajustes() const { return pAlmacen->Ajustes(); }
    // Each element is the new settings from one Ajustes_Cambiados signal, in the order the signals
    // came. The values given to Abrir are not in this list.
    const QList<TAjustes>& Avisos() const { return *paAvisos; }

    // Declared first, so the dialog goes before the settings it refers to.
    std::unique_ptr<TfrmOpciones> pDialogo;
    // Kept on the heap, so the store's address, which Abrir passes to the dialog's constructor and
    // to the connection, stays the same when TOpcionesAbiertas is returned from Abrir or assigned
    // anew in a test.
    std::unique_ptr<TAlmacenAjustes> pAlmacen = std::make_unique<TAlmacenAjustes>();
    // Kept on the heap for the same reason: the lambda in Abrir captures this raw pointer, and
    // that pointer must still be valid after the holder has been moved.
    std::unique_ptr<QList<TAjustes>> paAvisos = std::make_unique<QList<TAjustes>>();
};

// Stores the starting values before the connection is made, so they are never recorded as a
// change. The connection is made before the dialog exists, so every change the dialog makes is
// recorded. The checks here are EXPECT rather than ASSERT because gtest's ASSERT can only return
// from a function that returns void.
TOpcionesAbiertas Abrir(const TAjustes& rAjustes, const TEntornoOpciones& rEntorno = Entorno()) {
    TOpcionesAbiertas abiertas;
    abiertas.pAlmacen->Fijar(rAjustes);
    QObject::connect(
        abiertas.pAlmacen.get(), &TAlmacenAjustes::Ajustes_Cambiados,
        [avisos = abiertas.paAvisos.get()](const TAjustes& rNuevos, const TAjustes&) { *avisos << rNuevos; });
    abiertas.pDialogo = std::make_unique<TfrmOpciones>(*abiertas.pAlmacen, rEntorno);
    // A failed Inicializar is reported, but the dialog is still shown, so the test goes on and
    // reports its later failures too.
    EXPECT_TRUE(abiertas->Inicializar());
    abiertas->show();
    // The wait lets the later checks on isVisible, focus and widths see a dialog that is really
    // shown.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(abiertas.get()));
    return abiertas;
}

// A value of the user's settings file as it is stored; a null text when it is not there.
QString Guardado(const QString& rsNombre) {
    // A null QString is the default, so a key that was never written reads as null. This is what
    // the isNull checks and the comparisons with QString() rely on.
    return TRegistro().Leer(HKEY_CURRENT_USER, LlavePrograma, rsNombre, QString());
}

QString Valor_Run() {
    // The default "?" can never equal an expected start line, so a missing entry fails the
    // comparison instead of passing as empty.
    return TRegistro().Leer(HKEY_CURRENT_USER, LlaveRun, QLatin1String(ValorRun), QStringLiteral("?"));
}

// Looks for a button first and then a label with that object name. When neither exists, it records
// a non-fatal failure and returns an empty text, so the caller's comparison fails as well.
QString Texto(const QWidget& rVentana, const char* rsNombre) {
    if (auto* boton = rVentana.findChild<QAbstractButton*>(QLatin1String(rsNombre)))
        return boton->text();
    if (auto* etiqueta = rVentana.findChild<QLabel*>(QLatin1String(rsNombre)))
        return etiqueta->text();
    ADD_FAILURE() << "the window has no " << rsNombre;
    return {};
}

} // namespace

TEST(Options, OkWritesEverySettingAndHandsTheChoiceBack) {
    // Message boxes shown while cajas is alive are read back from cajas.paCajas; here that list
    // must stay empty.
    CajasRespondidas cajas;
    TAjustes ajustes;
    ajustes.psFontMensaje = QStringLiteral("DejaVu Serif");
    auto dialogo = Abrir(ajustes);

    EXPECT_EQ(Control<QComboBox>(*dialogo, "ComboBoxFont")->currentText(), "DejaVu Serif");
    EXPECT_EQ(Control<QLabel>(*dialogo, "LabelEjemplo")->font().family(), "DejaVu Serif");
    // Choosing another family updates the sample label at once, before any OK.
    Elegir(Control<QComboBox>(*dialogo, "ComboBoxFont"), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(Control<QLabel>(*dialogo, "LabelEjemplo")->font().family(), "DejaVu Sans");
    Clic(*dialogo, "CheckBoxStartWithWindows");
    Clic(*dialogo, "CheckBoxWakeUpComputer");
    Elegir(Control<QComboBox>(*dialogo, "ComboBoxSnooze"), QStringLiteral("15 Minutes"));
    auto* segundos = Control<QLineEdit>(*dialogo, "EditSegundos");
    // The field is selected first, so the typed "25" replaces its text instead of being appended
    // to it.
    segundos->selectAll();
    QTest::keyClicks(segundos, "25");

    Clic(*dialogo, "BitBtnAceptar");
    QTRY_COMPARE(dialogo->result(), int(QDialog::Accepted));
    EXPECT_TRUE(cajas.paCajas.isEmpty());
    // The start entry is compared with the line built from the same Programa path, which contains
    // a space.
    EXPECT_EQ(Valor_Run(), Linea_Run_Esperada(Programa));
    EXPECT_EQ(Guardado("WakeUpComputer"), "0");
    // Language is written even though it was not touched: English is stored as "0".
    EXPECT_EQ(Guardado("Language"), "0");
    EXPECT_EQ(Guardado("WaitTimeAlert"), "25");
    EXPECT_EQ(Guardado("PermanentAlert"), "0");
    EXPECT_EQ(Guardado("SnoozeTime"), "15");
    EXPECT_EQ(Guardado("Font"), "DejaVu Sans");

    const TAjustes& elegidos = dialogo.Ajustes();
    EXPECT_TRUE(elegidos.pbStartWithWindows);
    EXPECT_FALSE(elegidos.pbWakeUpComputer);
    EXPECT_EQ(elegidos.piDesktopAlertDuracion, 25);
    // The entry "15 Minutes" is stored as the number 15.
    EXPECT_EQ(elegidos.piDefaultSnoozeTime, 15);
    EXPECT_EQ(elegidos.psFontMensaje, "DejaVu Sans");
    // The window, the thread and the other dialogs hear of the whole OK once.
    ASSERT_EQ(dialogo.Avisos().size(), 1);
    EXPECT_EQ(dialogo.Avisos()[0], elegidos);
}

TEST(Options, TheLanguageSwitchesAtOnceKeepsTheSnoozeEntryAndIsHandedBack) {
    CajasRespondidas cajas;
    TAjustes ajustes;
    // A stored value of 30 selects the "30 Minutes" entry when the dialog opens.
    ajustes.piDefaultSnoozeTime = 30;
    auto dialogo = Abrir(ajustes);
    auto* snooze = Control<QComboBox>(*dialogo, "ComboBoxSnooze");
    EXPECT_EQ(snooze->currentText(), "30 Minutes");
    EXPECT_EQ(dialogo->windowTitle(), "Options");

    // The switch retranslates every caption and the snooze entries at once. The selected entry
    // keeps its place, and the list still holds 16 entries.
    Elegir(Control<QComboBox>(*dialogo, "ComboBoxLenguaje"), QStringLiteral("Español"));
    EXPECT_EQ(dialogo->windowTitle(), "Opciones");
    EXPECT_EQ(Texto(*dialogo, "BitBtnAceptar"), "Aceptar");
    EXPECT_EQ(Texto(*dialogo, "LabelSnooze"), "Tiempo a posponer (Snooze)");
    EXPECT_EQ(Texto(*dialogo, "LabelEjemplo"), "Texto de Ejemplo");
    EXPECT_EQ(Texto(*dialogo, "LabelDesktopAlert"), "¿Cuánto tiempo permanece el mensaje en la bandeja del sistema?");
    EXPECT_EQ(snooze->currentText(), "30 Minutos");
    EXPECT_EQ(snooze->itemText(0), "1 Minuto");
    EXPECT_EQ(snooze->count(), 16);
    // The language switch takes effect on screen only; nothing reaches the settings file until OK.
    EXPECT_EQ(Guardado("Language"), QString()) << "nothing is saved before OK";

    // A wrong seconds value is told in the language being chosen; the title stays the program's.
    auto* segundos = Control<QLineEdit>(*dialogo, "EditSegundos");
    // With "0" in the field, OK shows one error box and leaves the dialog open. Focus goes back to
    // the field and no settings file is created, so this check runs before anything is written.
    segundos->clear();
    QTest::keyClicks(segundos, "0");
    Clic(*dialogo, "BitBtnAceptar");
    ASSERT_EQ(cajas.paCajas.size(), 1);
    EXPECT_EQ(cajas.paCajas[0].psTexto, "Por favor escribe un número mayor a 0");
    EXPECT_EQ(cajas.paCajas[0].psTitulo, "Nerla Organizer");
    EXPECT_EQ(cajas.paCajas[0].pIcono, QMessageBox::Critical);
    EXPECT_TRUE(dialogo->isVisible());
    EXPECT_TRUE(segundos->hasFocus());
    EXPECT_FALSE(QFile::exists(TRegistro::Archivo_Usuario())) << "nothing is written";

    // Backspace removes the "0", so the field then holds "7".
    QTest::keyClick(segundos, Qt::Key_Backspace);
    QTest::keyClicks(segundos, "7");
    Clic(*dialogo, "BitBtnAceptar");
    QTRY_COMPARE(dialogo->result(), int(QDialog::Accepted));
    EXPECT_EQ(Guardado("Language"), "1");
    EXPECT_EQ(dialogo.Ajustes().piLenguaje, 1);

    // Switching back after the OK shows the same entry in English again.
    Elegir(Control<QComboBox>(*dialogo, "ComboBoxLenguaje"), QStringLiteral("English"));
    EXPECT_EQ(snooze->currentText(), "30 Minutes");
}

TEST(Options, TheSecondsFieldTakesDigitsOnlyAndPermanentLeavesItAlone) {
    CajasRespondidas cajas;
    TAjustes ajustes;
    // The stored 40 shows in the field. It must survive the rest of the test, because nothing here
    // stores another duration.
    ajustes.piDesktopAlertDuracion = 40;
    auto dialogo = Abrir(ajustes);
    auto* segundos = Control<QLineEdit>(*dialogo, "EditSegundos");
    EXPECT_EQ(segundos->text(), "40");
    segundos->clear();
    // Traced: the letters, '-', '.' and the space are dropped, so 1, 2, 3, 4 and 5 are kept. The
    // field is then at its five-digit limit, so 6, 7 and 8 are dropped.
    QTest::keyClicks(segundos, "a1-2.b34 5678");
    EXPECT_EQ(segundos->text(), "12345") << "letters and signs are dropped, five digits at most";

    // The permanent choice disables the seconds field, and the seconds choice enables it again.
    Clic(*dialogo, "RadioButtonPermanente");
    EXPECT_FALSE(segundos->isEnabled());
    Clic(*dialogo, "RadioButtonSegundos");
    EXPECT_TRUE(segundos->isEnabled());
    // An empty field would fail the check of the seconds. Under the permanent choice, OK goes
    // through with no box and writes no WaitTimeAlert, and the stored duration stays at 40.
    segundos->clear();
    Clic(*dialogo, "RadioButtonPermanente");
    Clic(*dialogo, "BitBtnAceptar");
    QTRY_COMPARE(dialogo->result(), int(QDialog::Accepted));
    EXPECT_TRUE(cajas.paCajas.isEmpty());
    EXPECT_EQ(Guardado("PermanentAlert"), "1");
    EXPECT_EQ(Guardado("WaitTimeAlert"), QString()) << "the seconds are not written when permanent";
    EXPECT_EQ(dialogo.Ajustes().piDesktopAlertDuracion, 40);
    EXPECT_TRUE(dialogo.Ajustes().pbDesktopAlertPermanent);
}

TEST(Options, WakeTimersAreNotOfferedHereAndAMissingWakePermissionIsSaid) {
    {
        auto dialogo = Abrir(TAjustes{}, Entorno(true));
        EXPECT_FALSE(Control<QPushButton>(*dialogo, "BitBtnWakeTimers")->isVisible());
        EXPECT_FALSE(Control<QLabel>(*dialogo, "LabelVersionWindows")->isVisible());
        Elegir(Control<QComboBox>(*dialogo, "ComboBoxLenguaje"), QStringLiteral("Español"));
        EXPECT_FALSE(Control<QPushButton>(*dialogo, "BitBtnWakeTimers")->isVisible()) << "nor after a switch";
        EXPECT_FALSE(Control<QLabel>(*dialogo, "LabelVersionWindows")->isVisible());
        // While waking is allowed, the note about it stays hidden, in either language.
        EXPECT_FALSE(Control<QLabel>(*dialogo, "LabelDespertarNoDisponible")->isVisible());
    }
    auto dialogo = Abrir(TAjustes{}, Entorno(false));
    // With waking not allowed, the note shows and follows the language switch, as the two
    // substring checks show.
    auto* nota = Control<QLabel>(*dialogo, "LabelDespertarNoDisponible");
    EXPECT_TRUE(nota->isVisible());
    EXPECT_THAT(nota->text().toStdString(), ::testing::HasSubstr("Not available"));
    Elegir(Control<QComboBox>(*dialogo, "ComboBoxLenguaje"), QStringLiteral("Español"));
    EXPECT_THAT(nota->text().toStdString(), ::testing::HasSubstr("No disponible"));
}

// One snooze case: nombre is the test name, piGuardado is the stored minutes, and psMostrado is
// the entry the list must show.
struct CasoSnooze {
    const char* nombre;
    int piGuardado;
    const char* psMostrado;
};
class OptionsSnooze : public ::testing::TestWithParam<CasoSnooze> {};

// A stored value that has an entry selects that entry. A value with no entry, a negative one or
// zero selects "10 Minutes"; for example, 45 shows "10 Minutes".
TEST_P(OptionsSnooze, TheListShowsTheStoredTimeOrTenMinutes) {
    TAjustes ajustes;
    ajustes.piDefaultSnoozeTime = GetParam().piGuardado;
    auto dialogo = Abrir(ajustes);
    EXPECT_EQ(Control<QComboBox>(*dialogo, "ComboBoxSnooze")->currentText(), GetParam().psMostrado);
}

// The generator uses nombre as the test's name, so each nombre must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, OptionsSnooze,
                         ::testing::Values(CasoSnooze{"one", 1, "1 Minute"}, CasoSnooze{"sixty", 60, "60 Minutes"},
                                           CasoSnooze{"off_the_list", 45, "10 Minutes"},
                                           CasoSnooze{"negative", -5, "10 Minutes"},
                                           CasoSnooze{"zero", 0, "10 Minutes"}),
                         [](const auto& rInfo) { return std::string(rInfo.param.nombre); });

TEST(Options, AStartEntryThatCannotBeWrittenGives100AndNothingElseIsWritten) {
    CajasRespondidas cajas;
    // With the start entry's file blocked, OK fails at the first write. That write comes before
    // the settings file, so the file is never created. The store also keeps its values and sends
    // no notice.
    ASSERT_TRUE(Bloquear_Archivo(TRegistro::Archivo_Autostart()));
    auto dialogo = Abrir(TAjustes{});
    Clic(*dialogo, "CheckBoxStartWithWindows");
    Clic(*dialogo, "BitBtnAceptar");
    ASSERT_EQ(cajas.paCajas.size(), 1);
    // Only the start of the text is compared; the rest of the message is not checked here.
    EXPECT_THAT(cajas.paCajas[0].psTexto.toStdString(), ::testing::StartsWith("Error 100. Unable to save to registry"));
    EXPECT_TRUE(dialogo->isVisible());
    // The dialog stays open and not accepted, so the user can change the choice or cancel.
    EXPECT_NE(dialogo->result(), int(QDialog::Accepted));
    EXPECT_FALSE(QFile::exists(TRegistro::Archivo_Usuario()));
    EXPECT_FALSE(dialogo.Ajustes().pbStartWithWindows);
    EXPECT_TRUE(dialogo.Avisos().isEmpty()) << "nothing was stored, so nothing changed";
}

TEST(Options, AStartEntryThatCannotBeRemovedGives101) {
    CajasRespondidas cajas;
    // The same block, now with the entry stored as on. Unchecking asks for the entry to be
    // removed, and that failure is reported as 101 instead of 100. pbStartWithWindows stays true.
    ASSERT_TRUE(Bloquear_Archivo(TRegistro::Archivo_Autostart()));
    TAjustes ajustes;
    ajustes.pbStartWithWindows = true;
    auto dialogo = Abrir(ajustes);
    Clic(*dialogo, "CheckBoxStartWithWindows");
    Clic(*dialogo, "BitBtnAceptar");
    ASSERT_EQ(cajas.paCajas.size(), 1);
    EXPECT_THAT(cajas.paCajas[0].psTexto.toStdString(), ::testing::StartsWith("Error 101. "));
    EXPECT_TRUE(dialogo->isVisible());
    EXPECT_TRUE(dialogo.Ajustes().pbStartWithWindows);
    EXPECT_TRUE(dialogo.Avisos().isEmpty());
}

TEST(Options, AnUnwritableSettingsFileGives102InTheChosenLanguageAfterTheStartEntryWasWritten) {
    CajasRespondidas cajas;
    // Here the start entry's file can be written but the user settings file cannot. This test
    // shows the order of an OK: the start entry is written first, then the settings file.
    ASSERT_TRUE(Bloquear_Archivo(TRegistro::Archivo_Usuario()));
    auto dialogo = Abrir(TAjustes{});
    // Spanish is chosen before OK, so the error text follows the new language; the box title stays
    // the same in both languages.
    Elegir(Control<QComboBox>(*dialogo, "ComboBoxLenguaje"), QStringLiteral("Español"));
    Clic(*dialogo, "CheckBoxStartWithWindows");
    Clic(*dialogo, "BitBtnAceptar");
    ASSERT_EQ(cajas.paCajas.size(), 1);
    EXPECT_THAT(cajas.paCajas[0].psTexto.toStdString(),
                ::testing::StartsWith("Error 102. No se puede grabar en el registro"));
    EXPECT_EQ(cajas.paCajas[0].psTitulo, "Nerla Organizer");
    EXPECT_TRUE(dialogo->isVisible());
    // What was written before the failure stays written, and the main window is told of that
    // alone: the settings after it keep their former values.
    EXPECT_EQ(Valor_Run(), Linea_Run_Esperada(Programa));
    TAjustes guardados;
    guardados.pbStartWithWindows = true;
    // Only pbStartWithWindows differs from TAjustes defaults. The language chosen on screen (1) is
    // not in the store yet, because its write failed.
    EXPECT_EQ(dialogo.Ajustes(), guardados);
    ASSERT_EQ(dialogo.Avisos().size(), 1);
    EXPECT_EQ(dialogo.Avisos()[0], guardados);

    // Once the file can be written again, the same OK goes through and tells the rest.
    QDir(TRegistro::Archivo_Usuario()).removeRecursively();
    Clic(*dialogo, "BitBtnAceptar");
    QTRY_COMPARE(dialogo->result(), int(QDialog::Accepted));
    EXPECT_EQ(Guardado("Language"), "1");
    // The retry sends a second notice that now carries language 1, and shows no further box.
    ASSERT_EQ(dialogo.Avisos().size(), 2);
    EXPECT_EQ(dialogo.Avisos()[1].piLenguaje, 1);
    EXPECT_EQ(cajas.paCajas.size(), 1) << "no second box";
}

TEST(Options, NoInstalledFontsWriteNoFont) {
    CajasRespondidas cajas;
    TEntornoOpciones entorno = Entorno();
    // With no families installed the list is empty. OK then writes no Font key, and the stored
    // family stays empty.
    entorno.paFuentes.clear();
    auto dialogo = Abrir(TAjustes{}, entorno);
    EXPECT_EQ(Control<QComboBox>(*dialogo, "ComboBoxFont")->count(), 0);
    Clic(*dialogo, "BitBtnAceptar");
    QTRY_COMPARE(dialogo->result(), int(QDialog::Accepted));
    EXPECT_TRUE(Guardado("Font").isNull());
    EXPECT_EQ(dialogo.Ajustes().psFontMensaje, QString());
}

// One caption case: nombre is the test's name, as for the other parameter lists.
struct CasoIdiomaOpciones {
    const char* nombre;
    int piInicio;          // the language the dialog opens in
    const char* psElegido; // the entry then chosen in the language list
};

// OK without touching the font list keeps the family in force and writes none: the desktop's
// own font stays the desktop's, whatever the first family of the list is.
struct CasoFuente {
    // The test's name, so it must be unique and usable as an identifier.
    const char* nombre;
    const char* psGuardada;   // the family in the settings; empty: none was ever chosen
    const char* psEscritorio; // the desktop's own family
    const char* psMostrada;   // what the list shows
};
// Each case opens the dialog with a stored family and a desktop family, then presses OK without
// touching the list.
class OptionsFont : public ::testing::TestWithParam<CasoFuente> {};

TEST_P(OptionsFont, OkWithoutTouchingTheListWritesNoFont) {
    CajasRespondidas cajas;
    TAjustes ajustes;
    ajustes.psFontMensaje = QString::fromUtf8(GetParam().psGuardada);
    TEntornoOpciones entorno = Entorno();
    entorno.psFuenteEscritorio = QString::fromUtf8(GetParam().psEscritorio);
    auto dialogo = Abrir(ajustes, entorno);
    auto* lista = Control<QComboBox>(*dialogo, "ComboBoxFont");
    // The case desktop_alias_not_in_the_list shows "Sans Serif" even though Entorno lists only the
    // two DejaVu families. The list shows the family in force whether or not it is installed, and
    // so does the case for Cantarell.
    EXPECT_EQ(lista->currentText(), QString::fromUtf8(GetParam().psMostrada));
    // The sample label always uses the family the list shows.
    EXPECT_EQ(Control<QLabel>(*dialogo, "LabelEjemplo")->font().family(), lista->currentText());
    // Switching the language touches nothing of the font.
    Elegir(Control<QComboBox>(*dialogo, "ComboBoxLenguaje"), QStringLiteral("Español"));
    Clic(*dialogo, "BitBtnAceptar");
    QTRY_COMPARE(dialogo->result(), int(QDialog::Accepted));
    EXPECT_TRUE(cajas.paCajas.isEmpty());
    // The language is written, which proves the OK really saved.
    EXPECT_EQ(Guardado("Language"), "1");
    // On failure the streamed text shows which family was written.
    EXPECT_TRUE(Guardado("Font").isNull()) << Guardado("Font").toStdString();
    // The stored family is unchanged, including the empty one of the first two cases.
    EXPECT_EQ(dialogo.Ajustes().psFontMensaje, ajustes.psFontMensaje);
}

INSTANTIATE_TEST_SUITE_P(Cases, OptionsFont,
                         ::testing::Values(CasoFuente{"desktop_family_in_the_list", "", "DejaVu Serif", "DejaVu Serif"},
                                           CasoFuente{"desktop_alias_not_in_the_list", "", "Sans Serif", "Sans Serif"},
                                           CasoFuente{"chosen_family", "DejaVu Serif", "DejaVu Sans", "DejaVu Serif"},
                                           CasoFuente{"chosen_family_not_in_the_list", "Cantarell", "DejaVu Sans",
                                                      "Cantarell"}),
                         [](const auto& rFila) { return std::string(rFila.param.nombre); });

// After a switch of the language in the open dialog every caption is whole: no text is wider
// than its control.
// Tab walks the dialog as it reads: top to bottom, left to right within a row.
TEST(Options, TabFollowsTheLayout) {
    CajasRespondidas cajas;
    // Opened with waking not allowed, the same environment as the caption cases.
    auto dialogo = Abrir(TAjustes{}, Entorno(false));
    // An empty list means no Tab step left the reading order; any names returned are the steps out
    // of order.
    EXPECT_EQ(Saltos_De_Tab_Fuera_De_Orden(*dialogo), QStringList());
}

class OptionsCaptions : public ::testing::TestWithParam<CasoIdiomaOpciones> {};

TEST_P(OptionsCaptions, NoCaptionIsClippedAfterASwitch) {
    CajasRespondidas cajas;
    TAjustes ajustes;
    // The dialog opens in piInicio and then switches to psElegido. The case "spanish" chooses the
    // language it opened in.
    ajustes.piLenguaje = GetParam().piInicio;
    auto dialogo = Abrir(ajustes, Entorno(false));
    Elegir(Control<QComboBox>(*dialogo, "ComboBoxLenguaje"), QString::fromUtf8(GetParam().psElegido));
    // Lets the layout settle after the retranslation before any width is measured.
    QCoreApplication::processEvents();
    int vistos = 0;
    for (QWidget* control : dialogo->findChildren<QWidget*>()) {
        if (!control->isVisible())
            continue;
        const auto* etiqueta = qobject_cast<QLabel*>(control);
        const auto* boton = qobject_cast<QAbstractButton*>(control);
        // Only labels and buttons carry captions. Word-wrapped labels are skipped because they can
        // take more lines instead of being clipped.
        if ((!etiqueta && !boton) || (etiqueta && etiqueta->wordWrap()))
            continue;
        QString texto = etiqueta ? etiqueta->text() : boton->text();
        // The '&' marks a mnemonic and is not drawn, so it must not count toward the width.
        texto.remove(QLatin1Char('&'));
        if (texto.isEmpty())
            continue;
        ++vistos;
        // A label's text may use its whole content width.
        int espacio = control->contentsRect().width();
        if (boton) {
            // A check box or radio button draws its indicator before the text; a push button its
            // bevel around it: what is left for the text is the control's width less its size hint
            // for an empty text.
            espacio = boton->width() - (boton->sizeHint().width() - boton->fontMetrics().horizontalAdvance(texto));
        }
        EXPECT_LE(control->fontMetrics().horizontalAdvance(texto), espacio)
            << control->objectName().toStdString() << ": \"" << texto.toStdString() << "\" is clipped";
    }
    // At least ten captions must be measured, so the test cannot pass by skipping nearly every
    // control.
    EXPECT_GE(vistos, 10);
}

INSTANTIATE_TEST_SUITE_P(Cases, OptionsCaptions,
                         ::testing::Values(CasoIdiomaOpciones{"english_to_spanish", 0, "Español"},
                                           CasoIdiomaOpciones{"spanish_to_english", 1, "English"},
                                           CasoIdiomaOpciones{"spanish", 1, "Español"}),
                         [](const auto& rFila) { return std::string(rFila.param.nombre); });

TEST(Options, CancelAndEscapeWriteNothing) {
    auto dialogo = Abrir(TAjustes{});
    Clic(*dialogo, "CheckBoxStartWithWindows");
    // The change made before Cancel is neither stored nor written.
    Clic(*dialogo, "BitBtnCancelar");
    QTRY_VERIFY(!dialogo->isVisible());
    EXPECT_EQ(dialogo->result(), int(QDialog::Rejected));
    EXPECT_TRUE(dialogo.Avisos().isEmpty());
    // Assigning a new dialog destroys the first one. Escape must reject it the same way Cancel
    // does.
    dialogo = Abrir(TAjustes{});
    QTest::keyClick(dialogo.get(), Qt::Key_Escape);
    QTRY_VERIFY(!dialogo->isVisible());
    EXPECT_TRUE(dialogo.Avisos().isEmpty());
    // Neither file exists afterwards, so neither closing path wrote anything.
    EXPECT_FALSE(QFile::exists(TRegistro::Archivo_Usuario()));
    EXPECT_FALSE(QFile::exists(TRegistro::Archivo_Autostart()));
}

TEST(Options, MissedRemindersAreShownByDefaultAndTheChoiceRoundTrips) {
    CajasRespondidas cajas;
    auto dialogo = Abrir(TAjustes{});
    auto* perdidos = Control<QCheckBox>(*dialogo, "CheckBoxMostrarPerdidos");
    // With TAjustes defaults the option starts checked.
    EXPECT_TRUE(perdidos->isChecked());
    EXPECT_EQ(perdidos->text(), "Show reminders missed while the computer was off");
    Clic(*dialogo, "CheckBoxMostrarPerdidos");
    Clic(*dialogo, "BitBtnAceptar");
    QTRY_COMPARE(dialogo->result(), int(QDialog::Accepted));
    EXPECT_EQ(Guardado("ShowMissedReminders"), "0");
    EXPECT_FALSE(dialogo.Ajustes().pbMostrarPerdidos);
    // The next start reads what was saved.
    EXPECT_FALSE(Leer_Ajustes_Iniciales(TRegistro(), Programa, [](const QString&) { return true; }).pbMostrarPerdidos);

    TAjustes guardados = dialogo.Ajustes();
    // Reopened over the settings just stored, the box starts unchecked.
    dialogo = Abrir(guardados);
    perdidos = Control<QCheckBox>(*dialogo, "CheckBoxMostrarPerdidos");
    EXPECT_FALSE(perdidos->isChecked());
    Elegir(Control<QComboBox>(*dialogo, "ComboBoxLenguaje"), QStringLiteral("Español"));
    EXPECT_EQ(perdidos->text(), "Mostrar los recordatorios perdidos mientras la computadora estaba apagada");
    // A width at least the size hint means the long Spanish text is not cut.
    EXPECT_GE(perdidos->width(), perdidos->sizeHint().width()) << "the whole text is shown";
    Clic(*dialogo, "CheckBoxMostrarPerdidos");
    Clic(*dialogo, "BitBtnAceptar");
    QTRY_COMPARE(dialogo->result(), int(QDialog::Accepted));
    // Checking it again writes "1" and stores true.
    EXPECT_EQ(Guardado("ShowMissedReminders"), "1");
    EXPECT_TRUE(dialogo.Ajustes().pbMostrarPerdidos);
    EXPECT_TRUE(cajas.paCajas.isEmpty());
}

TEST(Options, TheNotificationStyleIsWrittenOnlyWhenChosenAndReadAtTheNextStart) {
    CajasRespondidas cajas;
    // Reads the settings as the next start would, from the user file that the OKs write.
    const auto leidos = [] {
        return Leer_Ajustes_Iniciales(TRegistro(), Programa, [](const QString&) { return true; });
    };
    auto dialogo = Abrir(TAjustes{});
    auto* estilo = Control<QComboBox>(*dialogo, "ComboBoxEstiloNotificacion");
    EXPECT_EQ(Texto(*dialogo, "LabelEstiloNotificacion"), "Notification style:");
    EXPECT_EQ(estilo->currentText(), "Built-in");
    Clic(*dialogo, "BitBtnAceptar");
    QTRY_COMPARE(dialogo->result(), int(QDialog::Accepted));
    // An OK that never touched the style writes no key, so the next start still decides the style
    // itself.
    EXPECT_TRUE(Guardado("NotificationStyle").isNull()) << "untouched, it keeps following the session";

    dialogo = Abrir(TAjustes{});
    estilo = Control<QComboBox>(*dialogo, "ComboBoxEstiloNotificacion");
    Elegir(Control<QComboBox>(*dialogo, "ComboBoxLenguaje"), QStringLiteral("Español"));
    EXPECT_EQ(Texto(*dialogo, "LabelEstiloNotificacion"), "Estilo de notificación:");
    // The default entry keeps its place through the switch, only retranslated.
    EXPECT_EQ(estilo->currentText(), "Integrada") << "the choice stays through the language switch";
    Elegir(estilo, QStringLiteral("Del escritorio"));
    EXPECT_GT(estilo->width(), estilo->fontMetrics().horizontalAdvance(estilo->currentText()))
        << "the Spanish entry is shown whole";
    Clic(*dialogo, "BitBtnAceptar");
    QTRY_COMPARE(dialogo->result(), int(QDialog::Accepted));
    // The Spanish entry chosen here is stored under the key's language-independent value
    // "Desktop".
    EXPECT_EQ(Guardado("NotificationStyle"), "Desktop");
    EXPECT_EQ(dialogo.Ajustes().pEstiloNotificacion, TEstiloNotificacion::Escritorio);
    EXPECT_EQ(leidos().pEstiloNotificacion, TEstiloNotificacion::Escritorio);

    // Opened over what the next start reads, the list shows the desktop entry.
    dialogo = Abrir(leidos());
    estilo = Control<QComboBox>(*dialogo, "ComboBoxEstiloNotificacion");
    EXPECT_EQ(estilo->currentText(), "Desktop");
    // Choosing the built-in entry writes "BuiltIn" explicitly. A style chosen this way is stored
    // even though it matches the entry shown when nothing is stored.
    Elegir(estilo, QStringLiteral("Built-in"));
    Clic(*dialogo, "BitBtnAceptar");
    QTRY_COMPARE(dialogo->result(), int(QDialog::Accepted));
    EXPECT_EQ(Guardado("NotificationStyle"), "BuiltIn");
    EXPECT_EQ(leidos().pEstiloNotificacion, TEstiloNotificacion::Integrada);
    EXPECT_TRUE(cajas.paCajas.isEmpty());
}

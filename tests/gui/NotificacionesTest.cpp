// The taskbar notification driven offscreen: its size, its place in the column, its display time,
// and what its menu writes and posts.
#include "BusPrivado.h"
#include "Contraste.h"
#include "Controles.h"
#include "FixturasAudio.h"
#include "ImprimirTexto.h"
#include "chimora/uMain.h"
#include "common/ArchivoTarea.h"
#include "common/FechaOle.h"
#include "common/NerlaConfig.h"
#include "common/NumeroSinPunto.h"
#include "common/Reloj.h"
#include "common/audio/MediaPlayer.h"
#include "common/audio/ReproductorSonido.h"
#include "common/audio/SonidosOrganizer.h"
#include "organizer/engine/uGeometriaAlertas.h"
#include "organizer/gui/base/uMensajes.h"
#include "organizer/gui/notifications/uDesktopAlert.h"
#include "organizer/gui/notifications/uNotificaciones.h"
#include "platform/MensajesSistema.h"

#include "AlertasVisibles.h"
#include "Esperar.h"
#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace Organizer;
using TMensaje = TMensajesSistema::TMensaje;
using TMensajeTarea = TMensajesSistema::TMensajeTarea;

namespace {

// Looks the popup menu up by its object name anywhere below the notification, so it returns null
// when no widget has that name; the tests assert on the result before using it.
QMenu* Menu_De(TDesktopAlert* rAlerta) {
    return rAlerta->findChild<QMenu*>(QStringLiteral("PopupMenuAlerta"));
}

// findChildren searches recursively, so actions held by objects below the top menu, such as those
// of the snooze sub-menus, are matched too; the text must match exactly, accelerator signs
// included, and when none does a non-fatal failure is recorded and null returned.
QAction* Item(TDesktopAlert* rAlerta, const QString& rsTexto) {
    for (QAction* item : Menu_De(rAlerta)->findChildren<QAction*>())
        if (item->text() == rsTexto)
            return item;
    ADD_FAILURE() << "no menu item " << rsTexto.toStdString();
    return nullptr;
}

// A line of exactly riCaracteres copies of one glyph, so the expected widths below can be measured
// on the same string the notification gets.
QString Linea_De(int riCaracteres) {
    return QString(riCaracteres, QLatin1Char('m'));
}

// Available geometry excludes the screen's reserved areas; the expected column places are computed
// against this rectangle.
QRect Area_Disponible() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

// Each test gets a fixed clock, a private bus with one client that posts for the notifications and
// one that records every post, a beep counter and an automatic answer for message boxes, so
// nothing blocks or makes sound.
class NotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is pinned so that the snooze run time a test expects can be computed from this
        // same instant.
        Reloj::Fijar(FechaOle::Desde(2011, 3, 1, 9, 0));
        // The owner's font is what the notification's name is measured in, so it is set to a known
        // family and size.
        pDueno.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        pMensajes = Crear_Mensajes_Sistema();
        pOyente = Crear_Mensajes_Sistema();
        // ASSERT in SetUp stops the test before any body runs when the listening client could not
        // join the bus.
        ASSERT_TRUE(pOyente->Conectado());
        QObject::connect(pOyente.get(), &TMensajesSistema::Recibido,
                         [this](TMensaje rMensaje, bool) { paRecibidos << rMensaje; });
        QObject::connect(pOyente.get(), &TMensajesSistema::Recibido_Tarea,
                         [this](TMensajeTarea rMensaje, const QString& rsArchivo, bool) {
                             paRecibidosTarea << std::make_pair(rMensaje, rsArchivo);
                         });
        pSonidos = std::make_unique<TSonidosOrganizer>();
        pNotificaciones = std::make_unique<TNotificaciones>(&pDueno, pAlmacen, *pSonidos, *pMensajes);
        // The beep is replaced by a counter, so tests can check that a failed snooze beeps exactly
        // once.
        pNotificaciones->Fijar_Beep([this] { ++piBeeps; });
        // Every message box is recorded and answered with 1 at once, so an error box never waits
        // for a user.
        Fijar_Respondedor_Cajas([this](const TCajaMensaje& rCaja) {
            paCajas << rCaja;
            return 1;
        });
        pAjustes.psFontMensaje = QStringLiteral("DejaVu Sans");
        // Notifications stay until closed unless a test turns this off, so the fade timer cannot
        // remove one in the middle of a check.
        pAjustes.pbDesktopAlertPermanent = true;
    }

    void TearDown() override {
        // The notifications go first, while the box responder and the pinned clock they may still
        // use are in place.
        pNotificaciones.reset();
        Fijar_Respondedor_Cajas({});
        Reloj::Restablecer();
    }

    // Shows a notification and returns it.
    TDesktopAlert* Mostrar(const QString& rsNombre, const QString& rsMensaje = QStringLiteral("Before the 5th"),
                           const QString& rsArchivo = QString()) {
        // A snapshot taken before showing, so the new notification is found as the one visible
        // alert not in it.
        const QList<TDesktopAlert*> antes = Alertas_Visibles();
        // Hands the store the current settings, so whatever a test changed in pAjustes applies to
        // this notification.
        pAlmacen.Fijar(pAjustes);
        // With no file given, x.od in the temporary folder is used; the mute test expects its post
        // for that path.
        pNotificaciones->Mostrar_Desktop_Alert_Thread(rsArchivo.isEmpty() ? Archivo(QStringLiteral("x.od")) : rsArchivo,
                                                      rsNombre, rsMensaje);
        for (TDesktopAlert* alerta : Alertas_Visibles())
            if (!antes.contains(alerta))
                return alerta;
        // A non-fatal failure, so the caller's ASSERT_NE on the null result stops the test.
        ADD_FAILURE() << "no notification shown for " << rsNombre.toStdString();
        return nullptr;
    }

    // Every task file of a test lives in its own temporary folder and goes with it.
    QString Archivo(const QString& rsNombre) const { return pCarpeta.filePath(rsNombre); }

    bool Recibido(TMensaje rMensaje) const { return paRecibidos.contains(rMensaje); }
    // True once the listening client has received this task message for exactly this file.
    bool Recibido(TMensajeTarea rMensaje, const QString& rsArchivo) const {
        return paRecibidosTarea.contains(std::make_pair(rMensaje, rsArchivo));
    }

    // Every post made so far has reached every listener of this process: a post for no task file,
    // once here, comes behind them.
    void Esperar_Entregas() {
        // The counter makes each marker file unique, so the receipt of an earlier marker can never
        // satisfy a later wait.
        const QString marca = Archivo(QStringLiteral("marca%1.od").arg(++piMarcas));
        // ASSERT here only leaves this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
        // stop the test too.
        ASSERT_TRUE(pOyente->Publicar(TMensajeTarea::NerlaOrganizerMuteTask, marca));
        ESPERAR(Recibido(TMensajeTarea::NerlaOrganizerMuteTask, marca));
    }

    TBusPrivado pBus; // first: the bus clients below must find it
    // Holds the task files; removed with the fixture.
    QTemporaryDir pCarpeta;
    // Parent of the notifications and the owner every error box is expected to name.
    QWidget pDueno;
    TAjustes pAjustes; // the settings the next notification is shown with
    // The store the notifications read their settings from; Mostrar fills it from pAjustes.
    TAlmacenAjustes pAlmacen;
    // The client the notifications post through.
    std::unique_ptr<TMensajesSistema> pMensajes;
    // A second client that records every post, so the tests see what other processes would
    // receive.
    std::unique_ptr<TMensajesSistema> pOyente;
    std::unique_ptr<TSonidosOrganizer> pSonidos;
    std::unique_ptr<TNotificaciones> pNotificaciones;
    // Plain messages received, in order of arrival.
    QList<TMensaje> paRecibidos;
    // Task messages received, each with the file it names.
    QList<std::pair<TMensajeTarea, QString>> paRecibidosTarea;
    // Numbers the marker files posted by Esperar_Entregas.
    int piMarcas = 0;
    // Every message box the code under test asked for.
    QList<TCajaMensaje> paCajas;
    // How many times the notifications beeped.
    int piBeeps = 0;
};

// --- the reminder menu -----------------------------------------------------------------------

struct CasoMenu {
    const char* nombre;
    // 0 is English and 1 Spanish in the cases below.
    int lenguaje;
    QStringList titulos; // the three snooze sub-menus, Open, Mute
    QString verbo;
    // Singular at index 2*u and plural at 2*u+1 for sub-menu u: 0 minutes, 1 hours, 2 days.
    QStringList unidades; // minute, minutes, hour, hours, day, days
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const CasoMenu& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.nombre;
}

class NotificationMenu : public NotificationsTest, public ::testing::WithParamInterface<CasoMenu> {};

TEST_P(NotificationMenu, HasEverySnoozeItemWithTheTaskFileAndOpensFromItsButton) {
    const CasoMenu& caso = GetParam();
    pAjustes.piLenguaje = caso.lenguaje;
    // A name with a space, a percent sign and quotes, so any escaping or formatting of the path in
    // the item data would show.
    const QString archivo = Archivo(QStringLiteral("data 50% \"x\".od"));
    TDesktopAlert* alerta = Mostrar(QStringLiteral("Pay the rent"), QStringLiteral("Before the 5th"), archivo);
    ASSERT_NE(alerta, nullptr);
    QMenu* menu = Menu_De(alerta);
    ASSERT_NE(menu, nullptr);

    // The top-level menu flattened to texts, each separator as "-", so its layout is compared in
    // one step.
    QStringList arriba;
    for (QAction* item : menu->actions())
        arriba << (item->isSeparator() ? QStringLiteral("-") : item->text());
    // Expected layout: the three snooze sub-menus, a separator, Open, a separator, Mute.
    EXPECT_EQ(arriba, (QStringList{caso.titulos[0], caso.titulos[1], caso.titulos[2], QStringLiteral("-"),
                                   caso.titulos[3], QStringLiteral("-"), caso.titulos[4]}));

    // Amounts per sub-menu: minutes 1 to 10 then 15 to 60 in steps of ten, hours 1 to 10, days 1
    // to 14.
    const QList<QList<int>> cantidades{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20, 30, 40, 50, 60},
                                       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                                       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}};
    for (int u = 0; u < 3; ++u) {
        // The first three top-level actions must each carry a sub-menu.
        QMenu* submenu = menu->actions().at(u)->menu();
        ASSERT_NE(submenu, nullptr);
        QStringList esperados;
        for (int n : cantidades[u])
            esperados << caso.verbo + QLatin1Char(' ') + QString::number(n) + QLatin1Char(' ') +
                             caso.unidades[2 * u + (n == 1 ? 0 : 1)];
        QStringList textos;
        for (QAction* item : submenu->actions()) {
            textos << item->text();
            // Each snooze item carries the task file it acts on in its data.
            EXPECT_EQ(item->data().toString(), archivo) << item->text().toStdString();
        }
        EXPECT_EQ(textos, esperados);
    }

    // The menu button must pop the same menu; it is hidden afterwards so it does not stay open
    // over later tests.
    QTest::mouseClick(alerta->findChild<QWidget*>(QStringLiteral("BotonMenu")), Qt::LeftButton);
    ESPERAR(menu->isVisible());
    menu->hide();
}

// The name generator gives the cases readable names such as Languages/NotificationMenu.English.
INSTANTIATE_TEST_SUITE_P(Languages, NotificationMenu,
                         ::testing::Values(CasoMenu{"English",
                                                    0,
                                                    {"Snooze (Minutes)", "Snooze (Hours)", "Snooze (Days)",
                                                     "Open Nerla Organizer", "Mute"},
                                                    "Snooze",
                                                    {"Minute", "Minutes", "Hour", "Hours", "Day", "Days"}},
                                           CasoMenu{"Spanish",
                                                    1,
                                                    {"Posponer (Minutos)", "Posponer (Horas)", "Posponer (Días)",
                                                     "Abrir Organizador Nerla", "Silencio"},
                                                    "Posponer",
                                                    {"Minuto", "Minutos", "Hora", "Horas", "Día", "Días"}}),
                         [](const auto& rInfo) { return std::string(rInfo.param.nombre); });

// One caption and the minutes Minutos_Del_Caption must read from it.
struct CasoCaption {
    const char* nombre;
    QString caption;
    int minutos;
};

void PrintTo(const CasoCaption& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.nombre;
}

// No fixture is needed: the parse is a free function.
class CaptionSnooze : public ::testing::TestWithParam<CasoCaption> {};

TEST_P(CaptionSnooze, GivesTheMinutes) {
    EXPECT_EQ(Minutos_Del_Caption(GetParam().caption), GetParam().minutos);
}

// Traced cases: 2 Hours is 2*60 = 120; 14 Days is 14*1440 = 20160; with the & signs dropped "1&5
// Ho&urs" reads 15 Hours = 900; an unknown or wrongly cased unit leaves the amount as minutes; a
// non-whole or missing amount gives 5.
INSTANTIATE_TEST_SUITE_P(
    Captions, CaptionSnooze,
    ::testing::Values(CasoCaption{"OneMinute", QStringLiteral("Snooze 1 Minute"), 1},
                      CasoCaption{"SixtyMinutes", QStringLiteral("Snooze 60 Minutes"), 60},
                      CasoCaption{"TwoHours", QStringLiteral("Snooze 2 Hours"), 120},
                      CasoCaption{"OneHour", QStringLiteral("Snooze 1 Hour"), 60},
                      CasoCaption{"FourteenDays", QStringLiteral("Snooze 14 Days"), 20160},
                      CasoCaption{"OneHourInSpanish", QStringLiteral("Posponer 1 Hora"), 60},
                      CasoCaption{"OneDayInSpanish", QStringLiteral("Posponer 1 Día"), 1440},
                      CasoCaption{"TenDaysInSpanish", QStringLiteral("Posponer 10 Días"), 14400},
                      CasoCaption{"AcceleratorSignsDoNotCount", QStringLiteral("&Snooze 1&5 Ho&urs"), 900},
                      CasoCaption{"UnitWordMustMatchExactly", QStringLiteral("Snooze 2 hours"), 2},
                      CasoCaption{"OtherUnitWordIsMinutes", QStringLiteral("Snooze 3 Weeks"), 3},
                      CasoCaption{"AmountNotWholeIsFiveMinutes", QStringLiteral("Snooze 1.5 Hours"), 5},
                      CasoCaption{"NoAmountIsFiveMinutes", QStringLiteral("Snooze"), 5}),
    [](const auto& rInfo) { return std::string(rInfo.param.nombre); });

// --- snooze, open, mute and close ------------------------------------------------------------

struct CasoSnooze {
    const char* nombre;
    int lenguaje;
    const char* item;
    int minutos;
    bool autoBorrada; // the alert thread had just renamed the file to <file>b
};

void PrintTo(const CasoSnooze& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.nombre;
}

// Snooze cases run on the full fixture, with its recording bus client and task files.
class NotificationSnooze : public NotificationsTest, public ::testing::WithParamInterface<CasoSnooze> {};

TEST_P(NotificationSnooze, WritesTheSnoozeReloadsAndClosesItsAlertWindow) {
    const CasoSnooze& caso = GetParam();
    pAjustes.piLenguaje = caso.lenguaje;
    const QString archivo = Archivo(QStringLiteral("data.od"));
    // Starts with SnoozeTime=10, so the test sees the item's minutes replace it and SnoozeRun
    // added at the end.
    Grabar_Lineas_Archivo_Tarea(
        archivo, {QStringLiteral("TaskName1=Pay the rent"), QStringLiteral("SnoozeTime=10"), QStringLiteral("Tipo=1")});
    TDesktopAlert* alerta = Mostrar(QStringLiteral("Pay the rent"), QStringLiteral("Before the 5th"), archivo);
    ASSERT_NE(alerta, nullptr);
    if (caso.autoBorrada) {
        ASSERT_TRUE(QFile::rename(archivo, archivo + QLatin1Char('b')));
    }
    // The spy is created after the notification is shown, so it counts only the change the snooze
    // makes.
    QSignalSpy cambiadas(pNotificaciones.get(), &TNotificaciones::Tareas_Cambiadas);

    // Item records a failure and returns null when the caption is missing.
    Item(alerta, QString::fromUtf8(caso.item))->trigger();

    ESPERAR(cambiadas.count() == 1);
    // The renamed copy must be gone; the lines read next show the task file back under its own
    // name.
    EXPECT_FALSE(QFile::exists(archivo + QLatin1Char('b')));
    // OLE dates count days, so 120 minutes adds 120/1440 ≈ 0.0833 of a day to the pinned 9:00
    // clock.
    const double corrida = FechaOle::Desde(2011, 3, 1, 9, 0) + caso.minutos / 1440.0;
    EXPECT_EQ(Leer_Lineas_Archivo_Tarea(archivo),
              (QStringList{QStringLiteral("TaskName1=Pay the rent"),
                           QStringLiteral("SnoozeTime=") + QString::number(caso.minutos), QStringLiteral("Tipo=1"),
                           QStringLiteral("SnoozeRun=") + Float_To_Str_Sin_Punto(corrida)}));
    // Closing goes only to this file's alert window, as a task message naming it.
    ESPERAR(Recibido(TMensajeTarea::NerlaOrganizerCloseTask, archivo));
    EXPECT_FALSE(Recibido(TMensaje::NerlaOrganizerClose)) << "the alert windows of other reminders stay";
    // A successful snooze neither beeps nor opens a box.
    EXPECT_EQ(piBeeps, 0);
    EXPECT_TRUE(paCajas.isEmpty());
    EXPECT_TRUE(alerta->isVisible()); // it stays until its time runs out or the user closes it
}

INSTANTIATE_TEST_SUITE_P(Items, NotificationSnooze,
                         ::testing::Values(CasoSnooze{"TwoHours", 0, "Snooze 2 Hours", 120, false},
                                           CasoSnooze{"AutoDeletedFileComesBack", 0, "Snooze 15 Minutes", 15, true},
                                           CasoSnooze{"OneDayInSpanish", 1, "Posponer 1 Día", 1440, false}),
                         [](const auto& rInfo) { return std::string(rInfo.param.nombre); });

// The file is deleted after showing, so the snooze has nothing to write; the test expects one
// beep, no change signal, no box, the close post anyway, and no file recreated.
TEST_F(NotificationsTest, SnoozeOfADeletedTaskFileBeepsAndStillClosesItsAlertWindow) {
    const QString archivo = Archivo(QStringLiteral("gone.od"));
    Grabar_Lineas_Archivo_Tarea(archivo, {QStringLiteral("TaskName1=Pay the rent")});
    TDesktopAlert* alerta = Mostrar(QStringLiteral("Pay the rent"), QString(), archivo);
    ASSERT_NE(alerta, nullptr);
    ASSERT_TRUE(QFile::remove(archivo));
    QSignalSpy cambiadas(pNotificaciones.get(), &TNotificaciones::Tareas_Cambiadas);

    Item(alerta, QStringLiteral("Snooze 2 Hours"))->trigger();

    ESPERAR(Recibido(TMensajeTarea::NerlaOrganizerCloseTask, archivo));
    EXPECT_EQ(piBeeps, 1);
    EXPECT_EQ(cambiadas.count(), 0);
    EXPECT_TRUE(paCajas.isEmpty());
    EXPECT_FALSE(QFile::exists(archivo));
}

TEST_F(NotificationsTest, SnoozeThatCannotWriteShowsError219AndStillClosesItsAlertWindow) {
    // Both languages run in one test, so the recorded boxes and posts are cleared each round.
    for (int lenguaje : {0, 1}) {
        SCOPED_TRACE(lenguaje);
        paCajas.clear();
        paRecibidos.clear();
        pAjustes.piLenguaje = lenguaje;
        // A file too large to be a task file: it is there, but cannot be read as one.
        const QString archivo = Archivo(QStringLiteral("grande%1.od").arg(lenguaje));
        QFile grande(archivo);
        // One byte past kTamanoMaximoArchivoTarea; && means resize runs only if the file opened.
        ASSERT_TRUE(grande.open(QIODevice::WriteOnly) && grande.resize(kTamanoMaximoArchivoTarea + 1));
        // Closed before showing, so the file already has its full size when the snooze reads it.
        grande.close();
        TDesktopAlert* alerta = Mostrar(QStringLiteral("Pay the rent"), QString(), archivo);
        ASSERT_NE(alerta, nullptr);
        QSignalSpy cambiadas(pNotificaciones.get(), &TNotificaciones::Tareas_Cambiadas);

        // The item caption depends on the language of this round.
        Item(alerta, lenguaje == 1 ? QStringLiteral("Posponer 5 Minutos") : QStringLiteral("Snooze 5 Minutes"))
            ->trigger();

        ESPERAR(paCajas.size() == 1);
        // The box must start with the error number and name the file, with a title in the round's
        // language.
        EXPECT_TRUE(paCajas[0].psTexto.startsWith(QStringLiteral("Error 219. "))) << paCajas[0].psTexto.toStdString();
        EXPECT_TRUE(paCajas[0].psTexto.contains(archivo));
        EXPECT_EQ(paCajas[0].psTipo, QStringLiteral("Error"));
        EXPECT_EQ(paCajas[0].psTitulo, lenguaje == 1 ? QStringLiteral("Organizador Nerla") : "Nerla Organizer");
        EXPECT_EQ(paCajas[0].pDueno, &pDueno);
        // Even after the error, this file's alert window is told to close.
        ESPERAR(Recibido(TMensajeTarea::NerlaOrganizerCloseTask, archivo));
        EXPECT_EQ(cambiadas.count(), 0);
        EXPECT_EQ(piBeeps, 0);
    }
}

// Mute must stop only the reminder's looping sound and post a mute for this task, leaving a
// preview, other reminders and the notification itself as they were.
TEST_F(NotificationsTest, MuteStopsTheReminderSoundOnlyAndSilencesItsAlertWindow) {
    const QString sonido = FixturasAudio::Sonido(QStringLiteral("wav"));
    TDesktopAlert* alerta = Mostrar(QStringLiteral("Pay the rent"));
    ASSERT_NE(alerta, nullptr);
    // A looping reminder sound on the thread player, and a preview on the internal one.
    pSonidos->Play_Audio_Thread(sonido, true);
    pSonidos->Play_Audio_Interno(nullptr, sonido, true, false);
    ESPERAR(pSonidos->MediaPlayerThread.MediaPlayer().Tocando());

    Item(alerta, QStringLiteral("Mute"))->trigger();

    ESPERAR(Recibido(TMensajeTarea::NerlaOrganizerMuteTask, Archivo(QStringLiteral("x.od"))));
    // Muting goes as a task message for x.od, never as the plain message every window would take.
    EXPECT_FALSE(Recibido(TMensaje::NerlaOrganizerMute));
    EXPECT_FALSE(pSonidos->MediaPlayerThread.MediaPlayer().Tocando());
    EXPECT_FALSE(pSonidos->pbLoopSoundThread());
    EXPECT_TRUE(pSonidos->MediaPlayerInterno.MediaPlayer().Tocando()); // a preview is not the reminder's
    EXPECT_FALSE(Recibido(TMensaje::NerlaOrganizerClose));
    EXPECT_TRUE(alerta->isVisible());
    // Stops the preview so it does not outlive the test.
    pSonidos->Stop_Audio_Interno();
}

// Two reminders fired together, each with its notification and its alert window: what one
// notification's menu does reaches only its own reminder's window.
TEST_F(NotificationsTest, SnoozeAndMuteLeaveTheAlertWindowOfAnotherReminderAsItWas) {
    FixturasAudio::Usar_Salida(QStringLiteral("fakesink sync=true"));
    const QString sonido = FixturasAudio::Sonido(QStringLiteral("wav"));
    // Shared by both task files: English, sound on and repeating, so each window keeps playing
    // until something stops it.
    const QStringList lineas = {QStringLiteral("Lenguaje=0"), QStringLiteral("TocarSonido=1"),
                                QStringLiteral("RepetirSonido=1")};
    const QString archivoA = Archivo(QStringLiteral("a.od"));
    const QString archivoB = Archivo(QStringLiteral("b.od")); // a quick reminder: it deletes itself
    Grabar_Lineas_Archivo_Tarea(archivoA, QStringList{QStringLiteral("TaskName1=Standup")} + lineas);
    Grabar_Lineas_Archivo_Tarea(
        archivoB, QStringList{QStringLiteral("TaskName1=Call Ana"), QStringLiteral("AutoDelete=1")} + lineas);
    // B's exact bytes are kept, so the end of the test can show its file was left untouched.
    const QByteArray bytesB = [&] {
        QFile f(archivoB);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // Builds and shows an alert window for one task file with the sound, the launch token, "10"
    // and an empty last argument; Inicializar must succeed.
    const auto ventana = [&](const QString& rsArchivo) {
        auto v = std::make_unique<Chimora::TfrmMain>(QStringList{
            rsArchivo, sonido, QString::fromLatin1(NerlaConfig::LaunchToken), QStringLiteral("10"), QString()});
        EXPECT_TRUE(v->Inicializar());
        v->show();
        return v;
    };
    // Whether a window's internal player, found by its object name, is playing.
    const auto tocando = [](const QWidget& rVentana) {
        return Control<TReproductorSonido>(rVentana, "MediaPlayerInterno")->MediaPlayer().Tocando();
    };
    auto ventanaA = ventana(archivoA);
    auto ventanaB = ventana(archivoB);
    // Both windows must be playing before any notification acts.
    ESPERAR(tocando(*ventanaA) && tocando(*ventanaB));
    TDesktopAlert* alertaA = Mostrar(QStringLiteral("Standup"), QString(), archivoA);
    // B's notification is shown before A's is checked, so both exist when the menu is used.
    ASSERT_NE(Mostrar(QStringLiteral("Call Ana"), QString(), archivoB), nullptr);
    ASSERT_NE(alertaA, nullptr);

    Item(alertaA, QStringLiteral("Mute"))->trigger();
    ESPERAR(!tocando(*ventanaA));
    // Every post is delivered before B is checked, so a mute wrongly routed to B would already
    // have arrived.
    ASSERT_NO_FATAL_FAILURE(Esperar_Entregas());
    EXPECT_TRUE(tocando(*ventanaB));

    // Snoozing A must hide A's window and write its new SnoozeTime, and leave B shown, playing and
    // unchanged.
    Item(alertaA, QStringLiteral("Snooze 5 Minutes"))->trigger();
    ESPERAR(!ventanaA->isVisible());
    ASSERT_NO_FATAL_FAILURE(Esperar_Entregas());
    EXPECT_TRUE(Leer_Lineas_Archivo_Tarea(archivoA).contains(QStringLiteral("SnoozeTime=5")));
    EXPECT_TRUE(ventanaB->isVisible());
    EXPECT_TRUE(tocando(*ventanaB));
    QFile b(archivoB);
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(b.readAll(), bytesB) << "still listed, unanswered";
}

// Closing from the button must remove the notification and its menu and stop the thread player's
// loop.
TEST_F(NotificationsTest, ClosingANotificationStopsTheRepeatingReminderSound) {
    TDesktopAlert* alerta = Mostrar(QStringLiteral("Pay the rent"));
    ASSERT_NE(alerta, nullptr);
    QMenu* menu = Menu_De(alerta);
    pSonidos->Play_Audio_Thread(FixturasAudio::Sonido(QStringLiteral("wav")), true);
    ESPERAR(pSonidos->MediaPlayerThread.MediaPlayer().Tocando());
    // A QPointer clears itself when the menu is deleted, which is how its removal is observed.
    const QPointer<QMenu> menuVivo(menu);

    QTest::mouseClick(alerta->findChild<QWidget*>(QStringLiteral("BotonCerrar")), Qt::LeftButton);

    ESPERAR(menuVivo.isNull()); // the notification went, its menu with it
    EXPECT_TRUE(Alertas_Visibles().isEmpty());
    EXPECT_FALSE(pSonidos->MediaPlayerThread.MediaPlayer().Tocando());
    EXPECT_FALSE(pSonidos->pbLoopSoundThread());
}

TEST_F(NotificationsTest, OpenFromTheMenuAndFromAClickOnTheMessageButNotFromADrag) {
    TDesktopAlert* alerta = Mostrar(QStringLiteral("Pay the rent"));
    ASSERT_NE(alerta, nullptr);
    QSignalSpy abrir(pNotificaciones.get(), &TNotificaciones::Abrir_Organizer);

    // Open is counted by the spy on the signal; triggering the item emits it once.
    Item(alerta, QStringLiteral("Open Nerla Organizer"))->trigger();
    EXPECT_EQ(abrir.count(), 1);

    QWidget* mensaje = alerta->findChild<QWidget*>(QStringLiteral("LabelMensaje"));
    ASSERT_NE(mensaje, nullptr);
    // A plain click on the message label opens as well.
    QTest::mouseClick(mensaje, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(abrir.count(), 2);

    const QPoint antes = alerta->pos();
    // Press at y 5 and release at y -35: the label moves the notification up by 40 and this drag
    // must not count as a click.
    QTest::mousePress(mensaje, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(mensaje, QPoint(5, -35));
    QTest::mouseRelease(mensaje, Qt::LeftButton, {}, QPoint(5, -35));
    EXPECT_EQ(alerta->pos(), antes + QPoint(0, -40));
    EXPECT_EQ(abrir.count(), 2);
}

// --- display time ----------------------------------------------------------------------------

TEST_F(NotificationsTest, ANotificationFadesOutAfterItsTimeAndAPermanentOneStays) {
    // Two notifications with a display time of 1, the first permanent and the second not.
    pAjustes.pbDesktopAlertPermanent = true;
    pAjustes.piDesktopAlertDuracion = 1;
    const QPointer<TDesktopAlert> permanente = Mostrar(QStringLiteral("Stays"));
    pAjustes.pbDesktopAlertPermanent = false;
    const QPointer<TDesktopAlert> breve = Mostrar(QStringLiteral("Goes"));
    ASSERT_FALSE(permanente.isNull());
    ASSERT_FALSE(breve.isNull());
    // The short one first fades in to full opacity, then fades and is deleted; the permanent one
    // stays visible and opaque.
    ESPERAR(breve->windowOpacity() == 1.0); // faded in

    ESPERAR(breve->windowOpacity() < 1.0);
    ESPERAR(breve.isNull());
    ASSERT_FALSE(permanente.isNull());
    EXPECT_TRUE(permanente->isVisible());
    EXPECT_EQ(permanente->windowOpacity(), 1.0);
}

// A standalone notification with no parent and a display time of 100, held by a mouse enter event.
TEST(DesktopAlert, TheMouseOverItHoldsItAndItFadesOutAfterwards) {
    auto* alerta = new TDesktopAlert();
    // The QPointer turns null when the notification deletes itself.
    const QPointer<TDesktopAlert> viva(alerta);
    alerta->Fijar_Textos(QStringLiteral("Pay the rent"), QString());
    alerta->Fijar_Duracion(100);
    alerta->Mostrar({350, 80});
    ESPERAR(alerta->windowOpacity() == 1.0);
    // An enter event sent by hand, as the offscreen platform has no real pointer.
    QEnterEvent entra(QPointF(10, 10), QPointF(10, 10), alerta->mapToGlobal(QPointF(10, 10)));
    QApplication::sendEvent(alerta, &entra);

    // Nothing to wait for: it must still be there after several display times.
    QTest::qWait(800);
    ASSERT_FALSE(viva.isNull());
    EXPECT_EQ(alerta->windowOpacity(), 1.0);

    // Leaving releases the hold, and the notification must then fade out and delete itself.
    QEvent sale(QEvent::Leave);
    QApplication::sendEvent(alerta, &sale);
    ESPERAR(viva.isNull());
}

class DesktopAlertTheme : public ::testing::TestWithParam<CasoTema> {};

// The notification draws its own light body under any theme: its texts must stay readable on it.
TEST_P(DesktopAlertTheme, TheNameAndTheMessageKeepTheirContrast) {
    // The application palette is swapped for the case's theme and restored at the end, so other
    // tests keep their palette.
    const QPalette anterior = QApplication::palette();
    QApplication::setPalette(Paleta_De_Tema(GetParam().oscuro));
    auto* alerta = new TDesktopAlert();
    const QPointer<TDesktopAlert> viva(alerta);
    alerta->Fijar_Textos(QStringLiteral("Pay the rent"), QStringLiteral("Before the 5th"));
    QFont negrita(QStringLiteral("DejaVu Sans"), 10);
    negrita.setBold(true);
    alerta->Fijar_Fuentes(negrita, QFont(QStringLiteral("DejaVu Sans"), 9));
    alerta->Mostrar({350, 80});
    const QImage imagen = alerta->grab().toImage();
    const QRect mensaje = alerta->findChild<QWidget*>(QStringLiteral("LabelMensaje"))->geometry();
    // The name's band runs from AltoBanda down to the top of the message label, with the label's
    // left edge and width.
    const QRect nombre(mensaje.left(), TDesktopAlert::AltoBanda, mensaje.width(),
                       mensaje.top() - TDesktopAlert::AltoBanda);
    EXPECT_GE(Contraste_Del_Texto(imagen.copy(nombre)), ContrasteMinimo);
    EXPECT_GE(Contraste_Del_Texto(imagen.copy(mensaje)), ContrasteMinimo);
    // Closed and waited on until deleted before the palette is restored.
    alerta->close();
    ESPERAR(viva.isNull());
    QApplication::setPalette(anterior);
}

// Ambos_Temas gives the cases and Nombre_De_Tema their names.
INSTANTIATE_TEST_SUITE_P(Cases, DesktopAlertTheme, Ambos_Temas(), Nombre_De_Tema);

// --- size ------------------------------------------------------------------------------------

struct CasoTamanioVentana {
    const char* nombre;
    QString tarea;
    QString mensaje;
    // the expected size, from the main window's font and the message font
    std::function<QSize(const QFontMetrics& rDueno, const QFontMetrics& rMensaje)> esperado;
};

void PrintTo(const CasoTamanioVentana& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.nombre;
}

class NotificationSize : public NotificationsTest, public ::testing::WithParamInterface<CasoTamanioVentana> {};

TEST_P(NotificationSize, MeasuresTheNameInTheMainWindowFontAndTheMessageInItsOwn) {
    // Fonts far apart, so that measuring in the wrong one shows.
    pDueno.setFont(QFont(QStringLiteral("DejaVu Serif"), 20));
    pAjustes.psFontMensaje = QStringLiteral("DejaVu Sans Mono");
    TDesktopAlert* alerta = Mostrar(GetParam().tarea, GetParam().mensaje);
    ASSERT_NE(alerta, nullptr);
    // The expected message font is the application font with only its family changed to the
    // setting.
    QFont mensaje = QApplication::font();
    mensaje.setFamily(QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(alerta->size(), GetParam().esperado(QFontMetrics(pDueno.font()), QFontMetrics(mensaje)));
}

// Rules traced: at least 350 by 80; a long name is its width plus 200; long lines are the widest
// line plus 155 and 50 plus the lines times their height of at least 16; the width stops at 700,
// which is 545 plus 155; twenty lines stop the height at 250.
INSTANTIATE_TEST_SUITE_P(
    Rules, NotificationSize,
    ::testing::Values(CasoTamanioVentana{"ShortNameEmptyMessage", QStringLiteral("Tea"), QString(),
                                         [](const QFontMetrics&, const QFontMetrics&) { return QSize(350, 80); }},
                      CasoTamanioVentana{
                          "LongName", QStringLiteral("Call the dentist about Tuesday"), QStringLiteral("x"),
                          [](const QFontMetrics& rDueno, const QFontMetrics&) {
                              // Measured in the owner's font, not the message font.
                              return QSize(
                                  rDueno.horizontalAdvance(QStringLiteral("Call the dentist about Tuesday")) + 200, 80);
                          }},
                      CasoTamanioVentana{"LongLines", QStringLiteral("Tea"),
                                         Linea_De(30) + QStringLiteral("\r\n") + Linea_De(35),
                                         [](const QFontMetrics&, const QFontMetrics& rMensaje) {
                                             // Two lines, the wider being 35 glyphs.
                                             return QSize(rMensaje.horizontalAdvance(Linea_De(35)) + 155,
                                                          50 + 2 * std::max(rMensaje.height(), 16));
                                         }},
                      CasoTamanioVentana{"LineWiderThan545", QStringLiteral("Tea"), Linea_De(200),
                                         [](const QFontMetrics&, const QFontMetrics&) { return QSize(700, 80); }},
                      CasoTamanioVentana{"TwentyLines", QStringLiteral("Tea"), QStringLiteral("line\r\n").repeated(20),
                                         [](const QFontMetrics&, const QFontMetrics&) { return QSize(350, 250); }}),
    [](const auto& rInfo) { return std::string(rInfo.param.nombre); });

// A million-glyph name and 500 lines of over 10000 glyphs each: the size hits both caps, the title
// is cut to CaracteresVisibles, all 500 lines are kept, and the tooltip shows markup escaped and
// stays under 10000 characters.
TEST_F(NotificationsTest, HugeTextsAreCutToWhatCanBeSeenAndTheWholeMessageIsNotATooltipOfMegabytes) {
    QStringList lineas;
    for (int i = 0; i < 500; ++i)
        lineas << QStringLiteral("<b>%1</b> ").arg(i) + Linea_De(10000);
    TDesktopAlert* alerta = Mostrar(Linea_De(1000000), lineas.join(QStringLiteral("\r\n")));
    ASSERT_NE(alerta, nullptr);
    EXPECT_EQ(alerta->size(), QSize(700, 250));
    EXPECT_EQ(alerta->windowTitle().size(), CaracteresVisibles);
    EXPECT_EQ(alerta->Lineas_Mensaje().size(), 500);
    const QString tooltip = alerta->findChild<QWidget*>(QStringLiteral("LabelMensaje"))->toolTip();
    EXPECT_TRUE(tooltip.contains(QStringLiteral("&lt;b&gt;0&lt;/b&gt; mmm"))) << "shown as plain text";
    EXPECT_LT(tooltip.size(), 10000);
}

// --- the column ------------------------------------------------------------------------------

// Many reminders due in the same second: the alert thread waits while each notification is
// shown, so showing or closing one must not move all the others.
TEST_F(NotificationsTest, ABurstOfNotificationsMovesNoneWhosePlaceStaysAndClosesItsGapsOnce) {
    // Counts move events of the notifications it is installed on; returning false lets each event
    // through.
    class TContarMovidas : public QObject {
    public:
        int piMovidas = 0;

    protected:
        bool eventFilter(QObject*, QEvent* rEvento) override {
            piMovidas += rEvento->type() == QEvent::Move ? 1 : 0;
            return false;
        }
    } movidas;
    // Forty notifications shown one after another.
    constexpr int Rafaga = 40;
    QList<QPointer<TDesktopAlert>> rafaga;
    for (int i = 0; i < Rafaga; ++i) {
        TDesktopAlert* alerta = Mostrar(QStringLiteral("Reminder %1").arg(i));
        ASSERT_NE(alerta, nullptr);
        // Installed after the notification is shown, so its own first placement is not counted.
        alerta->installEventFilter(&movidas);
        rafaga << alerta;
    }
    // Runs pending events, so any deferred move has happened before the count is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(movidas.piMovidas, 0) << "one that comes moves none of those before it";

    // Their display time ends together; the last to close keeps the first ones in place.
    for (qsizetype i = 1; i < rafaga.size(); ++i)
        rafaga[i]->close();
    // Only the first notification is left.
    ESPERAR(Alertas_Visibles().size() == 1);
    // Gives any delayed re-layout time to run before the count is checked again.
    QTest::qWait(300);
    EXPECT_EQ(movidas.piMovidas, 0);
    // The last one is closed so it does not outlast the test.
    rafaga[0]->close();
}

TEST_F(NotificationsTest, NotificationsStackCloseGapsAndADraggedOneLeavesTheColumn) {
    const QRect area = Area_Disponible();
    // Where the column should put notifications of these sizes, in this order, on this screen
    // area.
    auto Posiciones = [&](const QList<TDesktopAlert*>& raColumna) {
        QList<QSize> tamanios;
        for (TDesktopAlert* alerta : raColumna)
            tamanios << alerta->size();
        return Posiciones_Desktop_Alert(area, tamanios, TDesktopAlert::EspacioColumna);
    };
    // Where the notifications actually are.
    auto Lugares = [](const QList<TDesktopAlert*>& raColumna) {
        QList<QPoint> lugares;
        for (TDesktopAlert* alerta : raColumna)
            lugares << alerta->pos();
        return lugares;
    };

    TDesktopAlert* a = Mostrar(QStringLiteral("A"));
    TDesktopAlert* b = Mostrar(QStringLiteral("B"), QStringLiteral("one\r\ntwo\r\nthree\r\nfour"));
    const QPointer<TDesktopAlert> c = Mostrar(QStringLiteral("C"), Linea_De(60));
    ASSERT_TRUE(a && b && c);
    // A is placed first, so it sits at the bottom right corner of the available area.
    EXPECT_EQ(Lugares({a, b, c}), Posiciones({a, b, c}));
    EXPECT_EQ(a->geometry().bottomRight(), area.bottomRight());

    // The middle one goes: the one above it moves down.
    QTest::mouseClick(b->findChild<QWidget*>(QStringLiteral("BotonCerrar")), Qt::LeftButton);
    ESPERAR(Alertas_Visibles().size() == 2);
    // A moment later, once for all that closed together.
    ESPERAR((Lugares({a, c}) == Posiciones({a, c})));

    // The bottom one is dragged away: it stays where it was dropped, the other closes the gap.
    const QPoint soltada = a->pos() + QPoint(-200, -300);
    QTest::mousePress(a, Qt::LeftButton, {}, QPoint(20, 70));
    QTest::mouseMove(a, QPoint(-180, -230));
    QTest::mouseRelease(a, Qt::LeftButton, {}, QPoint(-180, -230));
    EXPECT_EQ(a->pos(), soltada);
    // A dropped notification leaves the column, so closing gaps no longer moves it.
    EXPECT_FALSE(a->En_Columna());
    EXPECT_EQ(Lugares({c}), Posiciones({c}));

    // A new one joins the column, not the dragged one.
    TDesktopAlert* d = Mostrar(QStringLiteral("D"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Lugares({c, d}), Posiciones({c, d}));
    EXPECT_EQ(a->pos(), soltada);
}

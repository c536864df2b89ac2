// Notifications through the desktop's notification service: python3-dbusmock's notification
// daemon stands in for it on the test's own session bus, records the calls it receives and sends
// the user's answers as the real service would.
#include "AlertasVisibles.h"
#include "BusPrivado.h"
#include "Esperar.h"
#include "FixturasAudio.h"
#include "common/ArchivoTarea.h"
#include "common/CargarTareas.h"
#include "common/FechaOle.h"
#include "common/Reloj.h"
#include "common/TipoTarea.h"
#include "common/audio/MediaPlayer.h"
#include "common/audio/SonidosOrganizer.h"
#include "organizer/gui/base/uMensajes.h"
#include "organizer/gui/notifications/uNotificaciones.h"
#include "platform/MensajesSistema.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace Organizer;
using TMensajeTarea = TMensajesSistema::TMensajeTarea;

namespace {

// The name, object path and interface of the freedesktop notification service; InterfazMock is
// dbusmock's own control interface, on which the test reads the recorded calls, makes the service
// emit signals and replaces methods.
const QString Servicio = QStringLiteral("org.freedesktop.Notifications");
const QString Ruta = QStringLiteral("/org/freedesktop/Notifications");
const QString Interfaz = QStringLiteral("org.freedesktop.Notifications");
const QString InterfazMock = QStringLiteral("org.freedesktop.DBus.Mock");

// A value as the stand-in returns it: a variant inside a variant is opened.
QVariant Abierto(const QVariant& rValor) {
    // Only one level is opened: a QDBusVariant yields its inner value, and any other value is
    // returned as it came.
    return rValor.canConvert<QDBusVariant>() ? rValor.value<QDBusVariant>().variant() : rValor;
}

// One Notify call as the service received it.
struct TNotify {
    // The fields take the Notify arguments by position: 0 app name, 3 summary, 4 body, 5 actions,
    // 6 hints, 7 expire timeout; 1 and 2 (replaces id and icon) are not kept.
    QString programa;
    QString titulo;
    QString cuerpo;
    QStringList acciones;
    QVariantMap pistas;
    // The test compares it with 25000 for a duration setting of 25, and with 0 for a permanent
    // notification.
    int expira = 0;
};

QList<QVariantList> Llamadas(const QString& rsMetodo) {
    QDBusMessage pedido =
        QDBusMessage::createMethodCall(Servicio, Ruta, InterfazMock, QStringLiteral("GetMethodCalls"));
    pedido << rsMetodo;
    const QDBusMessage respuesta = QDBusConnection::sessionBus().call(pedido);
    QList<QVariantList> llamadas;
    const QDBusArgument arreglo = respuesta.arguments().value(0).value<QDBusArgument>();
    arreglo.beginArray();
    while (!arreglo.atEnd()) {
        quint64 momento = 0;
        QVariantList argumentos;
        arreglo.beginStructure();
        // The timestamp has to be read out to reach the arguments behind it, even though only the
        // arguments are kept.
        arreglo >> momento >> argumentos;
        arreglo.endStructure();
        llamadas << argumentos;
    }
    arreglo.endArray();
    return llamadas;
}

// Turns each recorded Notify call into a TNotify, opening the variants the service wraps its
// values in.
QList<TNotify> Notificaciones_Recibidas() {
    QList<TNotify> lista;
    for (const QVariantList& a : Llamadas(QStringLiteral("Notify"))) {
        TNotify n;
        n.programa = Abierto(a.value(0)).toString();
        n.titulo = Abierto(a.value(3)).toString();
        n.cuerpo = Abierto(a.value(4)).toString();
        // qdbus_cast copes with values that reach the test as a QDBusArgument rather than a ready
        // QStringList or QVariantMap.
        n.acciones = qdbus_cast<QStringList>(Abierto(a.value(5)));
        const QVariantMap pistas = qdbus_cast<QVariantMap>(Abierto(a.value(6)));
        // Each hint is stored opened, so that a check such as urgency's toInt() reads the number
        // and not a QDBusVariant.
        for (auto u = pistas.cbegin(); u != pistas.cend(); ++u)
            n.pistas.insert(u.key(), Abierto(u.value()));
        n.expira = Abierto(a.value(7)).toInt();
        lista << n;
    }
    return lista;
}

// The ids the program passed to CloseNotification, in call order; the answer test expects exactly
// {1}, and the expiry test expects none.
QList<uint> Cerradas_Por_El_Programa() {
    QList<uint> ids;
    for (const QVariantList& a : Llamadas(QStringLiteral("CloseNotification")))
        ids << Abierto(a.value(0)).toUInt();
    return ids;
}

// The service sends one of its signals, as it does when the user answers a notification.
void Emitir(const QString& rsSenal, const QString& rsFirma, const QVariantList& raArgumentos) {
    // EmitSignal takes the interface, the signal's name, its D-Bus signature and the arguments;
    // the signature ("us" or "uu" below) tells the service how to type each value.
    QDBusMessage emitir = QDBusMessage::createMethodCall(Servicio, Ruta, InterfazMock, QStringLiteral("EmitSignal"));
    emitir << Interfaz << rsSenal << rsFirma << raArgumentos;
    // A failed ASSERT here ends only Emitir; the test that called it goes on.
    ASSERT_EQ(QDBusConnection::sessionBus().call(emitir).type(), QDBusMessage::ReplyMessage);
}

bool Servicio_Presente() {
    // Used both as the predicate Iniciar_Servicio waits on and as the precondition that no service
    // is there yet.
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(Servicio).value();
}

} // namespace

// Each test gets its own bus, a fixed clock, two system-message endpoints (one to send, one to
// listen), a sound player and the notifications object under test.
class DesktopNotifications : public ::testing::Test {
protected:
    void SetUp() override {
        // With the clock fixed, a 10-minute snooze lands exactly ten minutes after the reminder's
        // start, which the Snooze case checks.
        Reloj::Fijar(FechaOle::Desde(2011, 3, 1, 9, 0));
        // pMensajes is what TNotificaciones sends through; pOyente only listens, so the test sees
        // the messages the program sends, such as the close-task message after a snooze.
        pMensajes = Crear_Mensajes_Sistema();
        pOyente = Crear_Mensajes_Sistema();
        // Without a connected listener, the received-message checks could not pass.
        ASSERT_TRUE(pOyente->Conectado());
        QObject::connect(pOyente.get(), &TMensajesSistema::Recibido_Tarea,
                         [this](TMensajeTarea rMensaje, const QString& rsArchivo, bool) {
                             paRecibidosTarea << std::make_pair(rMensaje, rsArchivo);
                         });
        // The notifications object takes the owner widget, the settings store, the sounds and the
        // sender; pAjustes only reaches the store when Mostrar is called, so a test may change it
        // after SetUp.
        pSonidos = std::make_unique<TSonidosOrganizer>();
        pNotificaciones = std::make_unique<TNotificaciones>(&pDueno, pAlmacen, *pSonidos, *pMensajes);
        // Every message box is answered 1 and counted instead of shown; the tests expect piCajas
        // to stay 0, i.e. no box was asked for.
        Fijar_Respondedor_Cajas([this](const TCajaMensaje&) {
            ++piCajas;
            return 1;
        });
        // The desktop style is the default of these tests; TheBuiltInStyleNeverAsksTheService
        // switches it back to the built-in one.
        pAjustes.pEstiloNotificacion = TEstiloNotificacion::Escritorio;
        pAjustes.piDesktopAlertDuracion = 25;
    }

    void TearDown() override {
        // The notifications object goes first, before the box responder is cleared and the service
        // is killed.
        pNotificaciones.reset();
        Fijar_Respondedor_Cajas({});
        if (pServicio.state() != QProcess::NotRunning) {
            pServicio.kill();
            pServicio.waitForFinished(5000);
        }
        Reloj::Restablecer();
    }

    void Iniciar_Servicio() {
        // dbusmock's notification_daemon template registers the notification service on the
        // session bus of this process's private bus.
        pServicio.start(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--template"),
                         QStringLiteral("notification_daemon")});
        ASSERT_TRUE(pServicio.waitForStarted(10000));
        // Waits up to 20 s for the name to appear; on timeout the service's stderr goes into the
        // failure message.
        ASSERT_TRUE(Esperar_Hasta(Servicio_Presente, 20000))
            << "python3-dbusmock's notification daemon did not start: " << pServicio.readAllStandardError().constData();
    }

    // A reminder file written by the program's own writer, in the language riLenguaje.
    QString Recordatorio(const QString& rsNombre, int riLenguaje) {
        // The reminder is written by the program's writer and read back, so the fixture is one the
        // program itself accepts.
        const QString archivo = pCarpeta.filePath(rsNombre + QStringLiteral(".od"));
        TTipoTarea tarea;
        tarea.tsTaskName = QStringLiteral("Pay the rent");
        tarea.tsMensaje = QStringLiteral("Before the 5th");
        tarea.tiLenguaje = riLenguaje;
        tarea.tdFechaInicio = FechaOle::Desde(2011, 3, 1, 9, 0);
        Grabar_Archivo_Tarea(archivo, tarea);
        TTipoTarea leida;
        // EXPECT rather than ASSERT, since this function returns a value: the path is returned
        // even when the read fails.
        EXPECT_EQ(Leer_Tarea(archivo, leida), 0) << "the fixture is a valid reminder";
        return archivo;
    }

    void Mostrar(const QString& rsArchivo, const QString& rsNombre = QStringLiteral("Pay the rent"),
                 const QString& rsMensaje = QStringLiteral("Before the 5th")) {
        // Copies the current settings into the store on each call, so changes made by the test
        // before Mostrar take effect.
        pAlmacen.Fijar(pAjustes);
        pNotificaciones->Mostrar_Desktop_Alert_Thread(rsArchivo, rsNombre, rsMensaje);
    }

    void Tocar_Sonido() {
        pSonidos->Play_Audio_Thread(FixturasAudio::Sonido(QStringLiteral("wav")), true);
        ASSERT_TRUE(Esperar_Hasta([this] { return pSonidos->MediaPlayerThread.MediaPlayer().Tocando(); }));
    }
    // True while the player started by Tocar_Sonido is still playing; the answer and expiry tests
    // wait for it to turn false.
    bool Sonando() const { return pSonidos->MediaPlayerThread.MediaPlayer().Tocando(); }

    bool Recibido(TMensajeTarea rMensaje, const QString& rsArchivo) const {
        return paRecibidosTarea.contains(std::make_pair(rMensaje, rsArchivo));
    }

    // Being declared first, it is also destroyed last, after every member that talks on it.
    TBusPrivado pBus; // first: the bus clients below must find it
    QProcess pServicio;
    QTemporaryDir pCarpeta;
    QWidget pDueno;
    TAjustes pAjustes;
    TAlmacenAjustes pAlmacen;
    std::unique_ptr<TMensajesSistema> pMensajes;
    std::unique_ptr<TMensajesSistema> pOyente;
    std::unique_ptr<TSonidosOrganizer> pSonidos;
    std::unique_ptr<TNotificaciones> pNotificaciones;
    QList<std::pair<TMensajeTarea, QString>> paRecibidosTarea;
    int piCajas = 0;
};

// --- what the service is asked to show -------------------------------------------------------

struct CasoContenido {
    const char* nombre;
    int lenguaje; // the reminder's; the program speaks the other one
    bool permanente;
    const char* programa;
    QStringList acciones;
};

void PrintTo(const CasoContenido& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.nombre;
}

// Same fixture, run once per row of the content table.
class DesktopNotificationContent : public DesktopNotifications, public ::testing::WithParamInterface<CasoContenido> {};

TEST_P(DesktopNotificationContent, CarriesTheNameTheMessageAndTheButtonsInTheRemindersLanguage) {
    const CasoContenido& caso = GetParam();
    ASSERT_NO_FATAL_FAILURE(Iniciar_Servicio());
    // The program's language is set to the other one (lenguaje is 0 or 1), so the texts must
    // follow the reminder, not the program.
    pAjustes.piLenguaje = 1 - caso.lenguaje;
    pAjustes.pbDesktopAlertPermanent = caso.permanente;
    // The service reads markup: the message's own signs must reach the user as they were typed.
    Mostrar(Recordatorio(QStringLiteral("r"), caso.lenguaje), QStringLiteral("Pay <the> rent"),
            QStringLiteral("Rent & bills\n<b>before</b> the 5th"));

    // Waits for the single Notify call before reading it once more to check it.
    ESPERAR(Notificaciones_Recibidas().size() == 1);
    const QList<TNotify> recibidas = Notificaciones_Recibidas();
    const TNotify& n = recibidas[0];
    EXPECT_EQ(n.programa, QString::fromUtf8(caso.programa));
    EXPECT_EQ(n.titulo, QStringLiteral("Pay <the> rent"));
    // The body is sent with &, < and > escaped for the service's markup; the title, which the
    // service shows as plain text, goes as typed.
    EXPECT_EQ(n.cuerpo, QStringLiteral("Rent &amp; bills\n&lt;b&gt;before&lt;/b&gt; the 5th"));
    // Actions alternate key and label: snooze, open and close, each followed by its label in the
    // reminder's language.
    EXPECT_EQ(n.acciones, caso.acciones);
    if (caso.permanente) {
        // Permanent: urgency 2 (critical) and timeout 0; otherwise no urgency hint and a timeout
        // of 25 s × 1000 = 25000 ms.
        EXPECT_EQ(n.pistas.value(QStringLiteral("urgency")).toInt(), 2) << "critical: it stays until answered";
        EXPECT_EQ(n.expira, 0);
    } else {
        EXPECT_FALSE(n.pistas.contains(QStringLiteral("urgency")));
        EXPECT_EQ(n.expira, 25000);
    }
    // The desktop notification replaces the built-in window; it does not come with one.
    EXPECT_TRUE(Alertas_Visibles().isEmpty()) << "no built-in window besides";
}

// Rows are named by nombre, e.g.
// Languages/DesktopNotificationContent.CarriesTheName…/EnglishForSeconds.
INSTANTIATE_TEST_SUITE_P(
    Languages, DesktopNotificationContent,
    ::testing::Values(CasoContenido{"EnglishForSeconds",
                                    0,
                                    false,
                                    "Nerla Organizer",
                                    {"snooze", "Snooze 10 Minutes", "open", "Open", "close", "Close"}},
                      CasoContenido{"SpanishPermanent",
                                    1,
                                    true,
                                    "Organizador Nerla",
                                    {"snooze", "Posponer 10 Minutos", "open", "Abrir", "close", "Cerrar"}}),
    [](const auto& rFila) { return std::string(rFila.param.nombre); });

// --- the user's answers ----------------------------------------------------------------------

struct CasoRespuesta {
    const char* nombre;
    const char* clave; // the button's key the service reports
    bool snooze;
    bool abre;
};

void PrintTo(const CasoRespuesta& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.nombre;
}

class DesktopNotificationAnswer : public DesktopNotifications, public ::testing::WithParamInterface<CasoRespuesta> {};

TEST_P(DesktopNotificationAnswer, DoesWhatTheBuiltInWindowDoesStopsTheSoundAndTakesTheNotificationAway) {
    const CasoRespuesta& caso = GetParam();
    ASSERT_NO_FATAL_FAILURE(Iniciar_Servicio());
    // A resident notification stays after a button, so the CloseNotification call checked below
    // comes from the program.
    pAjustes.pbDesktopAlertPermanent = true; // a resident one stays after a button unless taken away
    const QString archivo = Recordatorio(QStringLiteral("r"), 0);
    Mostrar(archivo);
    ESPERAR(Notificaciones_Recibidas().size() == 1);
    ASSERT_NO_FATAL_FAILURE(Tocar_Sonido());
    // The spies start after the sound, so they count only what the answer triggers.
    QSignalSpy cambiadas(pNotificaciones.get(), &TNotificaciones::Tareas_Cambiadas);
    QSignalSpy abrir(pNotificaciones.get(), &TNotificaciones::Abrir_Organizer);

    // Id 1 is the one the program then closes, as the CloseNotification check below expects.
    Emitir(QStringLiteral("ActionInvoked"), QStringLiteral("us"), {uint(1), QString::fromLatin1(caso.clave)});

    // Every answer stops the sound and takes the notification away with CloseNotification(1).
    ESPERAR(!Sonando());
    ESPERAR(Cerradas_Por_El_Programa() == QList<uint>{1});
    TTipoTarea tarea;
    ASSERT_EQ(Leer_Tarea(archivo, tarea), 0);
    if (caso.snooze) {
        ESPERAR(cambiadas.count() == 1);
        EXPECT_EQ(tarea.tiSnoozeTime, 10);
        // The snooze is stored as 10 minutes, run at the fixed start plus 10 minutes.
        EXPECT_NEAR(tarea.tdSnoozeRun, FechaOle::Desde(2011, 3, 1, 9, 10), 1e-6);
        // A snooze also sends the close-task message for this file, which pOyente receives.
        ESPERAR(Recibido(TMensajeTarea::NerlaOrganizerCloseTask, archivo));
    } else {
        EXPECT_EQ(cambiadas.count(), 0);
        // Without a snooze the stored run stays 0 and no change is signalled.
        EXPECT_EQ(tarea.tdSnoozeRun, 0);
    }
    EXPECT_EQ(abrir.count(), caso.abre ? 1 : 0);
    EXPECT_EQ(piCajas, 0);

    // The service also reports the notification closed: it was answered already.
    Emitir(QStringLiteral("NotificationClosed"), QStringLiteral("uu"), {uint(1), uint(2)});
    // A late answer after the notification closed (reason 2) must not act again: after 100 ms the
    // counts are unchanged.
    Emitir(QStringLiteral("ActionInvoked"), QStringLiteral("us"), {uint(1), QString::fromLatin1(caso.clave)});
    QTest::qWait(100);
    EXPECT_EQ(cambiadas.count(), caso.snooze ? 1 : 0);
    EXPECT_EQ(abrir.count(), caso.abre ? 1 : 0);
}

// "default" is the key the service reports when the notification itself is clicked; it opens the
// organizer like the Open button.
INSTANTIATE_TEST_SUITE_P(Buttons, DesktopNotificationAnswer,
                         ::testing::Values(CasoRespuesta{"Snooze", "snooze", true, false},
                                           CasoRespuesta{"Open", "open", false, true},
                                           CasoRespuesta{"ClickOnTheNotification", "default", false, true},
                                           CasoRespuesta{"Close", "close", false, false}),
                         [](const auto& rFila) { return std::string(rFila.param.nombre); });

TEST_F(DesktopNotifications, TheSoundStopsWhenTheNotificationExpiresButNotForAnotherProgramsNotification) {
    ASSERT_NO_FATAL_FAILURE(Iniciar_Servicio());
    Mostrar(Recordatorio(QStringLiteral("r"), 0));
    ESPERAR(Notificaciones_Recibidas().size() == 1);
    ASSERT_NO_FATAL_FAILURE(Tocar_Sonido());
    QSignalSpy abrir(pNotificaciones.get(), &TNotificaciones::Abrir_Organizer);

    // The service speaks of every program's notifications on the bus, not only of ours.
    Emitir(QStringLiteral("ActionInvoked"), QStringLiteral("us"), {uint(7), QStringLiteral("open")});
    // Id 7 belongs to no notification of ours: neither its action nor its closing may stop the
    // sound or open anything.
    Emitir(QStringLiteral("NotificationClosed"), QStringLiteral("uu"), {uint(7), uint(1)});
    QTest::qWait(200);
    EXPECT_TRUE(Sonando());
    EXPECT_EQ(abrir.count(), 0);

    // Reason 1 means the notification expired: the sound stops, and the program does not call
    // CloseNotification for it.
    Emitir(QStringLiteral("NotificationClosed"), QStringLiteral("uu"), {uint(1), uint(1)});
    ESPERAR(!Sonando());
    EXPECT_TRUE(Cerradas_Por_El_Programa().isEmpty());
}

TEST_F(DesktopNotifications, WithoutAServiceTheBuiltInWindowIsShown) {
    // Each test runs on its own bus, so no service is registered until Iniciar_Servicio starts
    // one.
    ASSERT_FALSE(Servicio_Presente());
    const QString archivo = Recordatorio(QStringLiteral("r"), 0);
    Mostrar(archivo);
    // With no service, the built-in window shows at once and no message box is asked for.
    ESPERAR(Alertas_Visibles().size() == 1);
    EXPECT_EQ(piCajas, 0);

    // The next one tries the service again: it may have started meanwhile.
    ASSERT_NO_FATAL_FAILURE(Iniciar_Servicio());
    Mostrar(archivo);
    ESPERAR(Notificaciones_Recibidas().size() == 1);
    // The second reminder reaches the service; the one window is the first reminder's, with
    // nothing added.
    EXPECT_EQ(Alertas_Visibles().size(), 1);
}

TEST_F(DesktopNotifications, AServiceThatHangsGetsTheBuiltInWindowShownInItsPlace) {
    ASSERT_NO_FATAL_FAILURE(Iniciar_Servicio());
    // AddMethod replaces GetCapabilities with code that sleeps 30 s before answering an empty list
    // (no input signature, output "as").
    QDBusMessage colgar = QDBusMessage::createMethodCall(Servicio, Ruta, InterfazMock, QStringLiteral("AddMethod"));
    colgar << Interfaz << QStringLiteral("GetCapabilities") << QString() << QStringLiteral("as")
           << QStringLiteral("import time; time.sleep(30); ret = []");
    ASSERT_EQ(QDBusConnection::sessionBus().call(colgar).type(), QDBusMessage::ReplyMessage);

    Mostrar(Recordatorio(QStringLiteral("r"), 0));
    // Nothing waits for it meanwhile: the window's events (and the alert thread, which waits while
    // the window shows a notification) go on.
    bool atendido = false;
    // The timer fires only once Mostrar has returned and the event loop turns, so a call blocked
    // on the service would keep atendido false.
    QTimer::singleShot(0, qApp, [&atendido] { atendido = true; });
    ESPERAR(atendido);
    // Right after Mostrar, no built-in window is shown yet.
    EXPECT_TRUE(Alertas_Visibles().isEmpty());
    // Once it has had its time, the built-in window shows the reminder.
    ESPERAR_HASTA(Alertas_Visibles().size() == 1, 20000);
}

// The service runs and answers, yet with the built-in style it records no Notify call.
TEST_F(DesktopNotifications, TheBuiltInStyleNeverAsksTheService) {
    ASSERT_NO_FATAL_FAILURE(Iniciar_Servicio());
    pAjustes.pEstiloNotificacion = TEstiloNotificacion::Integrada;
    Mostrar(Recordatorio(QStringLiteral("r"), 0));
    ESPERAR(Alertas_Visibles().size() == 1);
    EXPECT_TRUE(Notificaciones_Recibidas().isEmpty());
}

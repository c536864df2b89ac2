/*
 * Tests TMensajesSistema, which sends program messages between processes over a private session
 * bus. Messages go out through Publicar and come back as Recibido, with a flag for this process's
 * own posts, plus one signal per message. Task messages carry a path and arrive through
 * Recibido_Tarea instead. The tests use a helper process that listens or posts, dbus-send for
 * hand-made signals, and a bad bus address for the case of no bus. Names convert both ways through
 * Nombre, De_Nombre and De_Nombre_Tarea.
 */
#include "platform/MensajesSistema.h"

#include "ApoyoPlataforma.h"
#include "EsperarEscucha.h"
#include "ProcesoPropio.h"
#include "platform/Avisos.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using TMensaje = TMensajesSistema::TMensaje;

// Every plain message, with shutdown last. The listening helper ends on it, so posting it earlier
// would cut the rest short.
const QList<TMensaje> Todos = {TMensaje::NerlaOrganizerMessage, TMensaje::NerlaOrganizerReadFiles,
                               TMensaje::NerlaOrganizerClose, TMensaje::NerlaOrganizerMute,
                               TMensaje::NerlaOrganizerShutDownMessage};

class SystemMessages : public ::testing::Test {
protected:
    TBusPrivado pBus;
};

TEST_F(SystemMessages, AnotherProcessReceivesEveryMessage) {
    QProcess oyente;
    oyente.start(Ayudante(), {"escuchar"});
    ASSERT_TRUE(oyente.waitForReadyRead(10000));
    // "listo" means the helper is connected; "sin bus" fails here.
    ASSERT_EQ(QString::fromUtf8(oyente.readLine()).trimmed(), "listo");

    auto mensajes = Crear_Mensajes_Sistema();
    ASSERT_TRUE(mensajes->Conectado());
    for (TMensaje mensaje : Todos)
        EXPECT_TRUE(mensajes->Publicar(mensaje));

    // The shutdown message, posted last, ends the listener.
    ASSERT_TRUE(oyente.waitForFinished(10000));
    EXPECT_EQ(oyente.exitCode(), 0);
    QStringList esperados;
    for (TMensaje mensaje : Todos)
        esperados << TMensajesSistema::Nombre(mensaje);
    EXPECT_EQ(QString::fromUtf8(oyente.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts), esperados);
}

TEST_F(SystemMessages, WhatAnotherProcessOrDbusSendPostsArrives) {
    auto mensajes = Crear_Mensajes_Sistema();
    ASSERT_TRUE(Esperar_Que_Escuche(*mensajes));
    QSignalSpy recibidos(mensajes.get(), &TMensajesSistema::Recibido);
    QSignalSpy leer(mensajes.get(), &TMensajesSistema::NerlaOrganizerReadFiles);
    QSignalSpy terminar(mensajes.get(), &TMensajesSistema::NerlaOrganizerShutDownMessage);

    // The poster ends right after posting; the message must still arrive.
    EXPECT_EQ(QProcess::execute(Ayudante(), {"publicar", "NerlaOrganizerReadFiles"}), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return leer.count() == 1; }, 10000));
    // Recibido's arguments are the message and whether this process posted it.
    EXPECT_EQ(recibidos.at(0).at(0).value<TMensaje>(), TMensaje::NerlaOrganizerReadFiles);
    EXPECT_FALSE(recibidos.at(0).at(1).toBool()) << "not our own";

    const QString dbusSend = QStandardPaths::findExecutable("dbus-send");
    ASSERT_FALSE(dbusSend.isEmpty());
    // A raw signal sent on the session bus to path /, with the message name as its member, is
    // taken as that message.
    EXPECT_EQ(QProcess::execute(
                  dbusSend, {"--session", "--type=signal", "/", "org.nerla.Organizer.NerlaOrganizerShutDownMessage"}),
              0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return terminar.count() == 1; }, 10000));
    // Both the helper's post and the dbus-send signal came through Recibido.
    EXPECT_EQ(recibidos.count(), 2);
}

TEST_F(SystemMessages, OwnPostsArriveMarkedAndCanBeIgnored) {
    auto mensajes = Crear_Mensajes_Sistema();
    QSignalSpy recibidos(mensajes.get(), &TMensajesSistema::Recibido);
    QSignalSpy mute(mensajes.get(), &TMensajesSistema::NerlaOrganizerMute);
    // A second listener of this process that keeps our own posts: it shows when one came back.
    auto testigo = Crear_Mensajes_Sistema();
    QSignalSpy muteTestigo(testigo.get(), &TMensajesSistema::NerlaOrganizerMute);

    ASSERT_TRUE(mensajes->Publicar(TMensaje::NerlaOrganizerMute));
    ASSERT_TRUE(QTest::qWaitFor([&] { return mute.count() == 1; }, 10000));
    EXPECT_TRUE(recibidos.at(0).at(1).toBool());

    // From here this object drops its own posts, but the helper's still come. The witness keeps
    // its own, so its second Mute shows the post did go out.
    mensajes->Ignorar_Propios(true);
    ASSERT_TRUE(mensajes->Publicar(TMensaje::NerlaOrganizerMute));
    EXPECT_EQ(QProcess::execute(Ayudante(), {"publicar", "NerlaOrganizerClose"}), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recibidos.count() == 2; }, 10000));
    EXPECT_EQ(recibidos.at(1).at(0).value<TMensaje>(), TMensaje::NerlaOrganizerClose);
    ASSERT_TRUE(QTest::qWaitFor([&] { return muteTestigo.count() == 2; }, 10000));
    // Delivers any queued event for the first listener before counting, so a late Mute of our own
    // would be seen.
    QCoreApplication::sendPostedEvents(); // its delivery to the first listener, if any
    EXPECT_EQ(mute.count(), 1) << "our own second post is dropped";
}

TEST_F(SystemMessages, TaskMessagesArriveWithTheirPathAndWithoutOneAreDropped) {
    auto mensajes = Crear_Mensajes_Sistema();
    ASSERT_TRUE(Esperar_Que_Escuche(*mensajes));
    QSignalSpy tarea(mensajes.get(), &TMensajesSistema::Recibido_Tarea);
    QSignalSpy cerrar(mensajes.get(), &TMensajesSistema::NerlaOrganizerCloseTask);
    QSignalSpy silenciar(mensajes.get(), &TMensajesSistema::NerlaOrganizerMuteTask);
    QSignalSpy difundidos(mensajes.get(), &TMensajesSistema::Recibido);
    const QString dbusSend = QStandardPaths::findExecutable("dbus-send");
    ASSERT_FALSE(dbusSend.isEmpty());
    const QStringList senal = {"--session", "--type=signal", "/", "org.nerla.Organizer.NerlaOrganizerCloseTask"};
    const QString ruta = "/home/ana/Nerla Organizer/System/a \"b\".od";

    // Without the path, or with a number in its place, the message names no window: dropped.
    EXPECT_EQ(QProcess::execute(dbusSend, senal), 0);
    // A number where the path should be.
    EXPECT_EQ(QProcess::execute(dbusSend, senal + QStringList{"int32:7"}), 0);
    EXPECT_EQ(QProcess::execute(dbusSend, senal + QStringList{"string:" + ruta}), 0);
    // Only the string form names a path. One close is expected, and its path must arrive with
    // spaces and quotes unchanged.
    ASSERT_TRUE(QTest::qWaitFor([&] { return cerrar.count() == 1; }, 10000));
    EXPECT_EQ(cerrar.at(0).at(0).toString(), ruta);
    ASSERT_EQ(tarea.count(), 1);
    // In Recibido_Tarea, index 0 is the task message and index 2 the own-post flag.
    EXPECT_EQ(tarea.at(0).at(0).value<TMensajesSistema::TMensajeTarea>(),
              TMensajesSistema::TMensajeTarea::NerlaOrganizerCloseTask);
    EXPECT_FALSE(tarea.at(0).at(2).toBool()) << "not our own";

    // For a task message, Publicar takes the path as a second argument. The post comes back marked
    // as our own.
    ASSERT_TRUE(mensajes->Publicar(TMensajesSistema::TMensajeTarea::NerlaOrganizerMuteTask, "r.od"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return silenciar.count() == 1; }, 10000));
    EXPECT_EQ(silenciar.at(0).at(0).toString(), "r.od");
    EXPECT_TRUE(tarea.at(1).at(2).toBool());
    EXPECT_TRUE(difundidos.isEmpty()) << "never taken for the messages to every window";
}

TEST(SystemMessagesWithoutBus, TheProgramGoesOnAndSaysSoOnce) {
    // Once connected, a process stays on its bus.
    if (En_Proceso_Propio())
        return;
    // A session-bus address whose socket does not exist, so connecting fails.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/nerla-bus");
    QStringList avisos;
    Fijar_Destino_Avisos([&](const QString& rsLinea) { avisos << rsLinea; });
    auto primero = Crear_Mensajes_Sistema();
    auto segundo = Crear_Mensajes_Sistema();
    EXPECT_FALSE(primero->Conectado());
    // Posting without a bus returns false. Two objects still give only one notice.
    EXPECT_FALSE(segundo->Publicar(TMensaje::NerlaOrganizerReadFiles));
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].startsWith("No session bus")) << qPrintable(avisos[0]);
    Fijar_Destino_Avisos({});
}

// Names match the enumerator names. A plain name is not a task name, and a bare prefix matches
// nothing.
TEST(SystemMessageNames, EveryMessageHasItsRegisteredName) {
    EXPECT_EQ(TMensajesSistema::Nombre(TMensaje::NerlaOrganizerShutDownMessage), "NerlaOrganizerShutDownMessage");
    for (TMensaje mensaje : Todos)
        EXPECT_EQ(TMensajesSistema::De_Nombre(TMensajesSistema::Nombre(mensaje)), mensaje);
    EXPECT_EQ(TMensajesSistema::De_Nombre("NerlaOrganizer"), std::nullopt);
    for (auto mensaje : {TMensajesSistema::TMensajeTarea::NerlaOrganizerCloseTask,
                         TMensajesSistema::TMensajeTarea::NerlaOrganizerMuteTask})
        EXPECT_EQ(TMensajesSistema::De_Nombre_Tarea(TMensajesSistema::Nombre(mensaje)), mensaje);
    EXPECT_EQ(TMensajesSistema::Nombre(TMensajesSistema::TMensajeTarea::NerlaOrganizerCloseTask),
              "NerlaOrganizerCloseTask");
    EXPECT_EQ(TMensajesSistema::De_Nombre_Tarea("NerlaOrganizerClose"), std::nullopt);
}

} // namespace

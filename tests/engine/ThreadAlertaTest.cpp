// The alert thread's passes, driven one by one with the fake clock: no real second passes.
#include "CodigosThread.h"
#include "ThreadAlertaFijo.h"

#include "common/ArchivoTarea.h"
#include "common/FechaOle.h"
#include "common/LineasTarea.h"
#include "common/NerlaConfig.h"
#include "common/Reloj.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gmock/gmock.h>
#include <sys/stat.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

// ---- the ten-minute window ----

struct CasoVentana {
    // Printed for the parameter and used as the instance's test name, so it may hold only letters,
    // digits and underscores.
    const char* nombre;
    // A negative value puts the pass before the due second; for example, 599000 lands at 08:09:59.
    qint64 piRetrasoMs; // of the pass after the reminder's time
    // When false, the sign of piRetrasoMs decides between "not due yet" and "missed".
    bool pbDispara;
};

// Found by argument-dependent lookup in this namespace, so failure output shows the case name
// instead of the raw bytes of the struct.
void PrintTo(const CasoVentana& rCaso, std::ostream* fSalida) {
    *fSalida << rCaso.nombre;
}

// Adds the parameter interface to the AlertThread fixture, so each case gets a fresh thread, clock
// and recorded events.
class FiringWindow : public AlertThread, public ::testing::WithParamInterface<CasoVentana> {};

// A daily 08:00 reminder starting 1 May, first seen at 07:59 on 15 May; the second pass jumps
// straight to 08:00 plus the case's delay, so the result depends only on how far past its second
// that single pass lands.
TEST_P(FiringWindow, FiresFromItsSecondForTenMinutesAndIsListedAsMissedLater) {
    const QString archivo =
        Escribir(QStringLiteral("data.od"), Tarea_De_Prueba(TipoDiaria, F(2024, 5, 1, 8), ModoAviso));
    Empezar_A_Las(F(2024, 5, 15, 7, 59));
    // Builds the table only: nothing is due at 07:59.
    pHilo.Ejecutar_Pasada();
    ASSERT_EQ(pHilo.Tabla().size(), 1);
    // Times are floating-point day values, so they are compared within UnMs instead of exactly.
    EXPECT_NEAR(pHilo.Tabla()[0].tdNextRunTime, F(2024, 5, 15, 8), UnMs);

    // The passes in between were held up (a busy computer), so no pass saw the time before.
    Avanzar(FechaOle::Ms_Desde_Epoca(F(2024, 5, 15, 8)) + GetParam().piRetrasoMs - piUtc);
    pHilo.Ejecutar_Pasada();

    // A firing gives one event and one reload message, writes 08:00 as LastRunTime, and moves the
    // next run to 16 May 08:00.
    if (GetParam().pbDispara) {
        EXPECT_EQ(paEventos.size(), 1);
        EXPECT_THAT(paMensajes, ElementsAre(Recarga));
        EXPECT_NEAR(Leer_De_Nuevo(archivo).tdLastRunTime, F(2024, 5, 15, 8), UnMs);
        EXPECT_NEAR(pHilo.Tabla()[0].tdNextRunTime, F(2024, 5, 16, 8), UnMs);
    } else if (GetParam().piRetrasoMs < 0) {
        EXPECT_THAT(paEventos, IsEmpty());
        EXPECT_THAT(paMensajes, IsEmpty());
        EXPECT_EQ(Leer_De_Nuevo(archivo).tdLastRunTime, 0);
    } else {
        // Too late to ring, never dropped: listed as missed, and recorded so it is listed once.
        EXPECT_THAT(paEventos, IsEmpty());
        EXPECT_THAT(paMensajes, IsEmpty());
        // paPerdidos holds one list per report; here there is a single report that names only this
        // reminder, at its 08:00 due time.
        ASSERT_EQ(paPerdidos.size(), 1);
        ASSERT_EQ(paPerdidos[0].size(), 1);
        EXPECT_NEAR(paPerdidos[0][0].pdVencimiento, F(2024, 5, 15, 8), UnMs);
        EXPECT_NEAR(Leer_De_Nuevo(archivo).tdLastRunTime, F(2024, 5, 15, 8), UnMs);
        EXPECT_NEAR(pHilo.Tabla()[0].tdNextRunTime, F(2024, 5, 16, 8), UnMs);
    }
}

// The cases bracket both edges: 1 s before and exactly at the second, and 599000 (fires) against
// 601000 (missed) around the ten minutes.
INSTANTIATE_TEST_SUITE_P(Cases, FiringWindow,
                         ::testing::Values(CasoVentana{"one_second_early", -1000, false},
                                           CasoVentana{"at_its_second", 0, true},
                                           CasoVentana{"in_the_pass_after_its_second", 5, true},
                                           CasoVentana{"nine_minutes_59_late", 599000, true},
                                           CasoVentana{"ten_minutes_and_one_second_late", 601000, false},
                                           CasoVentana{"eleven_minutes_late", 660000, false}),
                         [](const auto& rInfo) { return std::string(rInfo.param.nombre); });

// ---- what firing does in each alert mode ----

struct CasoModo {
    // Written into the task as its alert mode.
    const char* nombre;
    TModoAlerta piChimora;
    // 0 gives no sound at all, whatever the other fields say.
    int piTocarSonido;
    // The cases pair 1 with the default sound and 2 with the task's own file; the value also
    // appears as the first number of the sound event.
    int piUsarSonidoDefault;
    // Whether the notification event is expected.
    bool pbAviso;
    const char* psSonidoSincronizado; // nullptr: no sound call
    const char* psSonidoChimora;      // nullptr: Chimora not started; "" the default sound
};

// Prints only the case name, as for CasoVentana.
void PrintTo(const CasoModo& rCaso, std::ostream* fSalida) {
    *fSalida << rCaso.nombre;
}

// Each case runs in a fresh AlertThread fixture.
class AlertMode : public AlertThread, public ::testing::WithParamInterface<CasoModo> {};

// A single firing at 08:00 must produce exactly the events, reload, write-back and Chimora start
// that the mode's row expects.
TEST_P(AlertMode, ShowsPlaysStartsAndWritesBackAsTheModeSays) {
    const CasoModo& caso = GetParam();
    TTipoTarea tarea = Tarea_De_Prueba(TipoDiaria, F(2024, 5, 1, 8), caso.piChimora);
    tarea.tiTocarSonido = caso.piTocarSonido;
    tarea.tiUsarSonidoDefault = caso.piUsarSonidoDefault;
    // The repeat value shows up as the second number of the expected sound event.
    tarea.tiRepetirSonido = 1;
    // Non-ASCII letters, spaces and quotes in the path check that it reaches both the sound event
    // and Chimora's arguments unaltered.
    tarea.tsPathDelSonido = QStringLiteral("/música/a b \"c\".mp3");
    // The space in the file name is carried into the notification text and the Chimora argument.
    const QString archivo = Escribir(QStringLiteral("data 1.od"), tarea);
    Empezar_A_Las(F(2024, 5, 15, 7, 59, 59));
    // One second before the due time, this pass only builds the table.
    pHilo.Ejecutar_Pasada();
    // The default sound as it is set at firing time.
    TAjustes ajustes = TCarpetasThread::Ajustes();
    ajustes.psDefaultSound = QStringLiteral("s7.mp3");
    pHilo.Fijar_Ajustes(ajustes);

    // The fake clock is put at the due second for this pass.
    Pasada_A_Las(F(2024, 5, 15, 8));

    QStringList esperados;
    // The notification text is the file name, the task's title and its bracketed body, then the
    // due time.
    if (caso.pbAviso)
        esperados << QStringLiteral("aviso data 1.od Standup [Room 4\r\nBring the notes] a las 08:00:00");
    // Only notice-only modes with sound send a sound event; in the window modes the sound is
    // passed to Chimora instead.
    if (caso.psSonidoSincronizado != nullptr)
        esperados << QString::fromUtf8(caso.psSonidoSincronizado);
    EXPECT_EQ(paEventos, esperados);
    // Each mode gives exactly one reload message for the one firing.
    EXPECT_THAT(paMensajes, ElementsAre(Recarga));
    EXPECT_NEAR(Leer_De_Nuevo(archivo).tdLastRunTime, F(2024, 5, 15, 8), UnMs);

    QStringList inicios;
    if (caso.psSonidoChimora != nullptr) {
        // An empty string in the case means the default sound: the sounds folder plus the name set
        // above.
        const QString sonido = *caso.psSonidoChimora == '\0' ? pCarpetas.Sonidos() + QStringLiteral("s7.mp3")
                                                             : QString::fromUtf8(caso.psSonidoChimora);
        // Each argument is wrapped in angle brackets: the task file, the sound, the launch token,
        // 15 and the font name with its quotes.
        inicios << QStringLiteral("<%1><%2><%3><15><DejaVu \"Sans\" Mono>")
                       .arg(archivo, sonido, QString::fromLatin1(NerlaConfig::LaunchToken));
    }
    // The stand-ins run on their own: wait for the expected starts before the control start,
    // which proves that no further one was made.
    ASSERT_TRUE(pCarpetas.Esperar_Inicios_Chimora(inicios.size()));
    // The starts recorded before the control start must match exactly, so an extra or missing
    // start fails here.
    EXPECT_EQ(pCarpetas.Inicios_Chimora_Anteriores(), inicios);

    // Moved to its next occurrence: the next passes leave it alone.
    pHilo.Ejecutar_Pasada();
    Pasada_A_Las(F(2024, 5, 15, 8, 5));
    EXPECT_EQ(paEventos, esperados);
}

// In ModoAvisoYVentana the notification is shown but no sound event is sent; Chimora gets the
// default sound.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlertMode,
    ::testing::Values(CasoModo{"notice_with_sound", ModoAviso, 1, 2, true, "sonido 2 1 /música/a b \"c\".mp3", nullptr},
                      CasoModo{"notice_with_the_default_sound", ModoAviso, 1, 1, true,
                               "sonido 1 1 /música/a b \"c\".mp3", nullptr},
                      CasoModo{"notice_without_sound", ModoAviso, 0, 1, true, nullptr, nullptr},
                      CasoModo{"window_with_the_default_sound", ModoVentana, 1, 1, false, nullptr, ""},
                      CasoModo{"window_with_its_sound", ModoVentana, 1, 2, false, nullptr, "/música/a b \"c\".mp3"},
                      CasoModo{"both_the_window_plays_the_sound", ModoAvisoYVentana, 1, 1, true, nullptr, ""}),
    [](const auto& rInfo) { return std::string(rInfo.param.nombre); });

// b.od is written first, but A.od fires first, so the order comes from the file names and not from
// when the files were written; each firing sends its own reload.
TEST_F(AlertThread, TwoRemindersDueInOnePassFireInFileOrder) {
    Escribir(QStringLiteral("b.od"), Tarea_De_Prueba(TipoDiaria, F(2024, 5, 1, 8), ModoAviso));
    Escribir(QStringLiteral("A.od"), Tarea_De_Prueba(TipoUnaVez, F(2024, 5, 15, 8), ModoAviso));
    Empezar_A_Las(F(2024, 5, 15, 7, 59, 59));
    pHilo.Ejecutar_Pasada();

    Pasada_A_Las(F(2024, 5, 15, 8));

    ASSERT_EQ(paEventos.size(), 2);
    EXPECT_TRUE(paEventos[0].startsWith(QStringLiteral("aviso A.od"))) << paEventos[0].toStdString();
    EXPECT_TRUE(paEventos[1].startsWith(QStringLiteral("aviso b.od"))) << paEventos[1].toStdString();
    EXPECT_THAT(paMensajes, ElementsAre(Recarga, Recarga));
}

// ---- auto-delete ----

TEST_F(AlertThread, AutoDeleteInModeOneRenamesTheFileAndTheNextPassReadsTheFolderAgain) {
    // A once-only task with AutoDelete set to 1, in notice mode.
    TTipoTarea tarea = Tarea_De_Prueba(TipoUnaVez, F(2024, 5, 15, 8), ModoAviso);
    tarea.tiAutoDelete = 1;
    const QString archivo = Escribir(QStringLiteral("data.od"), tarea);
    // A second task at 12:00 shows what the re-read keeps.
    Escribir(QStringLiteral("otra.od"), Tarea_De_Prueba(TipoDiaria, F(2024, 5, 1, 12), ModoAviso));
    Empezar_A_Las(F(2024, 5, 15, 7, 59, 59));
    pHilo.Ejecutar_Pasada();

    Pasada_A_Las(F(2024, 5, 15, 8));

    EXPECT_EQ(paEventos.size(), 1);
    EXPECT_THAT(paMensajes, ElementsAre(Recarga));
    // The file is renamed by adding 'b' to its name; reading data.odb and finding LastRunTime 0
    // shows the rename replaces the write-back.
    EXPECT_FALSE(QFileInfo::exists(archivo));
    EXPECT_EQ(Leer_De_Nuevo(archivo + QLatin1Char('b')).tdLastRunTime, 0) << "no LastRunTime is written";
    // The rename leaves a folder read pending, so the next pass rebuilds the table.
    EXPECT_TRUE(pHilo.Lectura_Pendiente());

    Pasada_A_Las(F(2024, 5, 15, 8, 0, 1));
    // After the re-read only otra.od is in the table: the renamed data.odb is not taken as a task,
    // and no second event occurs.
    ASSERT_EQ(pHilo.Tabla().size(), 1);
    EXPECT_EQ(QFileInfo(pHilo.Tabla()[0].tsFile).fileName(), QStringLiteral("otra.od"));
    EXPECT_EQ(paEventos.size(), 1);
}

// With the alert window, the thread writes LastRunTime and starts Chimora once instead of
// renaming, and no read is left pending.
TEST_F(AlertThread, AutoDeleteWithTheAlertWindowIsLeftToTheWindow) {
    TTipoTarea tarea = Tarea_De_Prueba(TipoUnaVez, F(2024, 5, 15, 8), ModoAvisoYVentana);
    tarea.tiAutoDelete = 1;
    const QString archivo = Escribir(QStringLiteral("data.od"), tarea);
    Empezar_A_Las(F(2024, 5, 15, 7, 59, 59));
    pHilo.Ejecutar_Pasada();

    Pasada_A_Las(F(2024, 5, 15, 8));

    EXPECT_NEAR(Leer_De_Nuevo(archivo).tdLastRunTime, F(2024, 5, 15, 8), UnMs);
    EXPECT_FALSE(QFileInfo::exists(archivo + QLatin1Char('b')));
    EXPECT_TRUE(pCarpetas.Esperar_Inicios_Chimora(1));
    EXPECT_FALSE(pHilo.Lectura_Pendiente());
}

// ---- failures while firing ----

TEST_F(AlertThread, AnAutoDeleteRenameThatFailsIsReportedAndTheReminderDoesNotFireAgain) {
    TTipoTarea tarea = Tarea_De_Prueba(TipoUnaVez, F(2024, 5, 15, 8), ModoAviso);
    tarea.tiAutoDelete = 1;
    const QString archivo = Escribir(QStringLiteral("data.od"), tarea);
    // The name it would be renamed to is taken by a folder that is not empty.
    ASSERT_TRUE(QDir().mkpath(archivo + QStringLiteral("b/dentro")));
    Empezar_A_Las(F(2024, 5, 15, 7, 59, 59));
    pHilo.Ejecutar_Pasada();

    Pasada_A_Las(F(2024, 5, 15, 8));
    Pasada_A_Las(F(2024, 5, 15, 8, 0, 1));

    // The first message is error 7, naming the file; nothing is added by the pass at 08:00:01.
    ASSERT_EQ(paMensajes.size(), 2);
    EXPECT_EQ(paMensajes[0].piMensaje, MsgError);
    EXPECT_EQ(paMensajes[0].piWParam, 7);
    EXPECT_TRUE(paMensajes[0].psError.contains(archivo)) << paMensajes[0].psError.toStdString();
    EXPECT_EQ(paEventos.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(archivo));
    // The entry's next run is left at 0, which keeps the pass at 08:00:01, still inside the ten
    // minutes, from firing it again.
    EXPECT_EQ(pHilo.Tabla()[0].tdNextRunTime, 0);
}

// With the Chimora program removed, every window-mode firing must report it while still writing
// back and advancing the task.
TEST_F(AlertThread, MissingChimoraIsReportedAtEveryFiringAndTheTaskStillMovesOn) {
    ASSERT_TRUE(QFile::remove(pCarpetas.Chimora()));
    const QString archivo =
        Escribir(QStringLiteral("data.od"), Tarea_De_Prueba(TipoDiaria, F(2024, 5, 1, 8), ModoVentana));
    Empezar_A_Las(F(2024, 5, 15, 7, 59, 59));
    pHilo.Ejecutar_Pasada();

    Pasada_A_Las(F(2024, 5, 15, 8));

    // The reload message that follows carries the same text, and psError() keeps it as the
    // thread's last error.
    const TMensaje falta{MsgError, ErrFaltaChimora, 0,
                         QStringLiteral("No such file or directory: ") + pCarpetas.Chimora()};
    EXPECT_THAT(paMensajes, ElementsAre(falta, TMensaje{MsgRecargar, 1, 0, falta.psError}));
    EXPECT_EQ(pHilo.psError(), falta.psError);
    EXPECT_NEAR(Leer_De_Nuevo(archivo).tdLastRunTime, F(2024, 5, 15, 8), UnMs);
    EXPECT_NEAR(pHilo.Tabla()[0].tdNextRunTime, F(2024, 5, 16, 8), UnMs);

    Pasada_A_Las(F(2024, 5, 16, 8));
    // The next day's firing reports it again, so the error is not reported only once.
    EXPECT_EQ(Contar(falta), 2);
    // The missing program does not stop the second day's write-back either.
    EXPECT_NEAR(Leer_De_Nuevo(archivo).tdLastRunTime, F(2024, 5, 16, 8), UnMs);
}

TEST_F(AlertThread, AChimoraThatCannotStartIsReportedWithTheSystemText) {
    // Without execute permission the start fails, and the error carries the system's text for
    // EACCES.
    ASSERT_TRUE(QFile::setPermissions(pCarpetas.Chimora(), QFile::ReadOwner | QFile::WriteOwner));
    const QString archivo =
        Escribir(QStringLiteral("data.od"), Tarea_De_Prueba(TipoDiaria, F(2024, 5, 1, 8), ModoVentana));
    Empezar_A_Las(F(2024, 5, 15, 7, 59, 59));
    pHilo.Ejecutar_Pasada();

    Pasada_A_Las(F(2024, 5, 15, 8));

    ASSERT_EQ(paMensajes.size(), 2);
    EXPECT_EQ(paMensajes[0], (TMensaje{MsgError, ErrChimoraNoInicio, 0, QStringLiteral("Permission denied")}));
    EXPECT_NEAR(Leer_De_Nuevo(archivo).tdLastRunTime, F(2024, 5, 15, 8), UnMs);
}

// Files a.od and b.od are both due at 08:00; the write-back of a.od fails, and the same pass must
// still fire and write b.od.
TEST_F(AlertThread, AWriteBackThatFailsIsReportedAndThePassGoesOn) {
    const QString roto = Escribir(QStringLiteral("a.od"), Tarea_De_Prueba(TipoDiaria, F(2024, 5, 1, 8), ModoAviso));
    const QString sano = Escribir(QStringLiteral("b.od"), Tarea_De_Prueba(TipoDiaria, F(2024, 5, 1, 8), ModoAviso));
    Empezar_A_Las(F(2024, 5, 15, 7, 59, 59));
    pHilo.Ejecutar_Pasada();
    // As it fires, something else comes to stand where the file was: it exists, but cannot be
    // rewritten.
    QObject::connect(&pHilo, &TThreadAlerta::Sincronizar_Desktop_Alert, [&](const QString& rsArchivo) {
        // The handler acts only for a.od, and only once: a second call finds a folder that
        // QFile::remove cannot delete.
        if (rsArchivo == roto && QFile::remove(roto)) {
            ASSERT_TRUE(QDir().mkdir(roto));
        }
    });

    Pasada_A_Las(F(2024, 5, 15, 8));

    // There is one error 7 naming a.od, then one reload per firing.
    ASSERT_EQ(paMensajes.size(), 3);
    EXPECT_EQ(paMensajes[0].piMensaje, MsgError);
    EXPECT_EQ(paMensajes[0].piWParam, 7);
    EXPECT_TRUE(paMensajes[0].psError.contains(roto)) << paMensajes[0].psError.toStdString();
    EXPECT_EQ(paMensajes[1].piMensaje, MsgRecargar);
    EXPECT_EQ(paMensajes[2].piMensaje, MsgRecargar);
    EXPECT_EQ(paEventos.size(), 2);
    EXPECT_NEAR(Leer_De_Nuevo(sano).tdLastRunTime, F(2024, 5, 15, 8), UnMs);
    // Not again at every pass of the next ten minutes.
    Pasada_A_Las(F(2024, 5, 15, 8, 0, 1));
    EXPECT_EQ(paEventos.size(), 2);
}

// A file deleted after the table is built but during firing still shows its notification; Chimora
// is not started and a re-read is queued.
TEST_F(AlertThread, AFileDeletedAfterTheReadShowsTheNotificationOnlyAndIsReadAgain) {
    const QString archivo =
        Escribir(QStringLiteral("data.od"), Tarea_De_Prueba(TipoDiaria, F(2024, 5, 1, 8), ModoAvisoYVentana));
    Empezar_A_Las(F(2024, 5, 15, 7, 59, 59));
    pHilo.Ejecutar_Pasada();
    // Deleted between the pass's look at the folder and its firing.
    QObject::connect(&pHilo, &TThreadAlerta::Sincronizar_Desktop_Alert,
                     [&](const QString& rsArchivo) { QFile::remove(rsArchivo); });

    Pasada_A_Las(F(2024, 5, 15, 8));

    EXPECT_EQ(paEventos.size(), 1);
    EXPECT_THAT(paMensajes, ElementsAre(Recarga));
    EXPECT_FALSE(QFileInfo::exists(archivo));
    EXPECT_THAT(pCarpetas.Inicios_Chimora_Anteriores(), IsEmpty());
    EXPECT_TRUE(pHilo.Lectura_Pendiente());

    Pasada_A_Las(F(2024, 5, 15, 8, 0, 1));
    // After the re-read the deleted task is gone from the table.
    EXPECT_THAT(pHilo.Tabla(), IsEmpty());
}

// ---- reading the folder ----

QString Invalida(TCarpetasThread& fCarpetas, const char* rsNombre, const char* rsLlave, const char* rsValor) {
    // Starts from a valid once-only task and replaces only the value of the line "key=...". If no
    // line has that key, the file is written unchanged and stays valid.
    QStringList lineas = Lineas_De_Tarea(Tarea_De_Prueba(TipoUnaVez, F(2024, 5, 15, 8), ModoAviso));
    const QString prefijo = QString::fromLatin1(rsLlave) + QLatin1Char('=');
    for (QString& linea : lineas)
        if (linea.startsWith(prefijo))
            linea = prefijo + QString::fromLatin1(rsValor);
    const QString ruta = fCarpetas.Tareas() + QLatin1Char('/') + QString::fromLatin1(rsNombre);
    // Written straight into the tasks folder, bypassing the fixture's Escribir.
    Grabar_Lineas_Archivo_Tarea(ruta, lineas);
    return ruta;
}

// Five invalid files, but only the first three in name order are reported; d.od and e.od are
// dropped silently, and only f.od enters the table.
TEST_F(AlertThread, FiveInvalidFilesGiveThreeReportsPerThreadLife) {
    const QString a = Invalida(pCarpetas, "a.od", "Lenguaje", "es");
    const QString b = Invalida(pCarpetas, "b.od", "Chimora", "0");
    const QString c = Invalida(pCarpetas, "c.od", "TareaTipo", "8");
    Invalida(pCarpetas, "d.od", "SnoozeTime", "abc");
    Invalida(pCarpetas, "e.od", "AutoDelete", "7");
    Escribir(QStringLiteral("f.od"), Tarea_De_Prueba(TipoDiaria, F(2024, 5, 1, 12), ModoAviso));
    Empezar_A_Las(F(2024, 5, 15, 7));

    pHilo.Ejecutar_Pasada();

    EXPECT_THAT(paMensajes,
                ElementsAre(TMensaje{MsgError, ErrArchivoInvalido, 1, a}, TMensaje{MsgError, ErrArchivoInvalido, 2, b},
                            TMensaje{MsgError, ErrArchivoInvalido, 26, c}));
    // psError() holds the text of the last report, the path of c.od.
    EXPECT_EQ(pHilo.psError(), c);
    EXPECT_EQ(pHilo.Tabla().size(), 1);

    // A forced re-read in the same thread life adds no reports, since the limit is already
    // reached.
    pHilo.Pedir_Lectura();
    Pasada_A_Las(F(2024, 5, 15, 7, 0, 1));
    EXPECT_EQ(paMensajes.size(), 3);
    EXPECT_EQ(pHilo.Tabla().size(), 1);

    // A restarted thread reports again.
    pHilo.Iniciar_Ejecucion();
    pHilo.Ejecutar_Pasada();
    EXPECT_EQ(paMensajes.size(), 6);
}

// A file that can never be a task has no format code: it is reported with its reason, counts
// toward the three reports, and the read goes on.
TEST_F(AlertThread, AFileThatCanNeverBeATaskIsReportedWithItsReason) {
    // A FIFO named a.od is listed among the files but is not a regular file.
    const QString fifo = pCarpetas.Tareas() + QStringLiteral("/a.od");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString b = Invalida(pCarpetas, "b.od", "Chimora", "0");
    const QString c = Invalida(pCarpetas, "c.od", "TareaTipo", "8");
    Invalida(pCarpetas, "d.od", "AutoDelete", "7");
    Escribir(QStringLiteral("f.od"), Tarea_De_Prueba(TipoDiaria, F(2024, 5, 1, 12), ModoAviso));
    Empezar_A_Las(F(2024, 5, 15, 7));

    pHilo.Ejecutar_Pasada();

    const TMensaje falla{MsgError, ErrArchivoInvalido, 0,
                         QStringLiteral("Cannot open the task file ") + fifo + ": it is a FIFO, not a regular file"};
    // The FIFO counts as the first of three reports, so d.od is not reported.
    EXPECT_THAT(paMensajes, ElementsAre(falla, TMensaje{MsgError, ErrArchivoInvalido, 2, b},
                                        TMensaje{MsgError, ErrArchivoInvalido, 26, c}));
    // The failure does not count as grave, and f.od is still read.
    EXPECT_FALSE(pHilo.Error_Grave());
    EXPECT_EQ(pHilo.Tabla().size(), 1);
}

TEST_F(AlertThread, AFileThatCannotBeReadIsReportedAndTheOthersStillFire) {
    Escribir(QStringLiteral("a.od"), Tarea_De_Prueba(TipoDiaria, F(2024, 5, 1, 8), ModoAviso));
    // Listed as a file, but every read of it fails.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), pCarpetas.Tareas() + QStringLiteral("/b.od")));
    Empezar_A_Las(F(2024, 5, 15, 7, 59, 59));

    pHilo.Ejecutar_Pasada();

    // The only message is error 3, naming b.od.
    ASSERT_EQ(paMensajes.size(), 1);
    EXPECT_EQ(paMensajes[0].piMensaje, MsgError);
    EXPECT_EQ(paMensajes[0].piWParam, 3);
    EXPECT_TRUE(paMensajes[0].psError.contains(QStringLiteral("/b.od"))) << paMensajes[0].psError.toStdString();
    EXPECT_FALSE(pHilo.Error_Grave());

    // a.od still fires at 08:00.
    Pasada_A_Las(F(2024, 5, 15, 8));
    EXPECT_THAT(paEventos, SizeIs(1));
}

// ---- start-up reminders ----

class AtStartUp : public AlertThread, public ::testing::WithParamInterface<bool> {};

// A start-up task fires in the first pass only when the automatic-start flag is set, and never
// again, not even the next day.
TEST_P(AtStartUp, FiresInTheFirstPassOnlyAfterAnAutomaticStart) {
    const QString archivo = Escribir(QStringLiteral("data.od"), Tarea_De_Prueba(TipoAlIniciar, 0, ModoAviso));
    pHilo.Marcar_Auto_Started(GetParam());
    Empezar_A_Las(F(2024, 5, 15, 7, 30));

    // This is the first pass after the start, which is why the automatic case records 07:30:01 as
    // LastRunTime.
    Pasada_A_Las(F(2024, 5, 15, 7, 30, 1));
    Pasada_A_Las(F(2024, 5, 15, 7, 30, 2));
    Pasada_A_Las(F(2024, 5, 16, 7, 30));

    // The flag is cleared in both cases.
    EXPECT_FALSE(pHilo.Auto_Started());
    EXPECT_EQ(paEventos.size(), GetParam() ? 1 : 0);
    EXPECT_NEAR(Leer_De_Nuevo(archivo).tdLastRunTime, GetParam() ? F(2024, 5, 15, 7, 30, 1) : 0, UnMs);
    // The next run ends at -1 in both cases, which is why the later passes, 1 s and one day later,
    // do not fire it.
    EXPECT_EQ(pHilo.Tabla()[0].tdNextRunTime, -1);
}

INSTANTIATE_TEST_SUITE_P(Cases, AtStartUp, ::testing::Bool(),
                         [](const auto& rInfo) { return std::string(rInfo.param ? "automatic" : "manual"); });

// ---- clock jumps ----

struct CasoSalto {
    // Printed and used as the test name.
    const char* nombre;
    double pdDestino; // the wall clock after the jump, from 07:00:01
    bool pbReanudado; // the owner reported a resume from sleep
    // Whether the pass treats the change as a jump and sends a reload first.
    bool pbSalto;
    bool pbDispara; // the 08:00 reminder
};

void PrintTo(const CasoSalto& rCaso, std::ostream* fSalida) {
    *fSalida << rCaso.nombre;
}

// Each case starts from 07:00:01 after one normal pass.
class ClockJump : public AlertThread, public ::testing::WithParamInterface<CasoSalto> {};

TEST_P(ClockJump, RereadsAndRecomputesWithTheGraceOfTheJump) {
    const CasoSalto& caso = GetParam();
    Escribir(QStringLiteral("data.od"), Tarea_De_Prueba(TipoDiaria, F(2024, 5, 1, 8), ModoAviso));
    Empezar_A_Las(F(2024, 5, 15, 7));
    Pasada_A_Las(F(2024, 5, 15, 7, 0, 1));
    // Added after the table is built, so the table size shows whether the folder was read again.
    Escribir(QStringLiteral("nueva.od"), Tarea_De_Prueba(TipoDiaria, F(2024, 5, 1, 12), ModoAviso));
    if (caso.pbReanudado)
        pHilo.Avisar_Reanudacion();

    Cambiar_Reloj_A(caso.pdDestino);
    pHilo.Ejecutar_Pasada();

    // No message at all means neither a jump nor a firing.
    ASSERT_EQ(paMensajes.isEmpty(), !caso.pbSalto && !caso.pbDispara);
    if (caso.pbSalto) {
        EXPECT_EQ(paMensajes[0], Recarga) << "the jump is reported before anything else";
    }
    // The folder is read again even without a jump, so nueva.od is in the table in every case.
    EXPECT_EQ(pHilo.Tabla().size(), 2) << "a jump reads the folder again, and so does the folder's watch";
    // A reported resume stays pending only until a jump uses it; every resumed case here is also a
    // jump, so it never stays.
    EXPECT_EQ(pHilo.Reanudacion_Pendiente(), caso.pbReanudado && !caso.pbSalto);
    EXPECT_EQ(paEventos.size(), caso.pbDispara ? 1 : 0);
    // data.od sorts before nueva.od, so entry 0 is the 08:00 task; it moves to tomorrow if it
    // fired or if the new time is past 08:00 without firing, as at 08:05 after a set-forward.
    const bool manana = caso.pbDispara || caso.pdDestino > F(2024, 5, 15, 8);
    EXPECT_NEAR(pHilo.Tabla()[0].tdNextRunTime, manana ? F(2024, 5, 16, 8) : F(2024, 5, 15, 8), UnMs);
}

// The jump limit is between 59 and 60 seconds. The grace after a resume is 600 s, so 08:05 fires
// but 09:00 does not; after a set-forward it is 90 s, so 08:01 fires but 08:05 does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClockJump,
    ::testing::Values(CasoSalto{"forward_59_seconds_is_no_jump", F(2024, 5, 15, 7, 1, 0), false, false, false},
                      CasoSalto{"forward_60_seconds_is_a_jump", F(2024, 5, 15, 7, 1, 1), false, true, false},
                      CasoSalto{"back_60_seconds_is_a_jump", F(2024, 5, 15, 6, 59, 1), false, true, false},
                      CasoSalto{"woken_at_0800_05_grace_600", F(2024, 5, 15, 8, 0, 5), true, true, true},
                      CasoSalto{"woken_at_0805_grace_600", F(2024, 5, 15, 8, 5), true, true, true},
                      CasoSalto{"set_forward_to_0801_grace_90", F(2024, 5, 15, 8, 1), false, true, true},
                      CasoSalto{"set_forward_to_0805_grace_90", F(2024, 5, 15, 8, 5), false, true, false},
                      CasoSalto{"woken_at_0900_grace_600", F(2024, 5, 15, 9), true, true, false}),
    [](const auto& rInfo) { return std::string(rInfo.param.nombre); });

// With the clock set back from 08:30 to 07:30, a.od fires at 07:45, but b.od, already fired at
// 08:00, does not fire again.
TEST_F(AlertThread, AClockSetBackAnHourFiresWhatIsDueAgainButNothingTwice) {
    TTipoTarea temprana = Tarea_De_Prueba(TipoDiaria, F(2024, 5, 1, 7, 45), ModoAviso);
    // Yesterday's run makes today's 07:45 the next occurrence.
    temprana.tdLastRunTime = F(2024, 5, 14, 7, 45);
    Escribir(QStringLiteral("a.od"), temprana);
    Escribir(QStringLiteral("b.od"), Tarea_De_Prueba(TipoDiaria, F(2024, 5, 1, 8), ModoAviso));
    Empezar_A_Las(F(2024, 5, 15, 7, 50));
    pHilo.Ejecutar_Pasada();
    Pasada_A_Las(F(2024, 5, 15, 8));
    Pasada_A_Las(F(2024, 5, 15, 8, 30));

    // Setting the clock back is a jump, which accounts for the third reload.
    Cambiar_Reloj_A(F(2024, 5, 15, 7, 30));
    pHilo.Ejecutar_Pasada();
    // Minute 451 is 07:31 and 490 is 08:10, so the passes cover both due times.
    for (int minuto = 7 * 60 + 31; minuto <= 8 * 60 + 10; ++minuto)
        Pasada_A_Las(F(2024, 5, 15, minuto / 60, minuto % 60));

    ASSERT_EQ(paEventos.size(), 2);
    EXPECT_TRUE(paEventos[0].startsWith(QStringLiteral("aviso b.od"))) << paEventos[0].toStdString();
    EXPECT_TRUE(paEventos[1].startsWith(QStringLiteral("aviso a.od"))) << paEventos[1].toStdString();
    EXPECT_EQ(Contar(Recarga), 3) << "two firings and the jump";
}

// ---- daylight-saving nights ----

class DaylightSavingNight : public AlertThread {
protected:
    // The fixture member puts the tests of this class in Madrid's time zone, where the offsets
    // change.
    ZonaHorariaDePrueba pZona{"Europe/Madrid"};
};

// A 02:30 reminder on the night the clock springs forward must fire once, at 03:00, while a 03:05
// reminder fires as usual.
TEST_F(DaylightSavingNight, AReminderInTheSkippedHourFiresOnceAtTheEndOfTheGap) {
    // 31 March 2024: 02:00 CET becomes 03:00 CEST.
    const QString archivo =
        Escribir(QStringLiteral("data.od"), Tarea_De_Prueba(TipoDiaria, F(2024, 3, 1, 2, 30), ModoAviso));
    Escribir(QStringLiteral("despues.od"), Tarea_De_Prueba(TipoDiaria, F(2024, 3, 1, 3, 5), ModoAviso));
    // 00:59 UTC is 01:59 local time on the CET side of the change.
    piUtc = Utc(2024, 3, 31, 0, 59, 0);
    pHilo.Iniciar_Ejecucion();
    // One-second passes run until 01:02 UTC (03:02 CEST), then 30-second passes run until 03:00
    // UTC.
    while (piUtc < Utc(2024, 3, 31, 1, 2)) {
        pHilo.Ejecutar_Pasada();
        Avanzar(1000);
    }
    while (piUtc < Utc(2024, 3, 31, 3)) {
        pHilo.Ejecutar_Pasada();
        Avanzar(30000);
    }

    EXPECT_THAT(paEventos,
                ElementsAre(QStringLiteral("aviso data.od Standup [Room 4\r\nBring the notes] a las 03:00:00"),
                            QStringLiteral("aviso despues.od Standup [Room 4\r\nBring the notes] a las 03:05:00")));
    EXPECT_EQ(Contar(Recarga), 2) << "the change of offset is no clock jump";
    // LastRunTime records the nominal 02:30 even though the reminder rang at 03:00.
    EXPECT_NEAR(Leer_De_Nuevo(archivo).tdLastRunTime, F(2024, 3, 31, 2, 30), UnMs);
    // The next run is 02:30 the following night, when that time exists again.
    EXPECT_NEAR(pHilo.Tabla()[0].tdNextRunTime, F(2024, 4, 1, 2, 30), UnMs);
}

// The 02:30 reminder occurs twice on this night, first at 00:30 UTC and again at 01:30 UTC, and
// must fire only the first time.
TEST_F(DaylightSavingNight, TheRepeatedHourFiresNothingTwiceEvenAfterAReload) {
    // 27 October 2024: 03:00 CEST becomes 02:00 CET; 02:30 comes twice.
    Escribir(QStringLiteral("data.od"), Tarea_De_Prueba(TipoDiaria, F(2024, 10, 1, 2, 30), ModoAviso));
    // 00:20 UTC is 02:20 CEST, the first time through the hour.
    piUtc = Utc(2024, 10, 27, 0, 20);
    pHilo.Iniciar_Ejecucion();
    while (piUtc < Utc(2024, 10, 27, 1, 45)) {
        // The start is 120 steps of 30 s from 00:20, so the equality does hit 01:20 UTC exactly.
        if (piUtc == Utc(2024, 10, 27, 1, 20)) // 02:20 the second time: the owner asks for a reload
            pHilo.Pedir_Lectura();
        pHilo.Ejecutar_Pasada();
        Avanzar(30000);
    }

    // Even after the reload, the second 02:30 (01:30 UTC) must not fire.
    EXPECT_THAT(paEventos,
                ElementsAre(QStringLiteral("aviso data.od Standup [Room 4\r\nBring the notes] a las 02:30:00")));
    EXPECT_EQ(Contar(Recarga), 1) << "the change of offset is no clock jump";
    // The next run is 28 October 02:30.
    EXPECT_NEAR(pHilo.Tabla()[0].tdNextRunTime, F(2024, 10, 28, 2, 30), UnMs);
}

} // namespace

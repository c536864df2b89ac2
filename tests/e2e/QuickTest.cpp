// Organizer --quick as scripts and keyboard shortcuts run it: the real program, a real reminder
// folder and a private session bus.
#include "BusPrivado.h"
#include "DiscoLleno.h"
#include "EntornoPrueba.h"
#include "EsperarEscucha.h"
#include "ImprimirTexto.h"
#include "ProcesoOrganizer.h"
#include "common/ArchivoTarea.h"
#include "common/FechaOle.h"
#include "common/NumeroSinPunto.h"
#include "platform/MensajesSistema.h"
#include "platform/Registro.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace {

// The clock of the program starts at 1 March 2011, 23:30:00 in a zone with daylight saving.
QProcessEnvironment Entorno() {
    // Starts from the whole environment of the test process, so every other variable the program
    // reads stays as it is, and overrides only the clock and the zone.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Every expected time below follows from this clock. For example, --quick 120 from 23:30 gives
    // a start of 01:30 on the next day.
    env.insert(QStringLiteral("NERLA_NOW"), QStringLiteral("2011-03-01T23:30:00"));
    // The " AM" in the expected summaries and the "01:30" in the list output are local times in
    // this zone.
    env.insert(QStringLiteral("TZ"), QStringLiteral("CET-1CEST,M3.5.0,M10.5.0/3"));
    return env;
}

// Runs the program with the fixed clock unless a test passes its own environment, as the bus-less
// and far-date tests do.
TSalida Ejecutar(const QStringList& raArgumentos, const QProcessEnvironment& rEnv = Entorno()) {
    return Ejecutar_Organizer(raArgumentos, rEnv);
}

// Each test starts and ends with no data folder, so the number of reminder files in System/ counts
// only what that test wrote. The TBusPrivado member is built before SetUp and lives for the whole
// test.
class Quick : public ::testing::Test {
protected:
    void SetUp() override {
        // The path is built from Qt's GenericDataLocation. The program has to write to this same
        // folder, or Reminders finds nothing.
        psDatos =
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Nerla Organizer/");
        psCarpeta = psDatos + QStringLiteral("System/");
        // Clearing before the test, and not only in TearDown, removes whatever an interrupted run
        // left behind. It also lets some tests assert that the folder was never created.
        QDir(psDatos).removeRecursively();
    }
    void TearDown() override { QDir(psDatos).removeRecursively(); }

    // Only regular files ending in .od are counted, so a temporary of another name or the filler
    // file on a full disk does not show here. The full-disk test lists every file separately for
    // that reason.
    QStringList Reminders() const { return QDir(psCarpeta).entryList({QStringLiteral("*.od")}, QDir::Files); }

    TBusPrivado pBus;
    QString psDatos;
    QString psCarpeta;
};

// The time lines depend on how long the program took to start; the rest is fixed.
void Comparar_Lineas(QStringList raLineas, const QStringList& raEsperadas, const QString& rsResumen) {
    // Reads the key/value pairs once to get the two stored times and checks them against the fixed
    // clock. It then masks those times and compares every line in order.
    const TValoresTarea valores(raLineas);
    // Stored times are read as numbers on the FechaOle scale, so they compare directly with values
    // built by FechaOle::Desde and its unit constants.
    const double inicio = Str_To_Float_Sin_Punto(valores.Valor(QStringLiteral("FechaInicio")));
    const double creacion = Str_To_Float_Sin_Punto(valores.Valor(QStringLiteral("FechaCreacion")));
    const double ahora = FechaOle::Desde(2011, 3, 1, 23, 30);
    // Creation must fall within ten seconds after 23:30:00, which allows for the time the program
    // takes to start.
    EXPECT_GE(creacion, ahora);
    EXPECT_LT(creacion, ahora + 10 * FechaOle::UnSegundo);
    // The start is two hours after the clock, 120 minutes in these tests, so it must lie between
    // 01:30:00 and 01:30:10 on the next day.
    EXPECT_GE(inicio, ahora + 2 * FechaOle::UnaHora) << "two hours later";
    EXPECT_LT(inicio, ahora + 2 * FechaOle::UnaHora + 10 * FechaOle::UnSegundo);
    // A start with any milliseconds would fail here, because the start has to be rounded to a
    // whole second.
    EXPECT_EQ(FechaOle::Tiempo(inicio).msec(), 0) << "to the whole second";
    // The actual seconds of the start are read back to finish the expected summary. A start at
    // 01:30:04 turns "…at 1:30:" into "…at 1:30:04 AM".
    const QString segundos = FechaOle::Tiempo(inicio).toString(QStringLiteral("ss"));
    // Both times are replaced by "*" so the list comparison checks only the fixed content and the
    // order of the lines.
    for (QString& linea : raLineas) {
        if (linea.startsWith(QLatin1String("FechaInicio=")))
            linea = QStringLiteral("FechaInicio=*");
        else if (linea.startsWith(QLatin1String("FechaCreacion=")))
            linea = QStringLiteral("FechaCreacion=*");
    }
    QStringList esperadas = raEsperadas;
    // The "{resumen}" placeholder becomes the caller's prefix plus the seconds and " AM".
    esperadas.replaceInStrings(QStringLiteral("{resumen}"), rsResumen + segundos + QStringLiteral(" AM"));
    // Comparing QStringLists checks both count and order, so a missing, extra or moved line fails.
    EXPECT_EQ(raLineas, esperadas);
}

TEST_F(Quick, WritesTheDialogsReminderThatListShowsAndPrintsItsPath) {
    // The message has leading spaces and an empty second line. It checks how message lines are
    // split and kept.
    const TSalida s = Ejecutar({QStringLiteral("--quick"), QStringLiteral("120"), QStringLiteral("--message"),
                                QStringLiteral("  Call Ana\n\nat home")});

    // The exit status is checked first, and standard error is printed if it fails.
    ASSERT_EQ(s.piEstado, 0) << s.psErrores.toStdString();
    EXPECT_EQ(s.psErrores, QString());
    ASSERT_EQ(Reminders().size(), 1);
    const QString archivo = psCarpeta + Reminders().first();
    // Standard output is exactly the full path of the new file and one newline, so a script can
    // use it directly.
    EXPECT_EQ(s.psSalida, archivo + u'\n');
    // The expected lines show that the leading spaces of the first message line are kept, the
    // blank line is dropped, and the sound path is the data folder plus Sounds/s1.mp3 when no
    // sound has been saved.
    Comparar_Lineas(Leer_Lineas_Archivo_Tarea(archivo),
                    {"TaskName1=Quick Reminder", "Mensaje1=  Call Ana", "Mensaje2=at home", "Summary1={resumen}",
                     "Lenguaje=0", "Chimora=3", "TocarSonido=1", "UsarSonidoDefault=1", "SonidoElegido=",
                     "PathSonido=" + psDatos + "Sounds/s1.mp3", "RepetirSonido=1", "TareaTipo=1", "FechaInicio=*",
                     "AutoDelete=1", "FechaCreacion=*", "SnoozeTime=-1", "SnoozeRun=0", "LastRunTime=0"},
                    QStringLiteral("One time. Mar 2, 2011 at 1:30:"));

    // A second run lists the folder as tab-separated fields, beginning with the path and ending
    // with the last run and the name.
    const TSalida lista = Ejecutar({QStringLiteral("--list"), QStringLiteral("--tsv")});
    EXPECT_EQ(lista.piEstado, 0);
    // The seconds are left out of this prefix because they depend on start-up time.
    EXPECT_TRUE(lista.psSalida.startsWith(archivo + QStringLiteral("\t1\t2011-03-02 01:30:")))
        << lista.psSalida.toStdString();
    EXPECT_TRUE(lista.psSalida.endsWith(QStringLiteral("\tnever\tQuick Reminder\n"))) << lista.psSalida.toStdString();
}

TEST_F(Quick, FollowsTheSavedLanguageAndDefaultSoundAndLeavesTheSoundOffWhenAsked) {
    // The language and default sound are saved through TRegistro before either run, so both runs
    // read them.
    const TRegistro registro;
    ASSERT_TRUE(registro.Grabar(HKEY_CURRENT_USER, LlavePrograma, QStringLiteral("Language"), QStringLiteral("1")));
    ASSERT_TRUE(registro.Grabar(HKEY_CURRENT_USER, LlavePrograma, QStringLiteral("DefaultSound"), "s9.mp3"));

    // With language 1 saved, the name and the summary are in Spanish, and the sound path uses the
    // saved s9.mp3.
    const TSalida conSonido = Ejecutar({QStringLiteral("--quick"), QStringLiteral("120")});
    ASSERT_EQ(conSonido.piEstado, 0) << conSonido.psErrores.toStdString();
    Comparar_Lineas(Leer_Lineas_Archivo_Tarea(conSonido.psSalida.trimmed()),
                    {"TaskName1=Recordatorio Rápido", "Summary1={resumen}", "Lenguaje=1", "Chimora=3", "TocarSonido=1",
                     "UsarSonidoDefault=1", "SonidoElegido=", "PathSonido=" + psDatos + "Sounds/s9.mp3",
                     "RepetirSonido=1", "TareaTipo=1", "FechaInicio=*", "AutoDelete=1", "FechaCreacion=*",
                     "SnoozeTime=-1", "SnoozeRun=0", "LastRunTime=0"},
                    QStringLiteral("Solo Una Vez. 2/Mar/2011 a las 1:30:"));

    // --no-sound comes first and --quick uses its joined "=" form, which checks both argument
    // order and that form. Without sound, SonidoElegido is absent and PathSonido and RepetirSonido
    // are 0.
    const TSalida sinSonido = Ejecutar({QStringLiteral("--no-sound"), QStringLiteral("--quick=120")});
    ASSERT_EQ(sinSonido.piEstado, 0) << sinSonido.psErrores.toStdString();
    Comparar_Lineas(Leer_Lineas_Archivo_Tarea(sinSonido.psSalida.trimmed()),
                    {"TaskName1=Recordatorio Rápido", "Summary1={resumen}", "Lenguaje=1", "Chimora=3", "TocarSonido=0",
                     "UsarSonidoDefault=1", "PathSonido=0", "RepetirSonido=0", "TareaTipo=1", "FechaInicio=*",
                     "AutoDelete=1", "FechaCreacion=*", "SnoozeTime=-1", "SnoozeRun=0", "LastRunTime=0"},
                    QStringLiteral("Solo Una Vez. 2/Mar/2011 a las 1:30:"));
    // Two runs in the same minute must still give two separate files.
    EXPECT_EQ(Reminders().size(), 2);
}

TEST_F(Quick, TellsARunningOrganizerToReload) {
    // The listener runs in the test process and the test waits until it listens, so the program's
    // message cannot be sent before anyone can hear it.
    auto oyente = Crear_Mensajes_Sistema();
    ASSERT_TRUE(oyente->Conectado());
    ASSERT_TRUE(Esperar_Que_Escuche(*oyente));
    // One spy counts the reload signal, the other every message received.
    QSignalSpy leer(oyente.get(), &TMensajesSistema::NerlaOrganizerReadFiles);
    QSignalSpy todos(oyente.get(), &TMensajesSistema::Recibido);

    const TSalida s = Ejecutar({QStringLiteral("--quick"), QStringLiteral("1")});

    ASSERT_EQ(s.piEstado, 0) << s.psErrores.toStdString();
    // The test allows up to ten seconds for the reload message to arrive.
    ASSERT_TRUE(QTest::qWaitFor([&] { return leer.count() == 1; }, 10000));
    // A mark posted now, after the program ended, comes back behind anything else it posted.
    QSignalSpy marca(oyente.get(), &TMensajesSistema::NerlaOrganizerMute);
    ASSERT_TRUE(oyente->Publicar(TMensajesSistema::TMensaje::NerlaOrganizerMute));
    ASSERT_TRUE(QTest::qWaitFor([&] { return marca.count() == 1; }, 10000));
    // Exactly two means the program posted only the reload: anything else it posted would have
    // arrived before the mark.
    EXPECT_EQ(todos.count(), 2) << "nothing but the reload (and the mark)";
}

TEST_F(Quick, WithoutASessionBusTheReminderIsStillWrittenAndTheMissedReloadIsSaid) {
    // The bus address points at a socket path in the test folder named "no-bus", so the program
    // cannot reach a session bus.
    QProcessEnvironment env = Entorno();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
               QStringLiteral("unix:path=") + Carpeta_De_Prueba() + QStringLiteral("/no-bus"));

    const TSalida s = Ejecutar({QStringLiteral("--quick"), QStringLiteral("5")}, env);

    // A missed reload is not an error exit. The status is 0, the file and its path still appear,
    // and the missed reload is only reported on standard error.
    EXPECT_EQ(s.piEstado, 0);
    ASSERT_EQ(Reminders().size(), 1);
    EXPECT_EQ(s.psSalida, psCarpeta + Reminders().first() + u'\n');
    EXPECT_TRUE(s.psErrores.contains(QLatin1String("could not be told to reload"))) << s.psErrores.toStdString();
}

TEST_F(Quick, ManyAtOnceNeverShareAFile) {
    // A hundred at once all wait their turn for the folder lock: none is refused.
    constexpr int kVeces = 100;
    // All processes are started before any is waited on, so they run against the same folder at
    // the same time. Each gets a different minute count from 1 to 100.
    std::vector<std::unique_ptr<QProcess>> procesos;
    for (int i = 0; i < kVeces; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(Entorno());
        p->start(Organizer(), {QStringLiteral("--quick"), QString::number(i + 1)});
        procesos.push_back(std::move(p));
    }
    QStringList impresos;
    for (auto& p : procesos) {
        // Each process gets up to 120 seconds to finish.
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        impresos << QString::fromUtf8(p->readAllStandardOutput()).trimmed();
    }
    // If two processes had printed the same path, removing duplicates would leave fewer than 100.
    // The folder count then shows that no file was overwritten.
    impresos.removeDuplicates();
    EXPECT_EQ(impresos.size(), kVeces);
    EXPECT_EQ(Reminders().size(), kVeces);
}

TEST_F(Quick, OnAFullDiskItFailsAndLeavesTheOtherRemindersWhole) {
    // TDiscoPequeno mounts on the task folder. When it cannot be mounted, the test is skipped with
    // the reason from Motivo rather than failed.
    TDiscoPequeno disco(psCarpeta);
    if (!disco.Montado())
        GTEST_SKIP() << disco.Motivo();
    // The first reminder is written while there is still room, and its bytes are kept to compare
    // after the failed write.
    const TSalida primero = Ejecutar({QStringLiteral("--quick"), QStringLiteral("5")});
    ASSERT_EQ(primero.piEstado, 0) << primero.psErrores.toStdString();
    const QStringList antes = Reminders();
    ASSERT_EQ(antes.size(), 1);
    QFile existente(psCarpeta + antes[0]);
    ASSERT_TRUE(existente.open(QIODevice::ReadOnly));
    const QByteArray bytes = existente.readAll();
    existente.close();
    // Per the expected listing below, filling leaves one extra file named "relleno" in the folder.
    disco.Llenar();

    const TSalida lleno = Ejecutar({QStringLiteral("--quick"), QStringLiteral("5")});
    // A full disk gives status 1, which differs from the 2 used for wrong arguments. The message
    // carries error 701 and the system's text for the failed write.
    EXPECT_EQ(lleno.piEstado, 1);
    EXPECT_TRUE(lleno.psErrores.startsWith(QLatin1String("Error 701 - Cannot write the task file ")))
        << lleno.psErrores.toStdString();
    EXPECT_TRUE(lleno.psErrores.contains(QLatin1String("No space left on device"))) << lleno.psErrores.toStdString();
    // Nothing is printed on standard output, so a script never receives a path for a file that was
    // not written.
    EXPECT_TRUE(lleno.psSalida.isEmpty()) << lleno.psSalida.toStdString();
    // Listing every file, sorted by name, must give exactly the earlier reminder and the filler.
    // Any partial or temporary file would show up here.
    QStringList esperados{antes[0], QStringLiteral("relleno")};
    esperados.sort();
    EXPECT_EQ(QDir(psCarpeta).entryList(QDir::Files, QDir::Name), esperados) << "a file or a temporary was left";
    ASSERT_TRUE(existente.open(QIODevice::ReadOnly));
    // The earlier reminder must be unchanged, byte for byte.
    EXPECT_EQ(existente.readAll(), bytes);
}

// A FIFO where the settings belong is read as no value: the program runs with its defaults
// instead of waiting for a writer that never comes, and says why.
TEST_F(Quick, AFifoAsTheSettingsFileDoesNotStopIt) {
    // The settings file named by TRegistro::Archivo_Usuario is replaced with a FIFO readable only
    // by the owner. Its folder is created first so mkfifo has somewhere to put it.
    const QString archivo = TRegistro::Archivo_Usuario();
    QDir().mkpath(QFileInfo(archivo).absolutePath());
    QFile::remove(archivo);
    // mkfifo returns 0 on success, and the test stops here if the FIFO cannot be made.
    ASSERT_EQ(::mkfifo(QFile::encodeName(archivo).constData(), 0600), 0);
    const TSalida s = Ejecutar({QStringLiteral("--quick"), QStringLiteral("5")});
    // The FIFO is removed before any check, so it is gone whatever the results are.
    QFile::remove(archivo);
    EXPECT_EQ(s.piEstado, 0) << s.psErrores.toStdString();
    EXPECT_TRUE(s.psErrores.contains(archivo + QStringLiteral(": it is a FIFO, not a regular file")))
        << s.psErrores.toStdString();
    EXPECT_EQ(Reminders().size(), 1);
}

TEST_F(Quick, HelpListsItAndItsCompanionsNeedIt) {
    // The help text must show the --quick usage line, including its optional companions.
    const TSalida ayuda = Ejecutar({QStringLiteral("--help")});
    EXPECT_TRUE(ayuda.psSalida.contains(QLatin1String("Organizer --quick MINUTES [--message TEXT] [--no-sound]")));
    // The four misuses are --message without --quick, --no-sound without --quick, --quick together
    // with --list, and --quick with no minutes. Each must give status 2 and end with the hint to
    // --help.
    for (const QStringList& argumentos : {QStringList{"--message", "x"}, QStringList{"--no-sound"},
                                          QStringList{"--quick", "5", "--list"}, QStringList{"--quick"}}) {
        const TSalida s = Ejecutar(argumentos);
        EXPECT_EQ(s.piEstado, 2) << argumentos.join(' ').toStdString();
        EXPECT_TRUE(s.psErrores.endsWith(QLatin1String("(see --help)\n"))) << s.psErrores.toStdString();
    }
    // None of these runs, help included, may create the data folder.
    EXPECT_FALSE(QFileInfo::exists(psDatos));
}

struct CasoMinutos {
    const char* nombre;
    QStringList argumentos;
    QString mostrado; // how the refused value is quoted
};
// Lets gtest print a case by its name in failure messages instead of dumping the struct.
void PrintTo(const CasoMinutos& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.nombre;
}
// Derives from Quick so each case also starts with no data folder, which lets it check that
// nothing was created.
class BadMinutes : public Quick, public ::testing::WithParamInterface<CasoMinutos> {};

TEST_P(BadMinutes, AreRefusedWithExitStatus2AndWriteNothing) {
    const TSalida s = Ejecutar(GetParam().argumentos);

    EXPECT_EQ(s.piEstado, 2);
    EXPECT_EQ(s.psSalida, QString());
    // The refused value is quoted as given, except that a newline appears as backslash-n (see the
    // mostrado field of the line_break case).
    EXPECT_EQ(s.psErrores, "Organizer: --quick takes the minutes from now, a whole number from 1 to 525600, not \"" +
                               GetParam().mostrado + "\" (see --help)\n");
    EXPECT_FALSE(QFileInfo::exists(psDatos)) << "not even the folder";
}

// Minutes that lead past the last date a reminder file can hold are a wrong argument as well.
TEST_F(Quick, MinutesPastTheLastDateAreRefusedWithExitStatus2) {
    // Moves the clock to noon on the last day a reminder can hold, per the expected message. 1440
    // minutes is one day, so the start lands a day past that limit.
    QProcessEnvironment env = Entorno();
    env.insert(QStringLiteral("NERLA_NOW"), QStringLiteral("2173-10-13T12:00:00"));
    const TSalida s = Ejecutar({QStringLiteral("--quick"), QStringLiteral("1440")}, env);

    EXPECT_EQ(s.piEstado, 2);
    EXPECT_EQ(s.psSalida, QString());
    // The seconds follow how long the program took to start.
    EXPECT_TRUE(s.psErrores.startsWith("Organizer: --quick 1440: The date Oct 14, 2173 12:00:"))
        << s.psErrores.toStdString();
    EXPECT_TRUE(s.psErrores.endsWith(" PM cannot be saved in a reminder: dates go from May 18, 1927 to Oct 13, 2173\n"))
        << s.psErrores.toStdString();
    // An out-of-range date writes no file at all.
    EXPECT_EQ(Reminders(), QStringList());
}

// The lambda turns each case's nombre into the test name, so names must use only letters, digits
// and underscores. 525600 is 365 × 24 × 60, one year of minutes, and "a_year_and_a_minute" is one
// over it. "huge" exceeds even an unsigned 64-bit integer.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadMinutes,
    ::testing::Values(CasoMinutos{"zero", {"--quick", "0"}, "0"},
                      CasoMinutos{"a_year_and_a_minute", {"--quick", "525601"}, "525601"},
                      CasoMinutos{"letters", {"--quick", "abc", "--message", "x"}, "abc"},
                      CasoMinutos{"fraction", {"--quick", "1.5"}, "1.5"}, CasoMinutos{"empty", {"--quick", ""}, ""},
                      CasoMinutos{"negative", {"--quick", "-3"}, "-3"},
                      CasoMinutos{"negative_joined", {"--quick=-3"}, "-3"},
                      CasoMinutos{"sign_and_blank", {"--quick", " +5"}, " +5"},
                      CasoMinutos{"huge", {"--quick", "99999999999999999999"}, "99999999999999999999"},
                      CasoMinutos{"line_break", {"--quick", "5\n"}, "5\\n"}),
    [](const ::testing::TestParamInfo<CasoMinutos>& rInfo) { return std::string(rInfo.param.nombre); });

} // namespace

// Organizer --export and --import as scripts run them: the real program, real reminder folders, a
// private session bus, and calendars made to hurt.
#include "BusPrivado.h"
#include "EntornoPrueba.h"
#include "EsperarEscucha.h"
#include "ProcesoOrganizer.h"
#include "common/ArchivoTarea.h"
#include "common/FechaOle.h"
#include "platform/MensajesSistema.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The program's clock starts on 1 March 2026 at 10:00 in a zone with daylight saving.
QProcessEnvironment Entorno(const QString& rsDatos = QString()) {
    // Starts from this process's environment, so what the test set up there reaches the program;
    // only the clock, the zone and, when given, the data folder are replaced.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("NERLA_NOW"), QStringLiteral("2026-03-01T10:00:00"));
    env.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Madrid"));
    // An empty rsDatos keeps the data folder the test itself resolves, the one SetUp derives
    // psCarpeta from, so the program and the test look at the same reminders.
    if (!rsDatos.isEmpty())
        env.insert(QStringLiteral("XDG_DATA_HOME"), rsDatos);
    return env;
}

// A calendar of 100,000 components takes some seconds, more under the sanitizers.
TSalida Ejecutar(const QStringList& raArgumentos, const QProcessEnvironment& rEnv = Entorno()) {
    return Ejecutar_Organizer(raArgumentos, rEnv, 100000);
}

QByteArray Evento(const QByteArray& rUid, const QByteArray& rLineas) {
    // rLineas must end in CRLF itself, since END:VEVENT follows it directly; the fixed DTSTAMP
    // makes two builds of the same event equal bytes.
    return "BEGIN:VEVENT\r\nUID:" + rUid + "\r\nDTSTAMP:20260110T101010Z\r\n" + rLineas + "END:VEVENT\r\n";
}

// Valido(7) gives UID valido-7 and summary "Valid 7" at 10:00 on 1 June 2026, after the program's
// clock; the summary is what an import prints after the new file's path.
QByteArray Valido(int riNumero) {
    return Evento("valido-" + QByteArray::number(riNumero),
                  "SUMMARY:Valid " + QByteArray::number(riNumero) + "\r\nDTSTART:20260601T100000\r\n");
}

QByteArray Calendario(const QByteArray& rComponentes) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//Test//EN\r\n" + rComponentes + "END:VCALENDAR\r\n";
}

class CalendarioProceso : public ::testing::Test {
protected:
    // The calendars are written to psTrabajo, apart from the reminder folder, so they are never
    // listed as reminders.
    void SetUp() override {
        psCarpeta = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                    QStringLiteral("/Nerla Organizer/System/");
        psTrabajo = Carpeta_De_Prueba() + QStringLiteral("/trabajo/");
        QDir().mkpath(psTrabajo);
    }

    QStringList Reminders(const QString& rsCarpeta) const {
        // Only .od files, sorted by name, so the count ignores anything else and the order is
        // stable.
        return QDir(rsCarpeta).entryList({QStringLiteral("*.od")}, QDir::Files, QDir::Name);
    }
    QStringList Reminders() const { return Reminders(psCarpeta); }

    // A failed open is recorded as a test failure, but the path is returned anyway.
    QString Escribir(const QString& rsNombre, const QByteArray& rTexto) const {
        QFile archivo(psTrabajo + rsNombre);
        EXPECT_TRUE(archivo.open(QIODevice::WriteOnly));
        archivo.write(rTexto);
        return archivo.fileName();
    }

    // A fixture member, so each test gets its own bus for exactly as long as it runs.
    TBusPrivado pBus;
    QString psCarpeta;
    QString psTrabajo;
};

// Records written by the program's own writer.
void Escribir_Reminders(const QString& rsCarpeta) {
    QDir().mkpath(rsCarpeta);
    TTipoTarea semanal;
    semanal.tsTaskName = QStringLiteral("Gimnasio");
    // A message with a CRLF inside, so a multi-line text must survive export and import.
    semanal.tsMensaje = QStringLiteral("Llevar toalla\r\nY agua");
    semanal.tsSummary = QStringLiteral("Cada lunes");
    semanal.tiLenguaje = 1;
    semanal.tiChimora = ModoVentana;
    semanal.tiTocarSonido = 1;
    semanal.tsPathDelSonido = QStringLiteral("/s/s1.mp3");
    semanal.tiTareaTipo = TipoSemanal;
    semanal.tdFechaInicio = FechaOle::Desde(2026, 3, 2, 19);
    semanal.tsDiasSemana = QStringLiteral("15");
    semanal.tdFechaCreacion = FechaOle::Desde(2026, 2, 1, 9);
    Grabar_Archivo_Tarea(rsCarpeta + QStringLiteral("data4607-1.od"), semanal);
    // The other two records are copies of semanal, so they differ from it only in the fields set
    // after the copy.
    TTipoTarea inicio = semanal;
    inicio.tiTareaTipo = TipoAlIniciar;
    inicio.tsTaskName = QStringLiteral("Backup");
    Grabar_Archivo_Tarea(rsCarpeta + QStringLiteral("data4607-2.od"), inicio);
    TTipoTarea horas = semanal;
    horas.tiTareaTipo = TipoHoras;
    horas.tiRangoHoras = 1;
    horas.tsRangoHoraInicio = QStringLiteral("08:00");
    horas.tsRangoHoraFin = QStringLiteral("20:00");
    horas.tiRangoCadaHora = 3;
    horas.tsDiasSemana = QStringLiteral("12345");
    horas.tdFechaInicio = FechaOle::Desde(2026, 3, 2, 12);
    horas.tiSiempreRepetirHasta = 1;
    horas.tdFechaFin = FechaOle::Desde(2026, 12, 31, 23);
    Grabar_Archivo_Tarea(rsCarpeta + QStringLiteral("data4607-3.od"), horas);
}

QStringList Lineas_Sin_Creacion(const QString& rsArchivo) {
    // The creation date is the one line allowed to differ between a record and its imported copy,
    // so it is left out of the comparison.
    QStringList lineas = Leer_Lineas_Archivo_Tarea(rsArchivo);
    lineas.removeIf([](const QString& rsLinea) { return rsLinea.startsWith(QLatin1String("FechaCreacion=")); });
    return lineas;
}

TEST_F(CalendarioProceso, LoExportadoSeImportaIgualEnOtraCarpetaYSoloUnaVez) {
    Escribir_Reminders(psCarpeta);
    const QString calendario = psTrabajo + QStringLiteral("todos.ics");
    const TSalida exportado = Ejecutar({QStringLiteral("--export"), calendario});
    ASSERT_EQ(exportado.piEstado, 0) << exportado.psErrores.toStdString();
    EXPECT_EQ(exportado.psSalida, QStringLiteral("Reminders exported: 3, to ") + calendario + u'\n');
    struct stat estado {};
    ASSERT_EQ(::stat(QFile::encodeName(calendario).constData(), &estado), 0);
    // The exported calendar must be private to the user, like the reminders.
    EXPECT_EQ(estado.st_mode & 0777, 0600u);
    // "-" sends the calendar to standard output instead of a file.
    const TSalida salida = Ejecutar({QStringLiteral("--export"), QStringLiteral("-")});
    EXPECT_TRUE(salida.psSalida.startsWith(QLatin1String("BEGIN:VCALENDAR\r\n")));
    EXPECT_EQ(salida.psSalida.count(QLatin1String("BEGIN:VEVENT")), 3);

    // Another computer.
    const QString otros = Carpeta_De_Prueba() + QStringLiteral("/otro");
    const QString otraCarpeta = otros + QStringLiteral("/Nerla Organizer/System/");
    // Entorno(otros) moves XDG_DATA_HOME, so the import lands under otros as it would on another
    // computer.
    const TSalida importado = Ejecutar({QStringLiteral("--import"), calendario}, Entorno(otros));
    ASSERT_EQ(importado.piEstado, 0) << importado.psErrores.toStdString();
    const QStringList hechos = Reminders(otraCarpeta);
    ASSERT_EQ(hechos.size(), 3);
    // The import prints one line per reminder it made.
    EXPECT_EQ(importado.psSalida.count(u'\n'), 3);
    QStringList esperadas;
    for (const QString& nombre : Reminders())
        esperadas << Lineas_Sin_Creacion(psCarpeta + nombre).join(u'|');
    QStringList leidas;
    for (const QString& nombre : hechos) {
        EXPECT_TRUE(nombre.startsWith(QLatin1String("data-ical-"))) << nombre.toStdString();
        ASSERT_EQ(::stat(QFile::encodeName(otraCarpeta + nombre).constData(), &estado), 0);
        EXPECT_EQ(estado.st_mode & 0777, 0600u);
        leidas << Lineas_Sin_Creacion(otraCarpeta + nombre).join(u'|');
    }
    // The imported files are named data-ical-* and the originals data4607-*, so both sides are
    // sorted by content before comparing.
    esperadas.sort();
    leidas.sort();
    EXPECT_EQ(leidas, esperadas);

    // Again there, and back into the folder it came from: nothing new in either.
    const TSalida otraVez = Ejecutar({QStringLiteral("--import"), calendario}, Entorno(otros));
    // Status 1 marks components that were not imported, here all three, with nothing on standard
    // output.
    EXPECT_EQ(otraVez.piEstado, 1);
    EXPECT_EQ(otraVez.psSalida, QString());
    EXPECT_EQ(otraVez.psErrores.count(QLatin1String("it is already among the reminders")), 3)
        << otraVez.psErrores.toStdString();
    EXPECT_EQ(Reminders(otraCarpeta).size(), 3);
    // The original folder too recognises the exported records as ones it already has.
    const TSalida propio = Ejecutar({QStringLiteral("--import"), calendario});
    EXPECT_EQ(propio.piEstado, 1);
    EXPECT_EQ(propio.psErrores.count(QLatin1String("it is already among the reminders")), 3)
        << propio.psErrores.toStdString();
    EXPECT_EQ(Reminders().size(), 3);
}

TEST_F(CalendarioProceso, ImportarAvisaAlOrganizerQueEsteCorriendo) {
    // A listener on the session bus receives what a running Organizer would be sent; waiting until
    // it listens keeps the notice from going out before anyone hears it.
    auto oyente = Crear_Mensajes_Sistema();
    ASSERT_TRUE(oyente->Conectado());
    ASSERT_TRUE(Esperar_Que_Escuche(*oyente));
    QSignalSpy leer(oyente.get(), &TMensajesSistema::NerlaOrganizerReadFiles);
    const TSalida s =
        Ejecutar({QStringLiteral("--import"), Escribir(QStringLiteral("uno.ics"), Calendario(Valido(1)))});
    ASSERT_EQ(s.piEstado, 0) << s.psErrores.toStdString();
    // Output is the new file's full path, a tab, and the event's summary.
    EXPECT_EQ(s.psSalida, psCarpeta + Reminders().value(0) + QStringLiteral("\tValid 1\n"));
    // The notice arrives asynchronously, so it is waited for up to 10 seconds instead of checked
    // at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return leer.count() == 1; }, 10000));
}

TEST_F(CalendarioProceso, DosImportacionesALaVezHacenCadaRecordatorioUnaVez) {
    QByteArray componentes;
    for (int i = 0; i < 60; ++i)
        componentes += Valido(i);
    const QString calendario = Escribir(QStringLiteral("sesenta.ics"), Calendario(componentes));
    QProcess a;
    QProcess b;
    // Both are started before either is waited on, so their imports overlap.
    for (QProcess* p : {&a, &b}) {
        p->setProcessEnvironment(Entorno());
        p->start(Organizer(), {QStringLiteral("--import"), calendario});
    }
    ASSERT_TRUE(a.waitForFinished(100000));
    ASSERT_TRUE(b.waitForFinished(100000));
    EXPECT_EQ(Reminders().size(), 60);
    // Each output line is one reminder made, so 60 in all means no event was written by both
    // processes.
    const int hechos = int(a.readAllStandardOutput().count('\n') + b.readAllStandardOutput().count('\n'));
    EXPECT_EQ(hechos, 60) << "each made by one of them";
}

// A calendar that cannot be read at all: refused with status 2 and nothing written.
struct TFilaIlegible {
    const char* psNombre;
    // Builds the input inside the work folder and returns the path handed to --import.
    std::function<QString(const QString& rsTrabajo)> pCrear;
    // A piece of text that must appear on standard error.
    const char* psError;
};
// Lets gtest print a row by its name instead of dumping its bytes.
void PrintTo(const TFilaIlegible& rFila, std::ostream* fSalida) {
    *fSalida << rFila.psNombre;
}

class CalendarioIlegible : public CalendarioProceso, public ::testing::WithParamInterface<TFilaIlegible> {};

TEST_P(CalendarioIlegible, NadaSeEscribe) {
    const TSalida s = Ejecutar({QStringLiteral("--import"), GetParam().pCrear(psTrabajo)});
    // Status 2 is the whole file refused, unlike status 1 for single components.
    EXPECT_EQ(s.piEstado, 2);
    EXPECT_TRUE(s.psErrores.contains(QString::fromUtf8(GetParam().psError))) << s.psErrores.toStdString();
    EXPECT_EQ(s.psSalida, QString());
    EXPECT_TRUE(Reminders().isEmpty());
}

// Unlike Escribir, takes a full path and does not check that the file opened.
QString Crear(const QString& rsRuta, const QByteArray& rTexto) {
    QFile archivo(rsRuta);
    archivo.open(QIODevice::WriteOnly);
    archivo.write(rTexto);
    return rsRuta;
}

const TFilaIlegible FilasIlegibles[] = {
    {"De100MB",
     [](const QString& rsTrabajo) {
         // Sparse: it takes no disk, and is refused before a byte is read.
         const QString ruta = Crear(rsTrabajo + QStringLiteral("grande.ics"), Calendario(Valido(1)));
         // truncate extends the file to 100 MiB, above the 16 MiB limit the expected message
         // names.
         EXPECT_EQ(::truncate(QFile::encodeName(ruta).constData(), 100 * 1024 * 1024), 0);
         return ruta;
     },
     "larger than 16 MiB"},
    {"UnaFifo",
     [](const QString& rsTrabajo) {
         const QString ruta = rsTrabajo + QStringLiteral("fifo.ics");
         // No writer ever opens it, so a program that read it would wait; the expected message
         // names it as a FIFO instead.
         EXPECT_EQ(::mkfifo(QFile::encodeName(ruta).constData(), 0600), 0);
         return ruta;
     },
     "FIFO"},
    {"UnaCarpeta", [](const QString& rsTrabajo) { return rsTrabajo; }, "not a file"},
    {"NoExiste", [](const QString& rsTrabajo) { return rsTrabajo + QStringLiteral("nada.ics"); }, "does not exist"},
    {"NoEsCalendario",
     [](const QString& rsTrabajo) {
         // The explicit length of 16 keeps the embedded zero bytes, which a plain C string would
         // cut off.
         return Crear(rsTrabajo + QStringLiteral("foto.ics"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
     },
     "not an iCalendar file"},
};

// Test names come from psNombre, so a failure names the kind of file.
INSTANTIATE_TEST_SUITE_P(Archivos, CalendarioIlegible, ::testing::ValuesIn(FilasIlegibles),
                         [](const auto& rFila) { return std::string(rFila.param.psNombre); });

// A calendar with one component made to hurt after valid ones (an unfinished one takes in all
// that follows): the valid ones are imported, the
// hostile one is reported with its reason, and the program neither hangs nor crashes.
struct TFilaHostil {
    const char* psNombre;
    // Builds one raw component, not always a complete one, placed after two valid events.
    std::function<QByteArray()> pComponente;
    // A piece of text that must appear on standard error with the "not imported" report.
    const char* psRazon;
};
void PrintTo(const TFilaHostil& rFila, std::ostream* fSalida) {
    *fSalida << rFila.psNombre;
}

class CalendarioHostil : public CalendarioProceso, public ::testing::WithParamInterface<TFilaHostil> {};

TEST_P(CalendarioHostil, LoValidoEntraYLoDemasSeDice) {
    const QString calendario =
        Escribir(QStringLiteral("hostil.ics"), Calendario(Valido(1) + Valido(2) + GetParam().pComponente()));
    const TSalida s = Ejecutar({QStringLiteral("--import"), calendario});
    // Status 1: two valid events imported, the third refused.
    EXPECT_EQ(s.piEstado, 1) << s.psErrores.toStdString();
    EXPECT_EQ(Reminders().size(), 2);
    // left(2000) keeps the failure message short when standard error repeats a 10 MB line.
    EXPECT_EQ(s.psErrores.count(QLatin1String("not imported")), 1) << s.psErrores.left(2000).toStdString();
    EXPECT_TRUE(s.psErrores.contains(QString::fromUtf8(GetParam().psRazon))) << s.psErrores.left(2000).toStdString();
}

const TFilaHostil FilasHostiles[] = {
    {"UnaLineaDe10MB",
     [] { return Evento("larga", "DTSTART:20260601T100000\r\nSUMMARY:" + QByteArray(10 * 1000 * 1000, 'a') + "\r\n"); },
     "longer than 1000000 characters"},
    {"PlegadoRoto",
     [] { return Evento("plegado", "DTSTART:20260601T100000\r\nRRULE:FREQ=WEEKLY;\r\nBYDAY=MO\r\nSUMMARY:x\r\n"); },
     "cannot be read"},
    {"UtfInvalido", [] { return Evento("utf", "DTSTART:20260601T100000\r\nSUMMARY:caf\xc3\x28 \xff\xfe\r\n"); },
     "not valid UTF-8"},
    {"HastaAntesDelInicio",
     [] { return Evento("hasta", "DTSTART:20260601T100000\r\nRRULE:FREQ=DAILY;UNTIL=20250101T000000Z\r\n"); },
     "ends before it starts"},
    {"ZonaSinDefinir", [] { return Evento("zona", "DTSTART;TZID=Mars/Olympus:20260601T100000\r\n"); },
     "\"Mars/Olympus\" is not defined"},
    {"Anio9999", [] { return Evento("9999", "DTSTART:99991231T235959\r\n"); }, "2173"},
    {"Antes1927", [] { return Evento("1926", "DTSTART:19260101T100000\r\nRRULE:FREQ=DAILY\r\n"); }, "1927"},
    {"SinFinal", [] { return QByteArray("BEGIN:VEVENT\r\nUID:x\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\n"); },
     "a component"},
    {"MilLineasDeMas",
     [] {
         // 20,000 padding lines, twice the 10,000-line limit the message names.
         QByteArray lineas = "DTSTART:20260601T100000\r\n";
         for (int i = 0; i < 20000; ++i)
             lineas += "X-RELLENO:" + QByteArray::number(i) + "\r\n";
         return Evento("relleno", lineas);
     },
     "more than 10000 lines"},
};

INSTANTIATE_TEST_SUITE_P(Componentes, CalendarioHostil, ::testing::ValuesIn(FilasHostiles),
                         [](const auto& rFila) { return std::string(rFila.param.psNombre); });

// 100,000 events against a limit of 1,000 per import: 1,000 are made and 99,000 are reported.
TEST_F(CalendarioProceso, CienMilComponentesHacenElMaximoYDicenElResto) {
    QByteArray componentes;
    for (int i = 0; i < 100000; ++i)
        componentes += Evento("e" + QByteArray::number(i),
                              "SUMMARY:Event " + QByteArray::number(i) +
                                  "\r\nDTSTART:20270101T090000Z\r\nDESCRIPTION:" + QByteArray(40, 'd') + "\r\n");
    const QByteArray texto = Calendario(componentes);
    // Kept under 16 MiB, so the file is refused by count and not by size.
    ASSERT_LT(texto.size(), 16 * 1024 * 1024);
    const TSalida s = Ejecutar({QStringLiteral("--import"), Escribir(QStringLiteral("cien-mil.ics"), texto)});
    EXPECT_EQ(s.piEstado, 1);
    EXPECT_EQ(Reminders().size(), 1000);
    EXPECT_EQ(s.psSalida.count(u'\n'), 1000);
    // 100,000 - 1,000 = 99,000, one message for each event left out.
    EXPECT_EQ(s.psErrores.count(QLatin1String("more than 1000 reminders in one import")), 99000);
#if !defined(__SANITIZE_ADDRESS__)
    // The calendar is read one component at a time: libical's whole tree of it alone takes about
    // 200 MB, the whole import about 90.
    rusage uso{};
    // RUSAGE_CHILDREN reports the largest resident size of any child waited for by this test
    // process so far, in kilobytes on Linux, so earlier runs in the same process count too.
    ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &uso), 0);
    // 150 × 1024 kB is 150 MiB: above the roughly 90 MB a one-at-a-time import needs, below the
    // roughly 200 MB a whole tree would take.
    EXPECT_LT(uso.ru_maxrss, 150 * 1024) << "kB";
#endif
}

} // namespace

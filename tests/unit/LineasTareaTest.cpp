/*
 * Checks how task records become lines of text and back. The cases cover splitting text into
 * lines, looking up key=value lines by case-folded name, joining numbered lines such as Mensaje1
 * to Mensaje500, setting a key in place, and the order in which each task type's keys are written.
 * Lookups go through TValoresTarea, which is built from a list of lines or fed one line at a time,
 * and every lookup must give the first line of a name. The date cases write a valid record with
 * one field changed through the real writer and read it back with Leer_Tarea, or expect the writer
 * to throw and leave no file.
 */
#include "common/LineasTarea.h"
#include "TareaValida.h"
#include "common/ArchivoTarea.h"
#include "common/CargarTareas.h"
#include "common/FechaOle.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

TEST(TaskLines, SplitsAtEveryKindOfLineBreak) {
    // CR LF counts as one break, while a lone CR and a lone LF each count as one, and a break at
    // the end opens no further line.
    EXPECT_THAT(Partir_Lineas(QStringLiteral("a\r\nb\rc\nd\r\n")), ElementsAre("a", "b", "c", "d"));
    // Two breaks in a row leave an empty line between them, and an empty string gives no lines at
    // all.
    EXPECT_THAT(Partir_Lineas(QStringLiteral("a\n\nb")), ElementsAre("a", "", "b"));
    EXPECT_THAT(Partir_Lineas(QString()), ElementsAre());
}

TEST(TaskLines, LooksValuesUpByNameFirstLineWinsTrimmed) {
    // Names match without regard to case, and everything after the first '=' belongs to the value.
    // A value is trimmed of spaces, tabs and control characters such as \x01, but not of a
    // no-break space.
    const TValoresTarea v({
        QStringLiteral("SnoozeTime=5"), QStringLiteral("SNOOZETIME=10"), QStringLiteral("tareatipo= \t3\x01 "),
        QStringLiteral("sin signo igual"), QStringLiteral("PathSonido=/a=b/c.mp3"), QStringLiteral("SnoozeRun=  "),
        QStringLiteral("SnoozeRun=12345"),
        QStringLiteral("TaskName1=\u00A0Nombre"), // a no-break space is text, not a space
    });
    EXPECT_EQ(v.Valor(QStringLiteral("SnoozeTime")), QStringLiteral("5"));
    EXPECT_EQ(v.Valor(QStringLiteral("TareaTipo")), QStringLiteral("3"));
    EXPECT_EQ(v.Valor(QStringLiteral("PathSonido")), QStringLiteral("/a=b/c.mp3"));
    EXPECT_EQ(v.Valor(QStringLiteral("SnoozeRun")), QString()); // the first one is empty: absent
    // A line with no '=' defines no name, so looking up its whole text gives nothing.
    EXPECT_EQ(v.Valor(QStringLiteral("sin signo igual")), QString());
    EXPECT_EQ(v.Valor(QStringLiteral("Lenguaje")), QString());
    EXPECT_EQ(v.Valor(QStringLiteral("TaskName1")), QStringLiteral("\u00A0Nombre"));
}

// A file of many names (more than a task has) is looked up the same way, lines added one by one.
TEST(TaskLines, ManyNamesFirstLineWinsAddedOneByOne) {
    TValoresTarea v;
    // The second round writes the same 300 names in upper case with values ending in 1, so any
    // value ending in 1 read back would mean a later line won.
    for (int vuelta = 0; vuelta < 2; ++vuelta)
        for (int i = 1; i <= 300; ++i)
            v.Agregar_Linea((vuelta == 0 ? QStringLiteral("Mensaje") : QStringLiteral("MENSAJE")) + QString::number(i) +
                            QLatin1Char('=') + QString::number(i * 10 + vuelta));
    // A line with no '=' among many others is ignored and does not disturb the lookup.
    v.Agregar_Linea(QStringLiteral("Sin signo igual"));
    EXPECT_EQ(v.Valor(QStringLiteral("mensaje1")), QStringLiteral("10"));
    EXPECT_EQ(v.Valor(QStringLiteral("Mensaje300")), QStringLiteral("3000"));
    EXPECT_EQ(v.Valor(QStringLiteral("Mensaje301")), QString());
    QStringList esperadas;
    for (int i = 1; i <= 300; ++i)
        esperadas << QString::number(i * 10);
    // Only the first-round values come back, one per number from 1 to 300, in number order and
    // joined by CR LF.
    EXPECT_EQ(v.Lineas_Numeradas(QStringLiteral("Mensaje"), 500), esperadas.join(QStringLiteral("\r\n")));
}

// Up to the size where names are searched in line order: every repeated name, told apart from
// the others only by its text, still keeps its first value.
TEST(TaskLines, FewNamesEachRepeatedKeepTheFirstValue) {
    TValoresTarea v;
    for (int vuelta = 0; vuelta < 2; ++vuelta)
        for (int i = 1; i <= 60; ++i)
            v.Agregar_Linea(QStringLiteral("Clave%1=%2").arg(vuelta == 0 ? i : 61 - i).arg(vuelta));
    for (int i = 1; i <= 60; ++i)
        EXPECT_EQ(v.Valor(QStringLiteral("clave%1").arg(i)), QStringLiteral("0")) << i;
}

// A reader that keeps its place between searches finds every key whatever order it asks in:
// the next one, one skipped, one before the last found, the same twice, one that is absent,
// another letter case, a name outside ASCII, and a place past the end.
TEST(TaskLines, FindsEveryKeyFromThePlaceOfTheLastOneFound) {
    const TValoresTarea v({QStringLiteral("Alfa=1"), QStringLiteral("Beta=2"), QStringLiteral("\u00D1and\u00FA=3"),
                           QStringLiteral("Delta=4"), QStringLiteral("Eco=5")});
    const std::pair<QString, QString> pedidos[] = {
        {QStringLiteral("Beta"), QStringLiteral("2")},
        {QStringLiteral("Delta"), QStringLiteral("4")},
        {QStringLiteral("Eco"), QStringLiteral("5")},
        {QStringLiteral("Alfa"), QStringLiteral("1")},
        {QStringLiteral("Eco"), QStringLiteral("5")},
        {QStringLiteral("Eco"), QStringLiteral("5")},
        {QStringLiteral("Zulu"), QString()},
        {QStringLiteral("BETA"), QStringLiteral("2")},
        {QStringLiteral("\u00F1AND\u00DA"), QStringLiteral("3")},
        {QStringLiteral("alfa"), QStringLiteral("1")},
    };
    qsizetype desde = 0;
    for (const auto& [llave, valor] : pedidos) {
        // Each key is looked up both as Latin-1 and as a QString with the same desde, which Vista
        // may move to where it found the key. The next search starts from there and must still
        // find keys before that place or report absence.
        EXPECT_EQ(v.Vista(QLatin1String(llave.toLatin1()), desde), valor) << llave.toStdString();
        EXPECT_EQ(v.Vista(llave, desde), valor) << llave.toStdString();
    }
    desde = 99;
    // A starting place past the five lines must not keep the key from being found.
    EXPECT_EQ(v.Vista(QLatin1String("delta"), desde), QStringLiteral("4"));
}

// Names outside ASCII are matched by full case folding, as every other name.
TEST(TaskLines, FoldsNamesOutsideAscii) {
    const TValoresTarea v(
        {QStringLiteral("Men\u017Faje1=larga"), QStringLiteral("ÑANDÚ=2"), QStringLiteral("KELVIN=3")});
    EXPECT_EQ(v.Valor(QStringLiteral("Mensaje1")), QStringLiteral("larga"));
    EXPECT_EQ(v.Valor(QStringLiteral("ñandú")), QStringLiteral("2"));
    EXPECT_EQ(v.Valor(QStringLiteral("\u212Aelvin")), QStringLiteral("3")); // the Kelvin sign folds to k
    // The folded name also counts as the first numbered message line.
    EXPECT_EQ(v.Lineas_Numeradas(QStringLiteral("MENSAJE"), 500), QStringLiteral("larga"));
}

TEST(TaskLines, JoinsNumberedLinesInNumberOrder) {
    const TValoresTarea v({
        QStringLiteral("Mensaje3=tercera"),
        QStringLiteral("Mensaje1=  primera "),
        QStringLiteral("mensaje2=   "),
        QStringLiteral("Mensaje01=cero uno"),
        QStringLiteral("Mensaje501=fuera"),
        QStringLiteral("Mensaje500=ultima"),
        QStringLiteral("Mensaje1=repetida"),
        QStringLiteral("Summary51=fuera"),
        QStringLiteral("Summary50=resumen"),
    });
    // Only numbers from 1 to the limit count, so Mensaje501 and Summary51 are out, and Mensaje01
    // is not number 1. The blank Mensaje2 is left out, the repeated Mensaje1 keeps its first value
    // trimmed to "primera", and lines are joined in number order whatever their order in the file.
    EXPECT_EQ(v.Lineas_Numeradas(QStringLiteral("Mensaje"), 500), QStringLiteral("primera\r\ntercera\r\nultima"));
    EXPECT_EQ(v.Lineas_Numeradas(QStringLiteral("Summary"), 50), QStringLiteral("resumen"));
}

TEST(TaskLines, SetsTheFirstLineOfAKeyOrAppends) {
    QStringList lineas{QStringLiteral("A=1"), QStringLiteral("snoozetime=5"), QStringLiteral("SnoozeTime=6")};
    // The return is the index of the changed line, the first whose name matches ignoring case:
    // here "snoozetime" at 1, which keeps its own spelling. The later SnoozeTime=6 stays as it
    // was.
    EXPECT_EQ(Fijar_Valor_De_Llave(lineas, QStringLiteral("SnoozeTime"), QStringLiteral("10")), 1);
    // A name not present is appended at the end, and its new index, 3, is returned.
    EXPECT_EQ(Fijar_Valor_De_Llave(lineas, QStringLiteral("SnoozeRun"), QStringLiteral("0")), 3);
    EXPECT_THAT(lineas, ElementsAre("A=1", "snoozetime=10", "SnoozeTime=6", "SnoozeRun=0"));
}

namespace {

// A valid record of one type whose message and summary have blank lines and edge spaces, with
// sound on or off, so the writer's handling of both shows in the lines.
TTipoTarea Tarea(int riTipo, bool rbSonido) {
    TTipoTarea t = Tarea_Valida(riTipo);
    t.tsMensaje = QStringLiteral("  uno\r\n\r\n   \r\ndos");
    t.tsSummary = QStringLiteral("  Diario \r\n\r\nhasta siempre");
    t.tiTocarSonido = rbSonido ? 1 : 0;
    return t;
}

// Keeps only the part of each line before its first '='.
QStringList Nombres(const QStringList& rLineas) {
    QStringList nombres;
    for (const QString& linea : rLineas)
        nombres << linea.section(QLatin1Char('='), 0, 0);
    return nombres;
}

} // namespace

TEST(TaskLines, WritesTheKeysOfEachTypeInTheWritersOrder) {
    const QStringList cabeza{"TaskName1", "Mensaje1", "Mensaje2", "Summary1", "Summary2", "Lenguaje", "Chimora"};
    const QStringList sonido{"TocarSonido", "UsarSonidoDefault", "SonidoElegido", "PathSonido", "RepetirSonido"};
    const QStringList cola{"FechaCreacion", "SnoozeTime", "SnoozeRun", "LastRunTime"};
    const QStringList hasta{"SiempreHasta", "FechaFin"};
    // Indexed by task type from 1 to 7, so entry 0 only fills the place; type 5 writes no keys of
    // its own between TareaTipo and the tail.
    const QStringList porTipo[] = {
        {},
        {"FechaInicio", "AutoDelete"},
        QStringList{"FechaInicio"} + hasta,
        QStringList{"FechaInicio", "DiasSemana"} + hasta,
        {"FechaInicio", "Meses", "Dias"},
        {},
        QStringList{"FechaInicio", "RangoHoras", "RangoHoraInicio", "RangoHoraFin", "RangoCadaHora", "HorasLista",
                    "DiasSemana"} +
            hasta,
        QStringList{"FechaInicio"} + hasta,
    };
    for (int tipo = 1; tipo <= 7; ++tipo) {
        const QStringList esperado = cabeza + sonido + QStringList{"TareaTipo"} + porTipo[tipo] + cola;
        // With sound on, all five sound keys are written, SonidoElegido included.
        EXPECT_THAT(Nombres(Lineas_De_Tarea(Tarea(tipo, true))), ElementsAreArray(esperado)) << "type " << tipo;
    }

    // Type 5 with sound off. The expected lines show SonidoElegido left out and the message's
    // blank and space-only lines dropped, while its first line keeps its leading spaces and the
    // summary's lines are trimmed.
    const QStringList lineas = Lineas_De_Tarea(Tarea(5, false));
    EXPECT_THAT(lineas.mid(0, 13),
                ElementsAre("TaskName1=Pagar la luz", "Mensaje1=  uno", "Mensaje2=dos", "Summary1=Diario",
                            "Summary2=hasta siempre", "Lenguaje=1", "Chimora=2", "TocarSonido=0", "UsarSonidoDefault=1",
                            "PathSonido=0", "RepetirSonido=0", "TareaTipo=5", "FechaCreacion=4050025"));
    // With no keys of its own for type 5, the tail follows right after FechaCreacion.
    EXPECT_THAT(lineas.mid(13), ElementsAre("SnoozeTime=15", "SnoozeRun=405446", "LastRunTime=40543375"));
}

namespace {

// A date-time put into one field of a valid record of one type, written by the real writer.
struct TCasoFecha {
    const char* psNombre;
    int piTipo;
    // Pointer to the double member to set, so one table covers any date field of the record.
    double TTipoTarea::*pCampo;
    double pdFecha;
    bool pbCabe; // false: refused, nothing written
};

void PrintTo(const TCasoFecha& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.psNombre;
}

// The accepted range runs from the start of May 18, 1927 to the last second of Oct 13, 2173. One
// second beyond either end is refused, and a zero date is written as it stands.
const TCasoFecha kCasosFecha[] = {
    {"FirstDay", TipoUnaVez, &TTipoTarea::tdFechaInicio, FechaOle::Desde(1927, 5, 18), true},
    {"OneSecondBefore", TipoUnaVez, &TTipoTarea::tdFechaInicio, FechaOle::Desde(1927, 5, 17, 23, 59, 59), false},
    {"LastSecond", TipoDiaria, &TTipoTarea::tdFechaFin, FechaOle::Desde(2173, 10, 13, 23, 59, 59), true},
    {"OneSecondAfter", TipoDiaria, &TTipoTarea::tdFechaFin, FechaOle::Desde(2173, 10, 14), false},
    {"Year2200", TipoUnaVez, &TTipoTarea::tdFechaInicio, FechaOle::Desde(2200, 1, 1, 12, 0), false},
    {"Year2200_Creation", TipoAlIniciar, &TTipoTarea::tdFechaCreacion, FechaOle::Desde(2200, 1, 1), false},
    // Fifteen digits round it up to a six-digit whole part.
    {"RoundsToDay100000", TipoHoras, &TTipoTarea::tdSnoozeRun, 99999.99999999999, false},
    {"NoDate", TipoSemanal, &TTipoTarea::tdLastRunTime, 0, true},
};

class TaskLineDates : public ::testing::TestWithParam<TCasoFecha> {
protected:
    // A fresh temporary folder for each case, removed with the fixture, so no case sees another's
    // file.
    QTemporaryDir pCarpeta;
};

TEST_P(TaskLineDates, TheWriterRefusesWhatTheLoaderCouldNotReadBack) {
    const TCasoFecha& caso = GetParam();
    TTipoTarea tarea = Tarea_Valida(caso.piTipo);
    tarea.*caso.pCampo = caso.pdFecha;
    const QString archivo = pCarpeta.filePath(QStringLiteral("data1-1.od"));
    // A refused date must throw before anything reaches the disk, so the file must not exist
    // afterwards.
    if (!caso.pbCabe) {
        EXPECT_THROW(Grabar_Archivo_Tarea(archivo, tarea), EFechaFueraDeRango);
        EXPECT_FALSE(QFileInfo::exists(archivo));
        return;
    }
    Grabar_Archivo_Tarea(archivo, tarea);
    TTipoTarea leida;
    ASSERT_EQ(Leer_Tarea(archivo, leida), 0);
    // Compared as local date-times rather than as doubles, so the round trip only has to keep the
    // same date and time.
    EXPECT_EQ(FechaOle::FechaHoraLocal(leida.*caso.pCampo), FechaOle::FechaHoraLocal(caso.pdFecha));
}

INSTANTIATE_TEST_SUITE_P(Dates, TaskLineDates, ::testing::ValuesIn(kCasosFecha),
                         [](const auto& rInfo) { return std::string(rInfo.param.psNombre); });

TEST(TaskLines, ARefusedDateIsNamedWithTheRangeInTheRecordsLanguage) {
    TTipoTarea tarea = Tarea_Valida(TipoUnaVez);
    tarea.tdFechaInicio = FechaOle::Desde(2200, 1, 1, 12, 0);
    // Language 0 gives the English text and 1 the Spanish one, each with the refused value and
    // both ends of the range in that language's date format.
    for (const auto& [lenguaje, texto] :
         {std::pair{0, "The date Jan 1, 2200 12:00:00 PM cannot be saved in a reminder: dates go from May 18, 1927 to "
                       "Oct 13, 2173"},
          std::pair{1, "La fecha 1/Ene/2200 12:00:00 PM no se puede guardar en un recordatorio: las fechas van del "
                       "18/May/1927 al 13/Oct/2173"}}) {
        tarea.tiLenguaje = lenguaje;
        try {
            // Building the lines alone already refuses the date, before any file is involved.
            Lineas_De_Tarea(tarea);
            ADD_FAILURE() << "not refused";
        } catch (const EFechaFueraDeRango& e) {
            EXPECT_EQ(e.Texto(), QString::fromUtf8(texto));
            // what() must carry the same text as Texto(), read back as UTF-8.
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(texto));
        }
    }
}

} // namespace

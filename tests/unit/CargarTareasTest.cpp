/*
 * Tests the reading of task files with Leer_Tarea and the listing of them with Get_Files, each
 * test in a fresh temporary folder. For reading, a valid task of a type 1 to 7 is turned into
 * lines by Lineas_De_Tarea. Lineas may then set or drop keys in those lines. The lines are written
 * with Grabar_Lineas_Archivo_Tarea and read back, and the test checks the fields or the returned
 * code. For listing, the tests create regular files, folders, fifos and symbolic links, then check
 * which paths Get_Files returns, in what order, and which names come back as bytes.
 */
#include "common/CargarTareas.h"
#include "CarpetaTemporal.h"
#include "TareaValida.h"
#include "common/ArchivoTarea.h"
#include "common/LineasTarea.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using ::testing::ElementsAre;

namespace {

class LoadTasks : public CarpetaTemporal {
protected:
    // Returns Leer_Tarea's code, 0 when the task is accepted. Every call rewrites the same
    // data1.od, so one test can run many cases without old files piling up.
    int Leer(const QStringList& rLineas, TTipoTarea& fTarea) {
        const QString ruta = Ruta(QStringLiteral("data1.od"));
        Grabar_Lineas_Archivo_Tarea(ruta, rLineas);
        return Leer_Tarea(ruta, fTarea);
    }
};

// Compares every field that a written-then-read task must keep. The path tsFile is checked by the
// caller, because the valid task does not know where it was written.
void Esperar_Igual(const TTipoTarea& a, const TTipoTarea& b) {
    EXPECT_EQ(a.tsTaskName, b.tsTaskName);
    EXPECT_EQ(a.tsMensaje, b.tsMensaje);
    EXPECT_EQ(a.tsSummary, b.tsSummary);
    EXPECT_EQ(a.tiLenguaje, b.tiLenguaje);
    EXPECT_EQ(a.tiChimora, b.tiChimora);
    EXPECT_EQ(a.tiTocarSonido, b.tiTocarSonido);
    EXPECT_EQ(a.tiUsarSonidoDefault, b.tiUsarSonidoDefault);
    EXPECT_EQ(a.tsSonidoElegido, b.tsSonidoElegido);
    EXPECT_EQ(a.tsPathDelSonido, b.tsPathDelSonido);
    EXPECT_EQ(a.tiRepetirSonido, b.tiRepetirSonido);
    EXPECT_EQ(a.tiTareaTipo, b.tiTareaTipo);
    EXPECT_DOUBLE_EQ(a.tdFechaInicio, b.tdFechaInicio);
    EXPECT_EQ(a.tiSiempreRepetirHasta, b.tiSiempreRepetirHasta);
    EXPECT_DOUBLE_EQ(a.tdFechaFin, b.tdFechaFin);
    EXPECT_EQ(a.tsDiasSemana, b.tsDiasSemana);
    EXPECT_EQ(a.tsMeses, b.tsMeses);
    EXPECT_EQ(a.tsDias, b.tsDias);
    EXPECT_EQ(a.tiRangoHoras, b.tiRangoHoras);
    EXPECT_EQ(a.tsRangoHoraInicio, b.tsRangoHoraInicio);
    EXPECT_EQ(a.tsRangoHoraFin, b.tsRangoHoraFin);
    EXPECT_EQ(a.tiRangoCadaHora, b.tiRangoCadaHora);
    EXPECT_EQ(a.tsHorasLista, b.tsHorasLista);
    EXPECT_DOUBLE_EQ(a.tdFechaCreacion, b.tdFechaCreacion);
    EXPECT_EQ(a.tiSnoozeTime, b.tiSnoozeTime);
    EXPECT_DOUBLE_EQ(a.tdSnoozeRun, b.tdSnoozeRun);
    EXPECT_EQ(a.tiAutoDelete, b.tiAutoDelete);
    EXPECT_DOUBLE_EQ(a.tdLastRunTime, b.tdLastRunTime);
    // Only the second argument, the task read from the file, is checked here: it must come back
    // with tdNextRunTime at 0.
    EXPECT_EQ(b.tdNextRunTime, 0.0);
}

// The lines of a valid task of riTipo, with keys set (or removed, for std::nullopt).
using TCambios = std::vector<std::pair<const char*, std::optional<const char*>>>;
// Changes apply in order. A removal drops every line whose key matches case-insensitively, so
// {"Chimora", nullopt} takes out both "Chimora=1" and any "chimora=..." line.
QStringList Lineas(int riTipo, const TCambios& rCambios) {
    QStringList lineas = Lineas_De_Tarea(Tarea_Valida(riTipo));
    for (const auto& [llave, valor] : rCambios) {
        const QString nombre = QString::fromLatin1(llave);
        if (valor)
            Fijar_Valor_De_Llave(lineas, nombre, QString::fromUtf8(*valor));
        else
            lineas.removeIf(
                [&](const QString& l) { return l.startsWith(nombre + QLatin1Char('='), Qt::CaseInsensitive); });
    }
    return lineas;
}

} // namespace

TEST_F(LoadTasks, ReadsBackWhatTheWriterWrote) {
    // SCOPED_TRACE names the type in any failure. The ASSERT on the code stops the whole test at
    // the first type that does not read.
    for (int tipo = 1; tipo <= 7; ++tipo) {
        SCOPED_TRACE(tipo);
        TTipoTarea leida;
        ASSERT_EQ(Leer(Lineas_De_Tarea(Tarea_Valida(tipo)), leida), 0);
        // The reader records the path it read from in tsFile.
        EXPECT_EQ(leida.tsFile, Ruta(QStringLiteral("data1.od")));
        Esperar_Igual(Tarea_Valida(tipo), leida);
    }
}

// Each row damages one or two keys of a valid task and gives the code Leer_Tarea must return. A
// missing and a malformed value may share a code (Lenguaje gives 1 for both) or have codes of
// their own (Chimora gives 2 and 3).
TEST_F(LoadTasks, RejectsEachBadValueWithItsCode) {
    struct Caso {
        int tipo;
        TCambios cambios;
        int codigo;
    };
    // Gives missing keys a name so that the table's rows read as key and value.
    const std::nullopt_t falta = std::nullopt;
    const Caso casos[] = {
        {5, {{"Lenguaje", "es"}}, 1},
        {5, {{"Lenguaje", falta}}, 1},
        {5, {{"Chimora", "0"}}, 2},
        {5, {{"Chimora", falta}}, 3},
        {5, {{"TocarSonido", "2"}}, 4},
        {5, {{"TocarSonido", "sí"}}, 5},
        {5, {{"UsarSonidoDefault", "0"}}, 6},
        {5, {{"UsarSonidoDefault", falta}}, 7},
        {5, {{"RepetirSonido", "-1"}}, 8},
        {5, {{"RepetirSonido", "1.0"}}, 9},
        {5, {{"TareaTipo", "8"}}, 26},
        {5, {{"TareaTipo", "x"}}, 27},
        {5, {{"TareaTipo", falta}}, 27},
        {1, {{"FechaInicio", "abc"}}, 10},
        {2, {{"FechaInicio", falta}}, 11},
        {2, {{"SiempreHasta", "2"}}, 12},
        {2, {{"SiempreHasta", "  "}}, 13},
        {2, {{"FechaFin", "-1"}}, 14},
        {3, {{"FechaInicio", "x"}}, 15},
        {3, {{"DiasSemana", falta}}, 16},
        {3, {{"DiasSemana", "1,3"}}, 17},
        {3, {{"DiasSemana", "8"}}, 17},
        {3, {{"SiempreHasta", "2"}}, 18},
        {3, {{"SiempreHasta", "x"}}, 19},
        {3, {{"FechaFin", falta}}, 20},
        {4, {{"FechaInicio", falta}}, 21},
        {4, {{"Meses", falta}}, 22},
        {4, {{"Meses", "1;2"}}, 23},
        {4, {{"Dias", falta}}, 24},
        {4, {{"Dias", ",1a,"}}, 25},
        {6, {{"FechaInicio", falta}}, 34},
        {6, {{"RangoHoras", "3"}}, 35},
        {6, {{"RangoHoras", falta}}, 36},
        {6, {{"RangoHoraInicio", falta}}, 37},
        {6, {{"RangoHoraInicio", "08:00:00"}}, 38},
        {6, {{"RangoHoraFin", falta}}, 39},
        {6, {{"RangoHoraFin", "8"}}, 40},
        {6, {{"RangoCadaHora", "-1"}}, 41},
        {6, {{"RangoCadaHora", "x"}}, 42},
        {6, {{"DiasSemana", falta}}, 43},
        {6, {{"DiasSemana", "0"}}, 44},
        {6, {{"SiempreHasta", "5"}}, 45},
        {6, {{"SiempreHasta", falta}}, 46},
        {6, {{"FechaFin", "x"}}, 47},
        {7, {{"FechaInicio", falta}}, 48},
        {7, {{"SiempreHasta", "2"}}, 49},
        {7, {{"SiempreHasta", falta}}, 50},
        {7, {{"FechaFin", falta}}, 51},
        {5, {{"FechaCreacion", "x"}}, 28},
        {5, {{"LastRunTime", "x"}}, 29},
        {5, {{"SnoozeTime", "abc"}}, 30},
        {5, {{"SnoozeRun", "x"}}, 31},
        {5, {{"AutoDelete", "2"}}, 32},
        {5, {{"AutoDelete", "no"}}, 33},
        // The first failed check in the table's order decides.
        {5, {{"TareaTipo", "8"}, {"Chimora", "0"}}, 2},
        {3, {{"AutoDelete", "x"}, {"DiasSemana", "9"}}, 17},
        // Keys of other types take no part.
        {1, {{"DiasSemana", "x"}, {"FechaFin", "x"}, {"Meses", "x"}}, 0},
        {6, {{"RangoHoras", "2"}, {"RangoHoraInicio", "x"}, {"RangoCadaHora", "x"}}, 0},
        {5, {{"FechaCreacion", falta}, {"LastRunTime", falta}, {"SnoozeTime", falta}, {"SnoozeRun", falta}}, 0},
    };
    // Every row has at least one change, so front() is always valid for the failure message.
    for (const Caso& c : casos) {
        TTipoTarea tarea;
        EXPECT_EQ(Leer(Lineas(c.tipo, c.cambios), tarea), c.codigo)
            << "type " << c.tipo << ", first change " << c.cambios.front().first;
    }
}

TEST_F(LoadTasks, FillsDefaultsForWhatAFileLeavesOut) {
    TTipoTarea t;
    // Holds only the common keys, with the type key in lower case, so this also checks that keys
    // are matched whatever their case.
    ASSERT_EQ(Leer({"TaskName1=Al iniciar", "Lenguaje=7", "Chimora=1", "TocarSonido=0", "UsarSonidoDefault=1",
                    "RepetirSonido=0", "tareatipo=5"},
                   t),
              0);
    EXPECT_EQ(t.tiTareaTipo, 5);
    // Lenguaje=7 is accepted and read as 0.
    EXPECT_EQ(t.tiLenguaje, 0); // any integer but 1 is English
    // Keys absent from the file read as empty text or 0, except SnoozeTime, which reads as -1.
    EXPECT_EQ(t.tsMensaje, QString());
    EXPECT_EQ(t.tsPathDelSonido, QString());
    EXPECT_EQ(t.tdFechaCreacion, 0.0);
    EXPECT_EQ(t.tiSnoozeTime, -1);
    EXPECT_EQ(t.tdSnoozeRun, 0.0);
    EXPECT_EQ(t.tdLastRunTime, 0.0);
    EXPECT_EQ(t.tiAutoDelete, 0);

    // An hour list task keeps the range defaults whatever range keys the file holds.
    ASSERT_EQ(Leer(Lineas(6, {{"RangoHoras", "2"},
                              {"RangoHoraInicio", "09:00"},
                              {"RangoHoraFin", std::nullopt},
                              {"RangoCadaHora", std::nullopt}}),
                   t),
              0);
    // These are the valid task's range values, 08:00, 08:00 and 1, and not the 09:00 the file
    // holds. The hour list itself is kept.
    EXPECT_EQ(t.tsRangoHoraInicio, QStringLiteral("08:00"));
    EXPECT_EQ(t.tsRangoHoraFin, QStringLiteral("08:00"));
    EXPECT_EQ(t.tiRangoCadaHora, 1);
    EXPECT_EQ(t.tsHorasLista, QStringLiteral("08:00 AM,01:30 PM"));
}

TEST_F(LoadTasks, AFileThatDoesNotDecipherFailsTheFirstCheck) {
    TTipoTarea t;
    const QString ruta = Ruta(QStringLiteral("a-mano.od"));
    // The bytes are plain text rather than the stored form, so no line reads as Lenguaje and the
    // first check fails with code 1. An empty file fails the same way.
    Escribir_Bytes(ruta, "TaskName1=x\r\nLenguaje=0\r\nChimora=1\r\n");
    EXPECT_EQ(Leer_Tarea(ruta, t), 1);
    Escribir_Bytes(ruta, "");
    EXPECT_EQ(Leer_Tarea(ruta, t), 1);
}

TEST_F(LoadTasks, InputOutputErrorsPropagateWithThePath) {
    TTipoTarea t;
    // A path that does not exist throws the not-found exception rather than returning a code.
    EXPECT_THROW(Leer_Tarea(Ruta(QStringLiteral("falta.od")), t), EArchivoTareaNoEncontrado);
    ASSERT_TRUE(QDir().mkdir(Ruta(QStringLiteral("carpeta.od"))));
    try {
        Leer_Tarea(Ruta(QStringLiteral("carpeta.od")), t);
        // Reached only if reading a folder returns normally instead of throwing.
        FAIL() << "reading a folder must fail";
    } catch (const EArchivoTarea& e) {
        // The error text must name the path, so that a caller can report which file failed.
        EXPECT_TRUE(e.Texto().contains(Ruta(QStringLiteral("carpeta.od")))) << e.what();
    }
}

TEST_F(LoadTasks, ListsOnlyMatchingFilesInCaseInsensitiveOrder) {
    // "c.odb" does not match "*.od", and the folder d.od must be passed over even though its name
    // matches.
    for (const char* nombre : {"b.od", "A.od", "c.odb", "dataB.od", "dataa.od", "datab.od"})
        Escribir_Bytes(Ruta(QString::fromLatin1(nombre)), "");
    ASSERT_TRUE(QDir().mkdir(Ruta(QStringLiteral("d.od"))));
    const QString base = pCarpeta.path();

    // Both lists start non-empty, to show that Get_Files clears them before filling them.
    QStringList lista{QStringLiteral("vieja")};
    QList<QByteArray> ilegibles{"vieja"};
    // Passing the base with a trailing slash still gives paths with a single slash.
    Get_Files(lista, base + QLatin1Char('/'), QStringLiteral("*.od"), true, ilegibles);
    EXPECT_THAT(
        lista, ElementsAre(base + "/A.od", base + "/b.od", base + "/dataa.od", base + "/dataB.od", base + "/datab.od"));
    EXPECT_TRUE(ilegibles.isEmpty());

    QStringList sinOrden;
    // With sorting off the same paths come back, and a base without a slash gives the same paths.
    Get_Files(sinOrden, base, QStringLiteral("*.od"), false, ilegibles);
    sinOrden.sort();
    QStringList ordenada = lista;
    ordenada.sort();
    EXPECT_EQ(sinOrden, ordenada);

    // A folder that does not exist gives an empty list, and the earlier contents are cleared.
    Get_Files(lista, base + QStringLiteral("/no-existe"), QStringLiteral("*.od"), true, ilegibles);
    EXPECT_TRUE(lista.isEmpty());
}

TEST_F(LoadTasks, SortsNamesOutsideAsciiAmongTheOthers) {
    for (const char* nombre : {"Zeta.od", "éclair.od", "ña.od", "Eclair.od", "Ñu.od", "datab.od", "dataB.od", "A.od"})
        Escribir_Bytes(Ruta(QString::fromUtf8(nombre)), "");
    QStringList lista;
    QList<QByteArray> ilegibles;
    Get_Files(lista, pCarpeta.path(), QStringLiteral("*.od"), true, ilegibles);
    QStringList nombres;
    for (const QString& ruta : lista)
        nombres << ruta.section(QLatin1Char('/'), -1);
    // Names outside ASCII come after all ASCII ones: "éclair.od" follows "Zeta.od", while
    // "Eclair.od" sorts among the E's.
    EXPECT_THAT(nombres, ElementsAre("A.od", "dataB.od", "datab.od", "Eclair.od", "Zeta.od",
                                     QStringLiteral("éclair.od"), QStringLiteral("ña.od"), QStringLiteral("Ñu.od")));
}

TEST_F(LoadTasks, ListsFilesLinksAndSpecialFilesButNotFoldersOrLinksToThem) {
    for (const char* nombre :
         {"reg.od", ".oculto.od", "MAYUS.OD", "otro.txt", "con\ttab.od", "salto\nde línea 100%.od"})
        Escribir_Bytes(Ruta(QString::fromUtf8(nombre)), "x");
    ASSERT_TRUE(QDir().mkdir(Ruta(QStringLiteral("carpeta.od"))));
    // A fifo matching the mask must be listed, not skipped.
    ASSERT_EQ(mkfifo(QFile::encodeName(Ruta(QStringLiteral("fifo.od"))).constData(), 0600), 0);
    // The links cover a chain of two links, a link to a folder, a link to the fifo, a dangling
    // link and a link to a device.
    const std::pair<const char*, QString> enlaces[] = {
        {"a-reg.od", QStringLiteral("reg.od")},         {"a-a-reg.od", QStringLiteral("a-reg.od")},
        {"a-carpeta.od", QStringLiteral("carpeta.od")}, {"a-fifo.od", QStringLiteral("fifo.od")},
        {"a-nada.od", QStringLiteral("no-existe")},     {"a-cero.od", QStringLiteral("/dev/zero")},
    };
    for (const auto& [nombre, destino] : enlaces)
        ASSERT_TRUE(QFile::link(destino, Ruta(QString::fromLatin1(nombre))));

    // Lists with sorting on and keeps only the file names, so expectations do not depend on the
    // temporary path.
    const auto nombres = [&](const QString& rsMascara) {
        QStringList lista;
        QList<QByteArray> ilegibles;
        Get_Files(lista, pCarpeta.path(), rsMascara, true, ilegibles);
        for (QString& ruta : lista)
            ruta = ruta.section(QLatin1Char('/'), -1);
        return lista;
    };
    // A link is listed by what it leads to: one to a folder is passed over like the folder.
    EXPECT_THAT(nombres(QStringLiteral("*.od")),
                ElementsAre(".oculto.od", "a-a-reg.od", "a-cero.od", "a-fifo.od", "a-nada.od", "a-reg.od",
                            "con\ttab.od", "fifo.od", "MAYUS.OD", "reg.od", QStringLiteral("salto\nde línea 100%.od")));
    // A mask holding ';' is split into several patterns, and a name matching any of them is
    // listed.
    EXPECT_THAT(nombres(QStringLiteral("*.txt;reg.*")), ElementsAre("otro.txt", "reg.od"));
    // An empty mask lists every entry but folders and links to them: 6 written files, the fifo and
    // 5 of the 6 links make 12.
    EXPECT_EQ(nombres(QString()).size(), 12);
}

// Only folders are passed over; anything else named like a task file is listed so that its
// reading fails with a reason, and a name that is not UTF-8 is handed back as bytes.
TEST_F(LoadTasks, ListsSpecialEntriesForTheReaderToRefuse) {
    const QString base = pCarpeta.path();
    ASSERT_EQ(::mkfifo(QFile::encodeName(Ruta(QStringLiteral("fifo.od"))), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), Ruta(QStringLiteral("cero.od"))));
    // The target "nada" is never created, so this link dangles.
    ASSERT_TRUE(QFile::link(Ruta(QStringLiteral("nada")), Ruta(QStringLiteral("roto.od"))));
    ASSERT_TRUE(QDir().mkdir(Ruta(QStringLiteral("carpeta"))));
    // This link's name matches the mask, but it leads to a folder and so is left out.
    ASSERT_TRUE(QFile::link(Ruta(QStringLiteral("carpeta")), Ruta(QStringLiteral("enlace.od"))));
    // The name's bytes are not UTF-8, so it is handed back in ilegibles rather than in lista.
    const QByteArray ilegible = QFile::encodeName(base) + "/mal\xE9.od";
    const int d = ::open(ilegible.constData(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(d, 0);
    ::close(d);

    QStringList lista;
    QList<QByteArray> ilegibles;
    Get_Files(lista, base, QStringLiteral("*.od"), true, ilegibles);

    // Sorted, the listed entries are the device link, the fifo and the dangling link, while the
    // folder link is absent.
    EXPECT_THAT(lista, ElementsAre(base + "/cero.od", base + "/fifo.od", base + "/roto.od"));
    EXPECT_THAT(ilegibles, ElementsAre(ilegible));
    TTipoTarea t;
    // The link to a device and the fifo exist but are not regular files. The dangling link counts
    // as not found.
    EXPECT_THROW(Leer_Tarea(lista[0], t), EArchivoTareaNoRegular);
    EXPECT_THROW(Leer_Tarea(lista[1], t), EArchivoTareaNoRegular);
    EXPECT_THROW(Leer_Tarea(lista[2], t), EArchivoTareaNoEncontrado);
    // QTemporaryDir cannot name it to remove it.
    ::unlink(ilegible.constData());
}

#include "common/LectorTareas.h"

#include "CarpetaTemporal.h"
#include "ImprimirTexto.h"
#include "ProcesoPropio.h"
#include "TareaValida.h"
#include "common/ArchivoTarea.h"
#include "common/Cifrado.h"
#include "common/EscriturasTarea.h"
#include "common/LineasTarea.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/stat.h>
#include <thread>
#include <time.h>
#include <unistd.h>

namespace {

// Trusts the times of files changed a moment ago, so that only real differences make a reader
// read a file again.
constexpr std::chrono::nanoseconds kConfiarEnTodo = std::chrono::hours(-1);

struct TResultado {
    bool pbLeida = false;
    TTablaTareas pTabla;
    QList<TArchivoInvalido> paInvalidos;

    bool operator==(const TResultado& rOtro) const {
        if (pbLeida != rOtro.pbLeida || pTabla != rOtro.pTabla || paInvalidos.size() != rOtro.paInvalidos.size())
            return false;
        for (qsizetype i = 0; i < paInvalidos.size(); ++i)
            if (paInvalidos[i].psArchivo != rOtro.paInvalidos[i].psArchivo ||
                paInvalidos[i].piCodigo != rOtro.paInvalidos[i].piCodigo ||
                paInvalidos[i].psError != rOtro.paInvalidos[i].psError)
                return false;
        return true;
    }
};

void PrintTo(const TResultado& rResultado, std::ostream* fSalida) {
    *fSalida << (rResultado.pbLeida ? "read:" : "not read:");
    for (const TTipoTarea& t : rResultado.pTabla)
        *fSalida << ' ' << t.tsFile.section(QLatin1Char('/'), -1).toStdString() << " (" << t.tsTaskName.toStdString()
                 << ", last run " << t.tdLastRunTime << ')';
    for (const TArchivoInvalido& i : rResultado.paInvalidos)
        *fSalida << ' ' << i.psArchivo.section(QLatin1Char('/'), -1).toStdString() << " error " << i.piCodigo << ' '
                 << i.psError.toStdString();
}

qint64 Ns(const timespec& rTiempo) {
    return qint64(rTiempo.tv_sec) * 1'000'000'000 + rTiempo.tv_nsec;
}

// "Chimora" 0: format error 2.
void Grabar_Invalida(const QString& rsArchivo) {
    QStringList lineas = Lineas_De_Tarea(Tarea_Valida(TipoSemanal));
    Fijar_Valor_De_Llave(lineas, QStringLiteral("Chimora"), QStringLiteral("0"));
    Grabar_Lineas_Archivo_Tarea(rsArchivo, lineas);
}

// Writes rsArchivo again in place (same inode), with a name of the same length, so its size
// stays, and puts its modification time back: only its change time tells.
void Reescribir_Con_Sus_Tiempos(const QString& rsArchivo) {
    struct stat antes {};
    ASSERT_EQ(stat(QFile::encodeName(rsArchivo).constData(), &antes), 0);
    QStringList lineas = Leer_Lineas_Archivo_Tarea(rsArchivo);
    Fijar_Valor_De_Llave(lineas, QStringLiteral("TaskName1"), QStringLiteral("Pagar el gas"));
    QByteArray bytes;
    for (const QString& linea : lineas)
        bytes += Encriptar(linea).toLatin1() + "\r\n";
    ASSERT_EQ(bytes.size(), antes.st_size);
    QFile archivo(rsArchivo);
    ASSERT_TRUE(archivo.open(QIODevice::ReadWrite));
    ASSERT_EQ(archivo.write(bytes), bytes.size());
    archivo.close();
    const timespec tiempos[2] = {antes.st_atim, antes.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(rsArchivo).constData(), tiempos, 0), 0);
}

// File system clocks advance in steps: waits until a change made now gets a later time than
// the last change of rsArchivo.
void Esperar_Otro_Tiempo(const QString& rsArchivo) {
    struct stat datos {};
    ASSERT_EQ(stat(QFile::encodeName(rsArchivo).constData(), &datos), 0);
    timespec ahora{};
    while (clock_gettime(CLOCK_REALTIME_COARSE, &ahora), Ns(ahora) <= Ns(datos.st_ctim))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

class TaskReader : public CarpetaTemporal {
protected:
    void SetUp() override {
        Grabar_Archivo_Tarea(Ruta(QStringLiteral("a.od")), Tarea_Valida(TipoUnaVez));
        Grabar_Archivo_Tarea(Ruta(QStringLiteral("B.od")), Tarea_Valida(TipoDiaria));
        Grabar_Invalida(Ruta(QStringLiteral("c.od")));
        Grabar_Archivo_Tarea(Ruta(QStringLiteral("d.od")), Tarea_Valida(TipoAlIniciar));
        Grabar_Archivo_Tarea(Ruta(QStringLiteral("e.od")), Tarea_Valida(TipoAnual));
    }

    TResultado Leer(TLectorTareas& fLector) const {
        TResultado r;
        r.pbLeida = fLector.Leer(pCarpeta.path(), r.pTabla, r.paInvalidos);
        return r;
    }
    TResultado Leer_Todo() const {
        TLectorTareas nuevo;
        return Leer(nuevo);
    }
};

struct TCaso {
    const char* nombre;
    std::function<void(const QString&)> cambio; // gets the folder
    int leidos;                                 // files read again
};

void PrintTo(const TCaso& rCaso, std::ostream* fSalida) {
    *fSalida << rCaso.nombre;
}

class TaskReaderChange : public TaskReader, public ::testing::WithParamInterface<TCaso> {};

QString En(const QString& rsCarpeta, const char* rsNombre) {
    return rsCarpeta + QLatin1Char('/') + QLatin1String(rsNombre);
}

const TCaso kCasos[] = {
    {"NothingChanged", [](const QString&) {}, 0},
    {"Added",
     [](const QString& c) {
         TTipoTarea t = Tarea_Valida(TipoSemanal);
         t.tsTaskName = QStringLiteral("Nueva");
         Grabar_Archivo_Tarea(En(c, "bb.od"), t);
     },
     1},
    {"AddedWithAnOddName",
     [](const QString& c) {
         Grabar_Archivo_Tarea(c + QStringLiteral("/b\tcon 100%\ny ñ.od"), Tarea_Valida(TipoHoras));
     },
     1},
    {"Removed", [](const QString& c) { ASSERT_TRUE(QFile::remove(En(c, "B.od"))); }, 0},
    {"AutoDeleted", [](const QString& c) { Renombrar_AutoDelete(En(c, "d.od")); }, 0},
    {"RewrittenSameSize",
     [](const QString& c) {
         const qint64 antes = QFileInfo(En(c, "d.od")).size();
         Grabar_LastRunTime(En(c, "d.od"), 40543.625);
         ASSERT_EQ(QFileInfo(En(c, "d.od")).size(), antes);
     },
     1},
    {"RewrittenInPlaceWithItsOldTimes",
     [](const QString& c) {
         Esperar_Otro_Tiempo(En(c, "a.od"));
         Reescribir_Con_Sus_Tiempos(En(c, "a.od"));
     },
     1},
    {"Renamed", [](const QString& c) { ASSERT_TRUE(QFile::rename(En(c, "e.od"), En(c, "aa.od"))); }, 1},
    {"RenamedToOtherCase", [](const QString& c) { ASSERT_TRUE(QFile::rename(En(c, "a.od"), En(c, "A.od"))); }, 1},
    {"BecameInvalid", [](const QString& c) { Grabar_Invalida(En(c, "B.od")); }, 1},
    {"BecameValid", [](const QString& c) { Grabar_Archivo_Tarea(En(c, "c.od"), Tarea_Valida(TipoMensual)); }, 1},
    {"ReplacedByALinkToAnother",
     [](const QString& c) {
         ASSERT_TRUE(QFile::remove(En(c, "a.od")));
         ASSERT_TRUE(QFile::link(En(c, "e.od"), En(c, "a.od")));
     },
     1},
    {"ReplacedByAnother",
     [](const QString& c) {
         ASSERT_TRUE(QFile::remove(En(c, "a.od")));
         ASSERT_TRUE(QFile::copy(En(c, "e.od"), En(c, "a.od")));
     },
     1},
};

TEST_P(TaskReaderChange, ReadsAgainOnlyWhatChangedAndGivesWhatAFullReadGives) {
    TLectorTareas lector(kConfiarEnTodo);
    TResultado primero = Leer(lector);
    ASSERT_EQ(lector.Archivos_Leidos(), 5);
    ASSERT_EQ(primero.pTabla.size(), 4);
    ASSERT_EQ(primero.paInvalidos.size(), 1);
    // The owner computes next runs in the table it got; the reader's records stay as read.
    for (TTipoTarea& tarea : primero.pTabla)
        tarea.tdNextRunTime = 45000.5;

    GetParam().cambio(pCarpeta.path());
    const TResultado despues = Leer(lector);
    EXPECT_EQ(despues, Leer_Todo());
    EXPECT_EQ(lector.Archivos_Leidos(), GetParam().leidos);
}

INSTANTIATE_TEST_SUITE_P(Cases, TaskReaderChange, ::testing::ValuesIn(kCasos),
                         [](const auto& rFila) { return std::string(rFila.param.nombre); });

// With the margin every program uses, a file changed right after a read is read again even when
// the file system gave the change the same times.
TEST_F(TaskReader, AChangeJustAfterAReadIsSeen) {
    TLectorTareas lector;
    Leer(lector);
    Reescribir_Con_Sus_Tiempos(Ruta(QStringLiteral("a.od")));
    const TResultado despues = Leer(lector);
    EXPECT_EQ(despues, Leer_Todo());
    EXPECT_EQ(despues.pTabla.front().tsTaskName, QStringLiteral("Pagar el gas"));
}

// A file that opens but cannot be read to its end is one bad file among good ones: it is reported
// with its reason, the others load, and it is read again every time, since such a cause can go
// without the file changing.
TEST_F(TaskReader, AFileThatFailsToReadIsReportedReadAgainEachTimeAndStopsNothing) {
    TLectorTareas lector(kConfiarEnTodo);
    Leer(lector);
    ASSERT_TRUE(QFile::remove(Ruta(QStringLiteral("B.od"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), Ruta(QStringLiteral("B.od"))));
    for (int vuelta = 1; vuelta <= 2; ++vuelta) {
        SCOPED_TRACE(vuelta);
        const TResultado r = Leer(lector);
        EXPECT_EQ(lector.Archivos_Leidos(), 1);
        ASSERT_TRUE(r.pbLeida);
        EXPECT_EQ(r, Leer_Todo());
        EXPECT_EQ(r.pTabla.size(), 3); // a, d and e; c fails validation
        ASSERT_EQ(r.paInvalidos.size(), 2);
        EXPECT_EQ(r.paInvalidos[0].psArchivo, Ruta(QStringLiteral("B.od")));
        EXPECT_EQ(r.paInvalidos[0].piCodigo, 0);
        EXPECT_TRUE(r.paInvalidos[0].psError.startsWith(QStringLiteral("Cannot read the task file ") +
                                                        Ruta(QStringLiteral("B.od")) + QStringLiteral(": ")))
            << r.paInvalidos[0].psError.toStdString();
        EXPECT_NE(r.paInvalidos[0].pFirma, TFirmaArchivo{}); // the window tells a changed file by it
    }

    ASSERT_TRUE(QFile::remove(Ruta(QStringLiteral("B.od"))));
    TTipoTarea otra = Tarea_Valida(TipoDiaria);
    otra.tsTaskName = QStringLiteral("Otra");
    Grabar_Archivo_Tarea(Ruta(QStringLiteral("B.od")), otra);
    const TResultado despues = Leer(lector);
    EXPECT_EQ(despues, Leer_Todo());
    EXPECT_EQ(despues.pTabla.at(1).tsTaskName, QStringLiteral("Otra"));
    Leer(lector);
    EXPECT_EQ(lector.Archivos_Leidos(), 0); // a file read whole is trusted again
}

// A read cancelled between files gives nothing, and the reader stays as sound as before: the next
// read gives what a full read gives, reading again only the files the cancelled read did not
// look at.
TEST_F(TaskReader, ACancelledReadGivesNothingAndTheNextReadIsWhole) {
    TLectorTareas lector(kConfiarEnTodo);
    const auto cancelarTras = [](int riArchivos) {
        return [riArchivos, vistos = 0]() mutable { return vistos++ < riArchivos; };
    };
    for (const int vistos : {2, 0, 4}) {
        SCOPED_TRACE(vistos);
        Grabar_Archivo_Tarea(Ruta(QStringLiteral("f.od")), Tarea_Valida(TipoSemanal));
        TResultado r;
        r.pbLeida = lector.Leer(pCarpeta.path(), r.pTabla, r.paInvalidos, cancelarTras(vistos));
        EXPECT_TRUE(lector.Cancelada());
        EXPECT_FALSE(r.pbLeida);
        EXPECT_TRUE(r.pTabla.isEmpty() && r.paInvalidos.isEmpty());
        ASSERT_TRUE(QFile::remove(Ruta(QStringLiteral("f.od"))));

        EXPECT_EQ(Leer(lector), Leer_Todo());
        EXPECT_FALSE(lector.Cancelada());
        EXPECT_EQ(lector.Archivos_Leidos(), 5 - vistos);
    }
}

TEST_F(TaskReader, AFolderThatGoesAndComesBack) {
    TLectorTareas lector(kConfiarEnTodo);
    Leer(lector);
    const QString carpeta = pCarpeta.path();
    const QString aparte = carpeta + QStringLiteral("-aparte");
    ASSERT_TRUE(QDir().rename(carpeta, aparte));
    const TResultado sinCarpeta = Leer(lector);
    EXPECT_FALSE(sinCarpeta.pbLeida);
    EXPECT_TRUE(sinCarpeta.pTabla.isEmpty() && sinCarpeta.paInvalidos.isEmpty());

    ASSERT_TRUE(QDir().rename(aparte, carpeta));
    ASSERT_TRUE(QFile::remove(Ruta(QStringLiteral("e.od"))));
    EXPECT_EQ(Leer(lector), Leer_Todo());
}

TEST_F(TaskReader, AFolderThatCannotBeListedIsNotRead) {
    // The superuser lists any folder.
    if (Como_Usuario_Sin_Privilegios())
        return;
    TLectorTareas lector(kConfiarEnTodo);
    Leer(lector);
    TTablaTareas tabla;
    QList<TArchivoInvalido> invalidos;
    EXPECT_FALSE(lector.Leer(Ruta(QStringLiteral("a.od")), tabla, invalidos)); // a file, not a folder
    EXPECT_TRUE(tabla.isEmpty() && invalidos.isEmpty());

    ASSERT_TRUE(QFile::setPermissions(pCarpeta.path(), QFileDevice::WriteOwner));
    EXPECT_FALSE(lector.Leer(pCarpeta.path(), tabla, invalidos));
    ASSERT_TRUE(QFile::setPermissions(pCarpeta.path(),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    EXPECT_EQ(Leer(lector), Leer_Todo());
}

// Entries that can never be tasks. Each is reported (or, when it is not there to be read, left
// out) on every read, as a reader that never read the folder before would.
struct TEntradaHostil {
    const char* nombre;
    std::function<void(const QString&)> crear; // gets the folder
    const char* error;                         // in psError of its entry; nullptr: left out
};

void PrintTo(const TEntradaHostil& rCaso, std::ostream* fSalida) {
    *fSalida << rCaso.nombre;
}

class TaskReaderHostile : public TaskReader, public ::testing::WithParamInterface<TEntradaHostil> {};

TEST_P(TaskReaderHostile, IsReportedOrLeftOutOnEveryReadAndTheReadGoesOn) {
    GetParam().crear(pCarpeta.path());
    TLectorTareas lector(kConfiarEnTodo);
    for (int vuelta = 1; vuelta <= 2; ++vuelta) {
        SCOPED_TRACE(vuelta);
        const TResultado r = Leer(lector);
        EXPECT_EQ(r, Leer_Todo());
        ASSERT_TRUE(r.pbLeida);
        EXPECT_EQ(r.pTabla.size(), 4);
        const qsizetype esperados = GetParam().error ? 2 : 1; // c.od fails validation
        ASSERT_EQ(r.paInvalidos.size(), esperados);
        if (GetParam().error) {
            const auto it = std::find_if(r.paInvalidos.cbegin(), r.paInvalidos.cend(),
                                         [](const TArchivoInvalido& i) { return !i.psError.isEmpty(); });
            ASSERT_NE(it, r.paInvalidos.cend());
            EXPECT_EQ(it->piCodigo, 0);
            EXPECT_TRUE(it->psError.contains(QLatin1String(GetParam().error))) << it->psError.toStdString();
            EXPECT_TRUE(it->psArchivo.contains(QStringLiteral("/z"))) << it->psArchivo.toStdString();
        }
    }
    // The folder's removal cannot name an undecodable file.
    unlink((QFile::encodeName(pCarpeta.path()) + "/z\xff.od").constData());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TaskReaderHostile,
    ::testing::Values(
        TEntradaHostil{
            "Fifo", [](const QString& c) { ASSERT_EQ(mkfifo(QFile::encodeName(En(c, "z.od")).constData(), 0600), 0); },
            "it is a FIFO, not a regular file"},
        TEntradaHostil{"LinkToADevice",
                       [](const QString& c) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), En(c, "z.od"))); },
                       "it is a character device, not a regular file"},
        TEntradaHostil{"TooLarge",
                       [](const QString& c) {
                           // Sparse: quick to make, and it must be refused without being read.
                           QFile archivo(En(c, "z.od"));
                           ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
                           ASSERT_TRUE(archivo.resize(kTamanoMaximoArchivoTarea + 1));
                       },
                       "larger than 16 MiB"},
        TEntradaHostil{"UndecodableName",
                       [](const QString& c) {
                           const int d =
                               open((QFile::encodeName(c) + "/z\xff.od").constData(), O_CREAT | O_WRONLY, 0600);
                           ASSERT_GE(d, 0);
                           close(d);
                       },
                       "its name is not valid UTF-8"},
        // What a file deleted between the listing and its reading gives.
        TEntradaHostil{"BrokenLink",
                       [](const QString& c) { ASSERT_TRUE(QFile::link(En(c, "no-existe"), En(c, "z.od"))); }, nullptr}),
    [](const auto& rFila) { return std::string(rFila.param.nombre); });

} // namespace

// The main window's life driven offscreen: start-up checks, the alert thread's reports, the bus
// messages, hiding into the tray and shutting down.
#include "ApoyoOrganizer.h"
#include "CodigosThread.h"
#include "Esperar.h"
#include "ImprimirTexto.h"

#include "common/FechaOle.h"
#include "organizer/engine/uThreadAlerta.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <functional>
#include <optional>
#include <sys/stat.h>

using namespace Organizer;
using FechaOle::Desde;
using TMensaje = TMensajesSistema::TMensaje;

namespace {

const QChar CR(0x000D);

class OrganizerWindow : public OrganizerPrueba {
protected:
    // Delivers a report of the thread as it arrives from the thread: queued, then handled.
    void Reporte(int riMensaje, int riWParam, const QString& rsError, int riLParam = 0) {
        Q_EMIT Hilo()->Mensaje_Thread(riMensaje, riWParam, riLParam, rsError);
        QCoreApplication::processEvents();
    }

    // Runs the program's event loop until it ends (or 20 s pass); its exit code.
    static int Ejecutar_Hasta_El_Fin() {
        QTimer::singleShot(20000, [] { QCoreApplication::exit(99); });
        return QCoreApplication::exec();
    }
};

TEST_F(OrganizerWindow, StartUpDeletesRemovedRemindersAndReportsBadFilesAndAMissingChimora) {
    Tarea(QStringLiteral("b.od"), Una_Vez(QStringLiteral("good"), Desde(2011, 3, 2, 9, 0)));
    // An auto-deleted reminder of an earlier run goes; a file of the user's that merely ends in
    // ".odb" stays.
    TTipoTarea borrada = Una_Vez(QStringLiteral("quick"), Desde(2011, 3, 1, 9, 0));
    borrada.tiAutoDelete = 1;
    QFile viejo(Tarea(QStringLiteral("old.odb"), borrada));
    QFile notas(psCarpeta + QStringLiteral("notes.odb"));
    ASSERT_TRUE(notas.open(QIODevice::WriteOnly));
    notas.close();
    QFile basura(psCarpeta + QStringLiteral("a.od"));
    ASSERT_TRUE(basura.open(QIODevice::WriteOnly));
    basura.write("not a reminder\r\n");
    basura.close();

    pVentana = std::make_unique<TfrmMain>(QStringList{}, pOpciones);
    EXPECT_FALSE(QFile::exists(viejo.fileName())); // at creation, before anything is loaded
    EXPECT_TRUE(QFile::exists(notas.fileName()));
    EXPECT_TRUE(paCajas.empty());
    pVentana->Mostrar_Al_Iniciar();
    ASSERT_TRUE(Esperar_Hasta([&] { return Hilo() != nullptr && !pVentana->Carga_Pendiente(); }));

    const QString chimora = QCoreApplication::applicationDirPath() + QStringLiteral("/Chimora");
    EXPECT_EQ(Textos_Cajas(), (QStringList{QStringLiteral("Error 205-1") + CR + "Invalid format: " + basura.fileName(),
                                           "File not found: " + chimora + CR + "Please reinstall Nerla Organizer"}));
    for (const TCajaMensaje& caja : paCajas)
        EXPECT_TRUE(caja.pbNoModal) << caja.psTexto.toStdString(); // the thread started without an answer
    EXPECT_EQ(Columna(0), QStringList{"good"});
}

// Files that cannot be read as tasks beside good ones: each is named once with its reason, the
// good ones are listed, and the thread goes on reading the folder without a restart.
struct CasoIlegible {
    const char* nombre;
    std::function<void(const QString&)> crear; // gets the path
    const char* texto;                         // after "Error 207 - Cannot ... task file <path>: "
    friend void PrintTo(const CasoIlegible& rCaso, std::ostream* fSalida) { *fSalida << rCaso.nombre; }
};

class UnreadableFile : public OrganizerWindow, public ::testing::WithParamInterface<CasoIlegible> {};

TEST_P(UnreadableFile, IsNamedOnceAndTheOthersLoadInTheWindowAndTheThread) {
    Tarea(QStringLiteral("a.od"), Una_Vez(QStringLiteral("one"), Desde(2011, 3, 2, 9, 0)));
    const QString ilegible = psCarpeta + QStringLiteral("b.od");
    GetParam().crear(ilegible);
    Tarea(QStringLiteral("c.od"), Una_Vez(QStringLiteral("two"), Desde(2011, 3, 2, 10, 0)));
    Abrir();
    EXPECT_EQ(Columna(0), (QStringList{"one", "two"}));
    const QPointer<TThreadAlerta> hilo = Hilo();
    const int lecturas = Hilo()->Lecturas_Pedidas();
    for (int vez = 1; vez <= 2; ++vez) {
        ASSERT_TRUE(pOtroPrograma->Publicar(TMensaje::NerlaOrganizerReadFiles));
        ASSERT_TRUE(Esperar_Hasta([&] { return Hilo()->Lecturas_Pedidas() == lecturas + vez; }));
    }
    // The thread read the folder after each message and reported the file, never a failed read.
    ASSERT_TRUE(Esperar_Hasta([&] { return !Hilo()->Lectura_Pendiente(); }));
    EXPECT_FALSE(hilo.isNull());
    EXPECT_TRUE(Hilo()->isRunning());
    EXPECT_FALSE(Bitacora().filter(QRegularExpression(QStringLiteral("^Error 1 "))).size() > 0)
        << Bitacora().join(u'|').toStdString();
    EXPECT_TRUE(paCajas.empty()) << Textos_Cajas().join(u'|').toStdString(); // shown at the start only
    const QStringList lineas = Bitacora().filter(QStringLiteral("Error 207 - "));
    ASSERT_EQ(lineas.size(), 1) << Bitacora().join(u'|').toStdString(); // the file never changed
    EXPECT_TRUE(lineas[0].contains(QStringLiteral(" task file ") + ilegible + QStringLiteral(": ") +
                                   QLatin1String(GetParam().texto)))
        << lineas[0].toStdString();
    EXPECT_EQ(Columna(0), (QStringList{"one", "two"}));
}

INSTANTIATE_TEST_SUITE_P(
    Organizer, UnreadableFile,
    ::testing::Values(
        CasoIlegible{"Fifo", [](const QString& r) { ASSERT_EQ(::mkfifo(QFile::encodeName(r).constData(), 0600), 0); },
                     "it is a FIFO, not a regular file"},
        // Opens, but no read of it reaches its end.
        CasoIlegible{"ReadFails",
                     [](const QString& r) { ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), r)); },
                     "Input/output error"}),
    [](const ::testing::TestParamInfo<CasoIlegible>& rInfo) { return std::string(rInfo.param.nombre); });

// A bad file is reported (logged and shown) once, however many reloads (each firing, snooze and
// message) find it, and again only when the file has changed: the log keeps room for the rest.
TEST_F(OrganizerWindow, FiveReloadsReportAnInvalidFileOnceUntilItChanges) {
    Tarea(QStringLiteral("b.od"), Una_Vez(QStringLiteral("good"), Desde(2011, 3, 2, 9, 0)));
    const QString basura = psCarpeta + QStringLiteral("a.od");
    const auto Escribir = [&](const QByteArray& rsBytes) {
        QFile archivo(basura);
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        archivo.write(rsBytes);
    };
    Escribir("not a reminder\r\n");
    Abrir();
    const QString linea = "Error 205-1 Invalid format: " + basura;
    const auto Registradas = [&] { return Bitacora().count(linea); };
    ASSERT_EQ(Registradas(), 1);
    const int lecturas = Lector().Lecturas();
    for (int vez = 1; vez <= 5; ++vez) {
        ASSERT_TRUE(pOtroPrograma->Publicar(TMensaje::NerlaOrganizerReadFiles));
        ASSERT_TRUE(Esperar_Hasta([&] {
            return Lector().Lecturas() >= lecturas + vez && !pVentana->Carga_Pendiente();
        })) << vez;
    }
    EXPECT_EQ(Registradas(), 1);
    EXPECT_TRUE(paCajas.empty()) << Textos_Cajas().join(u'|').toStdString();

    Escribir("still not a reminder\r\n"); // another size: another problem for the user
    ASSERT_TRUE(pOtroPrograma->Publicar(TMensaje::NerlaOrganizerReadFiles));
    ASSERT_TRUE(Esperar_Hasta([&] { return Registradas() == 2; }));
    EXPECT_EQ(Textos_Cajas(), QStringList{QStringLiteral("Error 205-1") + CR + "Invalid format: " + basura});
    EXPECT_EQ(Columna(0), QStringList{"good"});
}

TEST_F(OrganizerWindow, AMissingTaskFolderIsReportedOnceAndTheListKept) {
    Tarea(QStringLiteral("b.od"), Una_Vez(QStringLiteral("good"), Desde(2011, 3, 2, 9, 0)));
    Abrir();
    ASSERT_TRUE(QDir(psCarpeta).removeRecursively());
    const QString problema = "There is no access to directory: " + psCarpeta;
    const int lecturas = Lector().Lecturas();
    for (int vez = 1; vez <= 2; ++vez) {
        ASSERT_TRUE(pOtroPrograma->Publicar(TMensaje::NerlaOrganizerReadFiles));
        ASSERT_TRUE(Esperar_Hasta([&] {
            return Lector().Lecturas() >= lecturas + vez && !pVentana->Carga_Pendiente();
        })) << vez;
    }
    EXPECT_EQ(Bitacora().count(problema), 1);
    EXPECT_EQ(Textos_Cajas(), QStringList{problema});
    EXPECT_EQ(Columna(0), QStringList{"good"});
}

// The real box, with nobody to answer it: it never blocks the start, and what follows joins it.
TEST_F(OrganizerWindow, StartUpProblemsGoToOneBoxThatBlocksNothing) {
    Fijar_Respondedor_Cajas({});
    const QString basura = psCarpeta + QStringLiteral("a.od");
    QFile archivo(basura);
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write("not a reminder\r\n");
    archivo.close();
    pVentana = std::make_unique<TfrmMain>(QStringList{}, pOpciones);
    pVentana->Mostrar_Al_Iniciar();
    ASSERT_TRUE(
        Esperar_Hasta([&] { return Hilo() != nullptr && Hilo()->isRunning() && !pVentana->Carga_Pendiente(); }));

    QDialog* caja = pVentana->findChild<QDialog*>(QStringLiteral("CajaProblemas"));
    ASSERT_NE(caja, nullptr);
    EXPECT_TRUE(caja->isVisible());
    EXPECT_FALSE(caja->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(caja->windowTitle(), QStringLiteral("Nerla Organizer"));
    const auto Texto = [&] { return caja->findChild<QPlainTextEdit*>(QStringLiteral("MemoProblemas"))->toPlainText(); };
    const QString chimora = QCoreApplication::applicationDirPath() + QStringLiteral("/Chimora");
    EXPECT_EQ(Texto(), "Error 205-1\nInvalid format: " + basura + "\n\nFile not found: " + chimora +
                           "\nPlease reinstall Nerla Organizer");

    // A report of the thread joins the open box instead of opening one over it.
    Reporte(MsgError, ErrEscritura, QStringLiteral("the cause"));
    EXPECT_EQ(pVentana->findChildren<QDialog*>(QStringLiteral("CajaProblemas")).size(), 1);
    EXPECT_TRUE(Texto().endsWith(QStringLiteral("\n\nNerla Organizer\nError 7\nthe cause"))) << Texto().toStdString();

    // Closed, it is gone; the next problem opens a new one that holds only that problem.
    caja->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    ASSERT_TRUE(
        Esperar_Hasta([&] { return pVentana->findChild<QDialog*>(QStringLiteral("CajaProblemas")) == nullptr; }));
    Reporte(MsgError, ErrFaltaChimora, QStringLiteral("no Chimora"));
    caja = pVentana->findChild<QDialog*>(QStringLiteral("CajaProblemas"));
    ASSERT_NE(caja, nullptr);
    EXPECT_EQ(Texto(), QStringLiteral("Nerla Organizer\nError 4\nno Chimora"));
}

// What the window does with each report of the alert thread.
struct CasoReporte {
    const char* nombre;
    int mensaje;
    int codigo;
    const char* entradaBitacora; // nullptr: nothing logged
    const char* caja;            // nullptr: no box
    bool reinicia;
    friend void PrintTo(const CasoReporte& rCaso, std::ostream* fSalida) { *fSalida << rCaso.nombre; }
};

class ThreadReport : public OrganizerWindow, public ::testing::WithParamInterface<CasoReporte> {};

TEST_P(ThreadReport, IsLoggedShownOrRestartsTheThread) {
    const CasoReporte& c = GetParam();
    Abrir();
    const QPointer<TThreadAlerta> antes = Hilo();
    EXPECT_FALSE(Control<QAction>("mVerLog")->isVisible());
    Reporte(c.mensaje, c.codigo, QStringLiteral("the cause"));
    EXPECT_EQ(Bitacora(), c.entradaBitacora ? QStringList{QString::fromUtf8(c.entradaBitacora)} : QStringList{});
    EXPECT_EQ(Textos_Cajas(), c.caja ? QStringList{QString::fromUtf8(c.caja)} : QStringList{});
    EXPECT_EQ(antes.isNull(), c.reinicia); // a restart deletes the old thread
    ASSERT_NE(Hilo(), nullptr);
    EXPECT_TRUE(Hilo()->isRunning());
    EXPECT_EQ(Control<QAction>("mVerLog")->isVisible(), c.entradaBitacora != nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Organizer, ThreadReport,
    ::testing::Values(
        CasoReporte{"ReadFailed", MsgError, ErrLectura, "Error 1 - the cause", nullptr, true},
        CasoReporte{"InvalidFile", MsgError, ErrArchivoInvalido, "Error 3 - the cause", nullptr, false},
        CasoReporte{"ChimoraMissing", MsgError, ErrFaltaChimora, nullptr, "Nerla Organizer\rError 4\rthe cause", false},
        CasoReporte{"ChimoraFailed", MsgError, ErrChimora, nullptr, "Nerla Organizer\rError 5\rthe cause", false},
        CasoReporte{"ProcessFailed", MsgError, ErrChimoraNoInicio, nullptr, "Nerla Organizer\rError 6\rthe cause",
                    false},
        CasoReporte{"WriteBackFailed", MsgError, ErrEscritura, nullptr, "Nerla Organizer\rError 7\rthe cause", false},
        CasoReporte{"CodeTwoIgnored", MsgError, 2, nullptr, nullptr, false},
        CasoReporte{"CodeEightIgnored", MsgError, 8, nullptr, nullptr, false},
        CasoReporte{"LoopFailed", MsgErrorGrave, 1, "Error 200 - the cause", nullptr, true}),
    [](const ::testing::TestParamInfo<CasoReporte>& rInfo) { return std::string(rInfo.param.nombre); });

TEST_F(OrganizerWindow, AReadFailureRestartsTheThreadThreeTimesThenOnlyShowsIt) {
    Abrir();
    QStringList esperadas;
    for (int vez = 1; vez <= 4; ++vez) {
        const QPointer<TThreadAlerta> antes = Hilo();
        const QString causa = QStringLiteral("read %1").arg(vez);
        Reporte(MsgError, ErrLectura, causa);
        if (vez <= 3) {
            esperadas << QStringLiteral("Error 1 - ") + causa;
            EXPECT_TRUE(antes.isNull()) << vez;
            EXPECT_TRUE(paCajas.empty()) << vez;
        } else {
            EXPECT_FALSE(antes.isNull());
            EXPECT_EQ(Textos_Cajas(), QStringList{QStringLiteral("Nerla Organizer\rError 1\rread 4")});
        }
        EXPECT_EQ(Bitacora(), esperadas) << vez;
    }
}

TEST_F(OrganizerWindow, ReportsThatFollowQuicklyKeepTheirOwnTexts) {
    Abrir();
    Q_EMIT Hilo()->Mensaje_Thread(MsgError, ErrArchivoInvalido, 17, QStringLiteral("/tasks/one.od"));
    Q_EMIT Hilo()->Mensaje_Thread(MsgError, ErrArchivoInvalido, 4, QStringLiteral("/tasks/two.od"));
    QCoreApplication::processEvents();
    EXPECT_EQ(Bitacora(), (QStringList{"Error 3 - /tasks/one.od", "Error 3 - /tasks/two.od"}));
}

TEST_F(OrganizerWindow, ThreadReloadsDoNotMakeTheThreadReadAgainButOtherProgramsDo) {
    Abrir();
    const int lecturas = Hilo()->Lecturas_Pedidas();
    Tarea(QStringLiteral("a.od"), Una_Vez(QStringLiteral("one"), Desde(2011, 3, 2, 9, 0)));
    Reporte(MsgRecargar, 1, QString());
    ASSERT_TRUE(Esperar_Hasta([&] { return !pVentana->Carga_Pendiente(); }));
    EXPECT_EQ(Columna(0), QStringList{"one"});
    EXPECT_EQ(Hilo()->Lecturas_Pedidas(), lecturas);

    Tarea(QStringLiteral("b.od"), Una_Vez(QStringLiteral("two"), Desde(2011, 3, 2, 9, 0)));
    ASSERT_TRUE(pOtroPrograma->Publicar(TMensaje::NerlaOrganizerReadFiles));
    ASSERT_TRUE(Esperar_Hasta([&] { return Columna(0).size() == 2; }));
    EXPECT_EQ(Hilo()->Lecturas_Pedidas(), lecturas + 1);
}

// Another program's message, then thirty reminders firing in one second: the first reload runs
// at once, the thirty merge into one more read, which keeps the selection, does not make the
// thread read again, and shows what a fresh start shows.
TEST_F(OrganizerWindow, ABurstOfReloadsReadsTheFolderTwiceAndShowsWhatAFreshStartShows) {
    Tarea(QStringLiteral("a.od"), Una_Vez(QStringLiteral("one"), Desde(2011, 3, 2, 9, 0)));
    Abrir();
    const int lecturas = Lector().Lecturas();
    const int pedidas = Hilo()->Lecturas_Pedidas();
    Tarea(QStringLiteral("b.od"), Una_Vez(QStringLiteral("two"), Desde(2011, 3, 3, 9, 0)));
    ASSERT_TRUE(pOtroPrograma->Publicar(TMensaje::NerlaOrganizerReadFiles));
    ASSERT_TRUE(Esperar_Hasta([&] { return Columna(0).size() == 2; }));
    EXPECT_EQ(Lector().Lecturas(), lecturas + 1);
    EXPECT_EQ(Hilo()->Lecturas_Pedidas(), pedidas + 1);

    Clic_Fila(QStringLiteral("two"));
    Tarea(QStringLiteral("c.od"), Una_Vez(QStringLiteral("three"), Desde(2011, 3, 2, 8, 0)));
    for (int vez = 0; vez < 30; ++vez)
        Q_EMIT Hilo()->Mensaje_Thread(MsgRecargar, 1, 0, QString());
    QCoreApplication::processEvents();
    ASSERT_TRUE(Esperar_Hasta([&] { return Columna(0).size() == 3; }));
    ASSERT_TRUE(Esperar_Hasta([&] { return !pVentana->Carga_Pendiente(); })); // no read is left waiting
    EXPECT_EQ(Lector().Lecturas(), lecturas + 2);
    EXPECT_EQ(Hilo()->Lecturas_Pedidas(), pedidas + 1);
    EXPECT_EQ(Seleccionada(), QStringLiteral("two"));

    // A request of another program merged with the thread's still makes the thread read.
    Q_EMIT Hilo()->Mensaje_Thread(MsgRecargar, 1, 0, QString());
    ASSERT_TRUE(pOtroPrograma->Publicar(TMensaje::NerlaOrganizerReadFiles));
    Q_EMIT Hilo()->Mensaje_Thread(MsgRecargar, 1, 0, QString());
    ASSERT_TRUE(Esperar_Hasta([&] { return Hilo()->Lecturas_Pedidas() == pedidas + 2; }));
    ASSERT_TRUE(Esperar_Hasta([&] { return !pVentana->Carga_Pendiente(); }));
    EXPECT_LE(Lector().Lecturas(), lecturas + 5);

    const QList<QStringList> vistas{Columna(0), Columna(1), Columna(2)};
    pVentana.reset();
    Abrir();
    EXPECT_EQ((QList<QStringList>{Columna(0), Columna(1), Columna(2)}), vistas);
}

// The names of a task table, in its order.
QStringList Nombres(const TTablaTareas& raTabla) {
    QStringList nombres;
    for (const TTipoTarea& tarea : raTabla)
        nombres << tarea.tsTaskName;
    return nombres;
}

// The thread's table once it has taken the read asked for: the stop waits for the pass that may
// still be reading.
QStringList Nombres_Del_Thread(TThreadAlerta& rHilo) {
    EXPECT_TRUE(Esperar_Hasta([&] { return rHilo.Ultima_Pasada() != 0 && !rHilo.Lectura_Pendiente(); }));
    EXPECT_TRUE(rHilo.Detener());
    return Nombres(rHilo.Tabla());
}

// Another program's message makes the window reload and the thread read: one read serves both.
TEST_F(OrganizerWindow, AReloadMessageReadsTheFolderOnceForTheWindowAndTheThread) {
    Tarea(QStringLiteral("a.od"), Una_Vez(QStringLiteral("one"), Desde(2011, 3, 2, 9, 0)));
    Abrir();
    ASSERT_TRUE(Esperar_Hasta([&] { return Hilo()->Ultima_Pasada() != 0; })); // its first pass read
    const int lecturas = Lector().Lecturas();
    Tarea(QStringLiteral("b.od"), Una_Vez(QStringLiteral("two"), Desde(2011, 3, 1, 11, 0)));
    ASSERT_TRUE(pOtroPrograma->Publicar(TMensaje::NerlaOrganizerReadFiles));
    ASSERT_TRUE(Esperar_Hasta([&] { return Columna(0).size() == 2; }));
    EXPECT_EQ(Nombres_Del_Thread(*Hilo()), (QStringList{"one", "two"}));
    // The message's read serves both; the folder's watch may add the thread's own read (its pass
    // looked before that read began) and the window's reload it asks for, never more.
    EXPECT_GE(Lector().Lecturas(), lecturas + 1);
    EXPECT_LE(Lector().Lecturas(), lecturas + 3);
    EXPECT_EQ(Columna(0), (QStringList{"two", "one"}));
}

// The window is on the screen and answers while the folder is read (a read held on purpose); the
// alert thread runs meanwhile, and its first pass takes that same read.
TEST_F(OrganizerWindow, StartUpAnswersWhileTheFolderIsReadAndTheThreadTakesTheSameRead) {
    Tarea(QStringLiteral("a.od"), Una_Vez(QStringLiteral("one"), Desde(2011, 3, 2, 9, 0)));
    TRetencion retencion;
    ASSERT_TRUE(Abrir_Con_Lectura_Retenida(retencion));
    bool atendido = false;
    QTimer::singleShot(0, pVentana.get(), [&] { atendido = true; });
    const bool atendio = Esperar_Hasta([&] { return atendido; }, 3000);
    const bool visible = pVentana->isVisible();
    const QStringList durante = Columna(0);
    const bool hilo = Hilo() != nullptr && Hilo()->isRunning();
    retencion.Soltar(); // before any assertion can end the test with the read held
    Lector().Fijar_Antes_De_Leer({});
    EXPECT_TRUE(atendio);
    EXPECT_TRUE(visible);
    EXPECT_TRUE(durante.isEmpty());
    EXPECT_TRUE(hilo);
    ASSERT_TRUE(Esperar_Hasta([&] { return Columna(0) == QStringList{"one"}; }));
    ASSERT_NE(Hilo(), nullptr);
    EXPECT_EQ(Nombres_Del_Thread(*Hilo()), QStringList{"one"});
    EXPECT_EQ(Lector().Lecturas(), 1);
}

// A file changed, and the thread's read took the change; the window's next read finds the file as
// that read left it. Its row still shows the file as it is now, as a fresh start does.
TEST_F(OrganizerWindow, ARowChangedInTheThreadsReadIsShownAsItIsNow) {
    pOpciones.pMargenLector = std::chrono::nanoseconds(-1);
    Tarea(QStringLiteral("a.od"), Una_Vez(QStringLiteral("one"), Desde(2011, 3, 2, 9, 0)));
    Tarea(QStringLiteral("b.od"), Una_Vez(QStringLiteral("two"), Desde(2011, 3, 3, 9, 0)));
    Abrir();
    const QStringList antes = Columna(1);
    Tarea(QStringLiteral("a.od"), Una_Vez(QStringLiteral("one"), Desde(2011, 3, 9, 9, 0)));
    TLectorCompartido& lector = Lector();
    ASSERT_EQ(lector.Leer(lector.Turno())->piArchivosLeidos, 1); // what a pass of the thread reads
    Reporte(MsgRecargar, 1, QString());
    ASSERT_TRUE(Esperar_Hasta([&] { return !pVentana->Carga_Pendiente(); }));
    EXPECT_EQ(lector.Archivos_Leidos(), 0);
    const QList<QStringList> vistas{Columna(0), Columna(1)};
    EXPECT_NE(vistas[1], antes);
    pVentana.reset();
    Abrir();
    EXPECT_EQ((QList<QStringList>{Columna(0), Columna(1)}), vistas);
}

struct CasoInicio {
    const char* nombre;
    const char* argumento;
    bool bandeja;
    bool visible;
    bool minimizada;
    bool autoStarted;
    friend void PrintTo(const CasoInicio& rCaso, std::ostream* fSalida) { *fSalida << rCaso.nombre; }
};

class StartUp : public OrganizerWindow, public ::testing::WithParamInterface<CasoInicio> {};

TEST_P(StartUp, SilentStartsOutOfSightAndTellsTheFirstThread) {
    const CasoInicio& c = GetParam();
    pOpciones.pbBandejaDisponible = c.bandeja;
    Abrir(c.argumento ? QStringList{QString::fromLatin1(c.argumento)} : QStringList{});
    EXPECT_EQ(pVentana->isVisible(), c.visible);
    EXPECT_EQ(pVentana->isMinimized(), c.minimizada);
    EXPECT_EQ(Hilo()->Auto_Started(), c.autoStarted);
    // A restarted thread never counts as started with the session.
    Reporte(MsgErrorGrave, 1, QStringLiteral("loop failed"));
    EXPECT_FALSE(Hilo()->Auto_Started());
}

INSTANTIATE_TEST_SUITE_P(Organizer, StartUp,
                         ::testing::Values(CasoInicio{"Normal", nullptr, true, true, false, false},
                                           CasoInicio{"SilentInTheTray", "silent", true, false, false, true},
                                           CasoInicio{"SilentWithoutTrayMinimized", "silent", false, true, true, true},
                                           CasoInicio{"CapitalSIsNotSilent", "Silent", true, true, false, false}),
                         [](const ::testing::TestParamInfo<CasoInicio>& rInfo) {
                             return std::string(rInfo.param.nombre);
                         });

TEST_F(OrganizerWindow, ClosingAndMinimizingHideIntoTheTrayAndTheMessageBringsItBack) {
    Abrir();
    ASSERT_TRUE(pVentana->isVisible());
    EXPECT_FALSE(pVentana->close());
    EXPECT_FALSE(pVentana->isVisible());
    EXPECT_TRUE(Hilo()->isRunning()); // still running in the tray

    ASSERT_TRUE(pOtroPrograma->Publicar(TMensaje::NerlaOrganizerMessage));
    ASSERT_TRUE(Esperar_Hasta([&] { return pVentana->isVisible(); }));

    pVentana->showMinimized();
    ASSERT_TRUE(Esperar_Hasta([&] { return !pVentana->isVisible(); }));
    Control<QAction>("mTrayAbrir")->trigger();
    EXPECT_TRUE(pVentana->isVisible());
    EXPECT_FALSE(pVentana->isMinimized());

    Control<QAction>("mOcultarVentana")->trigger();
    EXPECT_FALSE(pVentana->isVisible());
    EXPECT_TRUE(paCajas.empty());
}

TEST_F(OrganizerWindow, WithoutATrayClosingMinimizesInstead) {
    pOpciones.pbBandejaDisponible = false;
    Abrir();
    EXPECT_FALSE(pVentana->close());
    EXPECT_TRUE(pVentana->isVisible());
    EXPECT_TRUE(pVentana->isMinimized());
    // Nothing hides it afterwards: a call queued after the close runs after whatever the close queued.
    bool despues = false;
    QTimer::singleShot(0, pVentana.get(), [&] { despues = true; });
    ASSERT_TRUE(Esperar_Hasta([&] { return despues; }));
    EXPECT_TRUE(pVentana->isVisible()); // stays reachable
}

TEST_F(OrganizerWindow, ShutDownAsksAndCancelKeepsTheProgram) {
    Abrir();
    piRespuesta = 2;
    Control<QAction>("mTerminarPrograma")->trigger();
    ASSERT_EQ(paCajas.size(), 1u);
    EXPECT_EQ(paCajas[0].psTipo, QStringLiteral("Confirm"));
    EXPECT_EQ(paCajas[0].piBotones, 1);
    EXPECT_EQ(
        paCajas[0].psTexto,
        QStringLiteral("This will shut down Nerla Organizer. Use Hide Window to minimize the program to the system "
                       "tray. Do you want to shut down Nerla Organizer?"));
    EXPECT_TRUE(pVentana->isVisible());
    EXPECT_TRUE(Hilo()->isRunning());

    piRespuesta = 1;
    QTimer::singleShot(0, Control<QAction>("mTerminarPrograma"), &QAction::trigger);
    EXPECT_EQ(Ejecutar_Hasta_El_Fin(), 0);
    EXPECT_EQ(Hilo(), nullptr);
}

// A close never waits for a read: the read that runs stops at its next file, the alert thread
// waiting for it ends its pass without a table and stops, and no read begins after.
TEST_F(OrganizerWindow, TheShutDownCancelsTheReadThatRunsAndTheThreadStopsWithoutIt) {
    for (const char* nombre : {"a.od", "b.od", "c.od"})
        Tarea(QLatin1String(nombre), Una_Vez(QLatin1String(nombre), Desde(2011, 3, 2, 9, 0)));
    Abrir();
    ASSERT_TRUE(Esperar_Hasta([&] { return Hilo()->Ultima_Pasada() != 0; }));
    TLectorCompartido& lector = Lector();
    std::atomic<int> vistos{0};
    // Each file waits until the reader is cancelled: only a cancel ends this read.
    lector.Fijar_Por_Archivo([&] {
        ++vistos;
        const QDeadlineTimer plazo(20000);
        while (!lector.Cancelado() && !plazo.hasExpired())
            QThread::msleep(1);
    });
    bool errorGrave = false;
    QObject::connect(Hilo(), &TThreadAlerta::Mensaje_Thread, pVentana.get(),
                     [&](int riMensaje, int, int, const QString&) { errorGrave |= riMensaje == MsgErrorGrave; });
    Tarea(QStringLiteral("d.od"), Una_Vez(QStringLiteral("d"), Desde(2011, 3, 2, 9, 0)));
    ASSERT_TRUE(pOtroPrograma->Publicar(TMensaje::NerlaOrganizerReadFiles));
    ASSERT_TRUE(Esperar_Hasta([&] { return vistos == 1; }));
    const int lecturas = lector.Lecturas();
    // The thread's next pass takes the same read.
    ASSERT_TRUE(Esperar_Hasta([&] { return !Hilo()->Lectura_Pendiente(); }));

    QTimer::singleShot(0, [this] { pOtroPrograma->Publicar(TMensaje::NerlaOrganizerShutDownMessage); });
    EXPECT_EQ(Ejecutar_Hasta_El_Fin(), 0);
    EXPECT_EQ(Hilo(), nullptr);
    EXPECT_FALSE(errorGrave);
    EXPECT_EQ(vistos, 1);
    EXPECT_EQ(lector.Lecturas(), lecturas);
    EXPECT_EQ(Columna(0).size(), 3); // the cancelled read was never shown
}

TEST_F(OrganizerWindow, TheShutDownMessageEndsTheProgramEvenHiddenWithoutAsking) {
    Abrir();
    pVentana->close();
    ASSERT_FALSE(pVentana->isVisible());
    paCajas.clear();
    QTimer::singleShot(0, [this] { pOtroPrograma->Publicar(TMensaje::NerlaOrganizerShutDownMessage); });
    EXPECT_EQ(Ejecutar_Hasta_El_Fin(), 0);
    EXPECT_TRUE(paCajas.empty());
    EXPECT_EQ(Hilo(), nullptr);
}

} // namespace

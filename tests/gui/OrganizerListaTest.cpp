// The main window's reminder list driven offscreen: its order and arrows, the selection across
// reloads, the commands that follow the selection, deleting, and the two languages.
#include "ApoyoDialogos.h"
#include "ApoyoOrganizer.h"
#include "CodigosThread.h"
#include "Esperar.h"
#include "ImprimirTexto.h"

#include "common/BloqueoCarpetaTareas.h"
#include "common/FechaOle.h"
#include "common/Reloj.h"
#include "organizer/engine/uThreadAlerta.h"
#include "platform/Registro.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <atomic>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <utility>

using namespace Organizer;
using FechaOle::Desde;

namespace {

const QChar CR(0x000D);

// Whether a process waits for the flock of rsArchivo: the kernel lists each waiter, "->" before
// its lock, with the file's inode.
bool Espera_Cerrojo(const QString& rsArchivo) {
    struct stat datos {};
    if (::stat(QFile::encodeName(rsArchivo).constData(), &datos) != 0)
        return false;
    QFile bloqueos(QStringLiteral("/proc/locks"));
    if (!bloqueos.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QByteArray inodo = ':' + QByteArray::number(quint64(datos.st_ino)) + ' ';
    for (const QByteArray& linea : bloqueos.readAll().split('\n'))
        if (linea.contains("-> FLOCK") && linea.contains(inodo))
            return true;
    return false;
}

// Six reminders whose orders differ by column: two share their next run (names differ in case),
// one starts with the computer and one will never run again.
class OrganizerList : public OrganizerPrueba {
protected:
    void Seis_Tareas() {
        Tarea(QStringLiteral("a.od"), Una_Vez(QStringLiteral("beta"), Desde(2011, 3, 2, 9, 0)));
        Tarea(QStringLiteral("b.od"),
              Una_Vez(QStringLiteral("Alpha"), Desde(2011, 3, 2, 9, 0), Desde(2011, 2, 27, 8, 0)));
        TTipoTarea diaria = Una_Vez(QStringLiteral("gamma"), Desde(2011, 1, 1, 8, 0), Desde(2011, 3, 1, 8, 0));
        diaria.tiTareaTipo = TipoDiaria;
        Tarea(QStringLiteral("c.od"), diaria);
        Tarea(QStringLiteral("d.od"),
              Una_Vez(QStringLiteral("Delta"), Desde(2011, 2, 1, 9, 0), Desde(2011, 2, 1, 9, 0)));
        TTipoTarea inicio = Una_Vez(QStringLiteral("start"), 0);
        inicio.tiTareaTipo = TipoAlIniciar;
        Tarea(QStringLiteral("e.od"), inicio);
        Tarea(QStringLiteral("f.od"), Una_Vez(QStringLiteral("zeta"), Desde(2011, 4, 10, 12, 30)));
    }
};

struct CasoOrden {
    const char* nombre;
    std::vector<int> clics;
    int columna;
    Qt::SortOrder orden;
    QStringList filas;
    friend void PrintTo(const CasoOrden& rCaso, std::ostream* fSalida) { *fSalida << rCaso.nombre; }
};

class ListOrder : public OrganizerList, public ::testing::WithParamInterface<CasoOrden> {};

TEST_P(ListOrder, ClicksOnTheHeaderSortAndTurnTheArrow) {
    Seis_Tareas();
    Abrir();
    for (int columna : GetParam().clics)
        Clic_Columna(columna);
    EXPECT_EQ(Columna(0), GetParam().filas);
    const QHeaderView* cabecera = Control<QTreeView>("ListView")->header();
    EXPECT_TRUE(cabecera->isSortIndicatorShown());
    EXPECT_EQ(cabecera->sortIndicatorSection(), GetParam().columna);
    EXPECT_EQ(cabecera->sortIndicatorOrder(), GetParam().orden);
}

const QStringList PorProxima{"gamma", "Alpha", "beta", "zeta", "start", "Delta"};
const QStringList PorNombre{"Alpha", "beta", "Delta", "gamma", "start", "zeta"};
const QStringList PorUltima{"Delta", "Alpha", "gamma", "beta", "start", "zeta"};
QStringList Al_Reves(QStringList raFilas) {
    std::reverse(raFilas.begin(), raFilas.end());
    return raFilas;
}

INSTANTIATE_TEST_SUITE_P(
    Organizer, ListOrder,
    ::testing::Values(CasoOrden{"AtStartByNextRun", {}, 1, Qt::AscendingOrder, PorProxima},
                      CasoOrden{"SameColumnAgainDescends", {1}, 1, Qt::DescendingOrder, Al_Reves(PorProxima)},
                      CasoOrden{"ByName", {0}, 0, Qt::AscendingOrder, PorNombre},
                      CasoOrden{"ByNameTwice", {0, 0}, 0, Qt::DescendingOrder, Al_Reves(PorNombre)},
                      CasoOrden{"ByLastRun", {2}, 2, Qt::AscendingOrder, PorUltima},
                      CasoOrden{"ByLastRunTwice", {2, 2}, 2, Qt::DescendingOrder, Al_Reves(PorUltima)},
                      CasoOrden{"AnotherColumnAscendsAgain", {1, 0}, 0, Qt::AscendingOrder, PorNombre}),
    [](const ::testing::TestParamInfo<CasoOrden>& rInfo) { return std::string(rInfo.param.nombre); });

// A reload changes only the rows that changed, in whatever order the list is: one reminder fired,
// one was renamed, one is new, two once-only reminders passed their time with their files
// untouched. The list is then the one a fresh start shows, in the same order.
TEST_P(ListOrder, AReloadAfterChangesShowsWhatAFreshStartShows) {
    // Files written a moment ago are trusted, so the reload takes the unchanged ones as they were.
    pOpciones.pMargenLector = std::chrono::nanoseconds(-1);
    Seis_Tareas();
    Abrir();
    for (int columna : GetParam().clics)
        Clic_Columna(columna);
    Reloj::Fijar(Desde(2011, 3, 2, 9, 30));
    TTipoTarea diaria = Una_Vez(QStringLiteral("gamma"), Desde(2011, 1, 1, 8, 0), Desde(2011, 3, 2, 8, 0));
    diaria.tiTareaTipo = TipoDiaria;
    Tarea(QStringLiteral("c.od"), diaria);
    Tarea(QStringLiteral("f.od"), Una_Vez(QStringLiteral("aardvark"), Desde(2011, 4, 10, 12, 30)));
    Tarea(QStringLiteral("g.od"), Una_Vez(QStringLiteral("eta"), Desde(2011, 3, 3, 7, 0), Desde(2011, 3, 2, 7, 0)));
    Q_EMIT Hilo()->Mensaje_Thread(MsgRecargar, 1, 0, QString());
    QCoreApplication::processEvents();
    ASSERT_TRUE(Esperar_Hasta([&] { return !pVentana->Carga_Pendiente(); }));
    const QList<QStringList> recargada{Columna(0), Columna(1), Columna(2)};
    ASSERT_EQ(recargada[0].size(), 7);
    EXPECT_EQ(Lector().Archivos_Leidos(), 3);

    pVentana.reset();
    Abrir();
    for (int columna : GetParam().clics)
        Clic_Columna(columna);
    EXPECT_EQ(recargada, (QList<QStringList>{Columna(0), Columna(1), Columna(2)}));
    EXPECT_EQ(recargada[1][recargada[0].indexOf(QStringLiteral("Alpha"))], QStringLiteral("Never"));
}

// A reload's rows are worked out on the reading thread, for the moment the read ends; a day that
// began before they are shown (held here on purpose between the two) gets the rows a fresh start
// shows. The clock moves less than a jump, so the alert thread asks for no reload of its own.
TEST_F(OrganizerList, RowsReadBeforeMidnightAndShownAfterItHaveTheWordsOfTheNewDay) {
    Reloj::Fijar(Desde(2011, 3, 1, 23, 59, 50));
    Seis_Tareas();
    Abrir();
    TRetencion retencion;
    Controlador()->Fijar_Antes_De_Entregar(retencion.Punto());
    Tarea(QStringLiteral("g.od"), Una_Vez(QStringLiteral("eta"), Desde(2011, 3, 2, 12, 30)));
    Q_EMIT Hilo()->Mensaje_Thread(MsgRecargar, 1, 0, QString());
    const bool preparada = retencion.Esperar();
    Reloj::Fijar(Desde(2011, 3, 2, 0, 0, 10));
    retencion.Soltar(1);
    ASSERT_TRUE(preparada);
    ASSERT_TRUE(Esperar_Hasta([&] { return Columna(0).size() == 7; }));
    const QList<QStringList> recargada{Columna(0), Columna(1), Columna(2)};
    EXPECT_TRUE(recargada[1].contains(QStringLiteral("Today at 12:30:00 PM"))) << recargada[1].join(u',').toStdString();
    Controlador()->Fijar_Antes_De_Entregar({});

    pVentana.reset();
    Abrir();
    EXPECT_EQ(recargada, (QList<QStringList>{Columna(0), Columna(1), Columna(2)}));
}

// At midnight "Tomorrow" becomes "Today" and "Today" "Yesterday" with no reload asked for: the
// rows are made again for the new day.
TEST_F(OrganizerList, AtMidnightTheDatesOfTheRowsMoveOn) {
    Reloj::Fijar(Desde(2011, 3, 1, 23, 59, 50));
    Seis_Tareas();
    Abrir();
    ASSERT_EQ(Columna(0).first(), QStringLiteral("gamma"));
    ASSERT_EQ(Columna(1).first(), QStringLiteral("Tomorrow at 8:00:00 AM"));
    ASSERT_EQ(Columna(2).first(), QStringLiteral("Today at 8:00:00 AM"));
    const int lecturas = Hilo()->Lecturas_Pedidas();
    Reloj::Fijar(Desde(2011, 3, 2, 0, 0, 10));
    pVentana->findChild<QTimer*>(QStringLiteral("TimerBandeja"))->start(20); // not half a minute
    ESPERAR(Columna(1).first() == QStringLiteral("Today at 8:00:00 AM"));
    EXPECT_EQ(Columna(2).first(), QStringLiteral("Yesterday at 8:00:00 AM"));
    EXPECT_EQ(Hilo()->Lecturas_Pedidas(), lecturas); // the thread had nothing new to read
}

TEST_F(OrganizerList, RowsShowNextAndLastRunInWords) {
    Seis_Tareas();
    Abrir();
    EXPECT_EQ(Columna(1), (QStringList{"Tomorrow at 8:00:00 AM", "Tomorrow at 9:00:00 AM", "Tomorrow at 9:00:00 AM",
                                       "Apr 10, 2011 at 12:30:00 PM", "When the Computer Starts", "Never"}));
    EXPECT_EQ(Columna(2), (QStringList{"Today at 8:00:00 AM", "Feb 27, 2011 at 8:00:00 AM", "Never", "Never", "Never",
                                       "Feb 1, 2011 at 9:00:00 AM"}));
}

TEST_F(OrganizerList, AReloadShowsWhatChangedAndTheWordsOfTheNewDay) {
    Seis_Tareas();
    Abrir();
    // The daily reminder fired at 8:00 the next morning; the list is reloaded at 8:00:01.
    Reloj::Fijar(Desde(2011, 3, 2, 8, 0, 1));
    TTipoTarea diaria = Una_Vez(QStringLiteral("gamma"), Desde(2011, 1, 1, 8, 0), Desde(2011, 3, 2, 8, 0));
    diaria.tiTareaTipo = TipoDiaria;
    Tarea(QStringLiteral("c.od"), diaria);
    Q_EMIT Hilo()->Mensaje_Thread(MsgRecargar, 1, 0, QString());
    ASSERT_TRUE(Esperar_Hasta([&] { return Columna(0)[2] == QStringLiteral("gamma"); }))
        << Columna(0).join(u',').toStdString();
    EXPECT_EQ(Columna(0), (QStringList{"Alpha", "beta", "gamma", "zeta", "start", "Delta"}));
    EXPECT_EQ(Columna(1), (QStringList{"Today at 9:00:00 AM", "Today at 9:00:00 AM", "Tomorrow at 8:00:00 AM",
                                       "Apr 10, 2011 at 12:30:00 PM", "When the Computer Starts", "Never"}));
    EXPECT_EQ(Columna(2), (QStringList{"Feb 27, 2011 at 8:00:00 AM", "Never", "Today at 8:00:00 AM", "Never", "Never",
                                       "Feb 1, 2011 at 9:00:00 AM"}));
}

TEST_F(OrganizerList, AReloadAfterMostRemindersWentShowsTheRest) {
    for (int i = 0; i < 260; ++i)
        Tarea(QStringLiteral("r%1.od").arg(i, 3, 10, QLatin1Char('0')),
              Una_Vez(QStringLiteral("r%1").arg(i, 3, 10, QLatin1Char('0')), Desde(2011, 3, 2, 9, 0)));
    Abrir();
    ASSERT_EQ(Columna(0).size(), 260);
    for (int i = 0; i < 260; i += 2)
        QFile::remove(psCarpeta + QStringLiteral("r%1.od").arg(i, 3, 10, QLatin1Char('0')));
    Clic_Fila(QStringLiteral("r007"));
    ASSERT_TRUE(pOtroPrograma->Publicar(TMensajesSistema::TMensaje::NerlaOrganizerReadFiles));
    ASSERT_TRUE(Esperar_Hasta([&] { return Columna(0).size() == 130; }));
    EXPECT_EQ(Columna(0).first(), QStringLiteral("r001"));
    EXPECT_EQ(Columna(0).last(), QStringLiteral("r259"));
    EXPECT_EQ(Seleccionada(), QStringLiteral("r007"));

    for (int i = 1; i < 260; i += 2)
        if (i != 7)
            QFile::remove(psCarpeta + QStringLiteral("r%1.od").arg(i, 3, 10, QLatin1Char('0')));
    ASSERT_TRUE(pOtroPrograma->Publicar(TMensajesSistema::TMensaje::NerlaOrganizerReadFiles));
    ASSERT_TRUE(Esperar_Hasta([&] { return Columna(0) == QStringList{"r007"}; }));
    EXPECT_EQ(Seleccionada(), QStringLiteral("r007"));
}

TEST_F(OrganizerList, AnEmptyFolderStartsTheThreadAndShowsNoArrow) {
    Abrir();
    EXPECT_EQ(Control<QTreeView>("ListView")->model()->rowCount(), 0);
    EXPECT_FALSE(Control<QTreeView>("ListView")->header()->isSortIndicatorShown());
    EXPECT_TRUE(Hilo()->isRunning());
}

TEST_F(OrganizerList, TheSelectionSurvivesAReloadAskedByAnotherProgramOrTheThread) {
    Seis_Tareas();
    Abrir();
    Clic_Fila(QStringLiteral("zeta"));
    ASSERT_EQ(Seleccionada(), QStringLiteral("zeta"));

    // A new reminder sorts before the selected one; the selection follows its reminder.
    Tarea(QStringLiteral("g.od"), Una_Vez(QStringLiteral("eta"), Desde(2011, 3, 5, 9, 0)));
    ASSERT_TRUE(pOtroPrograma->Publicar(TMensajesSistema::TMensaje::NerlaOrganizerReadFiles));
    ASSERT_TRUE(Esperar_Hasta([&] { return Columna(0).size() == 7; }));
    EXPECT_EQ(Seleccionada(), QStringLiteral("zeta"));
    EXPECT_EQ(Columna(0).indexOf(QStringLiteral("eta")), 3);

    QFile::remove(psCarpeta + QStringLiteral("g.od"));
    Q_EMIT Hilo()->Mensaje_Thread(MsgRecargar, 1, 0, QString());
    ASSERT_TRUE(Esperar_Hasta([&] { return Columna(0).size() == 6; }));
    EXPECT_EQ(Seleccionada(), QStringLiteral("zeta"));
}

TEST_F(OrganizerList, EditAndDeleteFollowTheSelectionAndTheOtherCommandsAreEnabled) {
    Seis_Tareas();
    Abrir();
    const char* const unaFila[] = {"mEditarTarea", "mEditarTareaPopup", "mBorrarTarea", "mBorrarTareaPopup"};
    for (const char* nombre : {"SpeedButtonEditar", "SpeedButtonBorrar"})
        EXPECT_FALSE(Control<QToolButton>(nombre)->isEnabled()) << nombre;
    for (const char* nombre : unaFila)
        EXPECT_FALSE(Control<QAction>(nombre)->isEnabled()) << nombre;

    Clic_Fila(QStringLiteral("beta"));
    for (const char* nombre : {"SpeedButtonEditar", "SpeedButtonBorrar"})
        EXPECT_TRUE(Control<QToolButton>(nombre)->isEnabled()) << nombre;
    for (const char* nombre : unaFila)
        EXPECT_TRUE(Control<QAction>(nombre)->isEnabled()) << nombre;

    // Every other command opens its dialog whatever the selection.
    for (const char* nombre : {"SpeedButtonAgregar", "SpeedButtonOpciones", "SpeedButtonSonido"})
        EXPECT_TRUE(Control<QToolButton>(nombre)->isEnabled()) << nombre;
    for (const char* nombre : {"mOpciones",           "mVerAyuda",
                               "mPaginaWeb",          "mAhoraDisponibleParaIPhoneYIPad",
                               "mCheckForUpdates",    "mAcerca",
                               "mTrayOpciones",       "mTrayPaginaWeb",
                               "mTrayAcerca",         "mAgregarTarea",
                               "mAgregarTareaPopup",  "mTrayAgregarTarea",
                               "mManejadorDeSonidos", "mTrayManejadorDeSonidos",
                               "mEn1Minuto",          "mEn5Horas",
                               "mTrayEn10Minutos",    "mTrayEn1Hora",
                               "mTrayAbrir",          "mOcultarVentana",
                               "mTerminarPrograma"})
        EXPECT_TRUE(Control<QAction>(nombre)->isEnabled()) << nombre;
}

// A double click on a row opens the editor on that reminder; Add opens an empty one, and only
// one editor is open at a time.
TEST_F(OrganizerList, ADoubleClickEditsTheRowAndAddOpensOneEmptyEditor) {
    Seis_Tareas();
    Abrir();
    Clic_Fila(QStringLiteral("beta"));
    QTreeView* lista = Control<QTreeView>("ListView");
    QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(Indice_Fila("beta")).center());
    QDialog* editor = nullptr;
    ESPERAR((editor = pVentana->findChild<QDialog*>(QStringLiteral("frmAgregarTarea"))) != nullptr &&
            editor->isVisible());
    EXPECT_EQ(editor->findChild<QLineEdit*>(QStringLiteral("EditTresTituloTarea"))->text(), QStringLiteral("beta"));

    QTest::mouseClick(Control<QToolButton>("SpeedButtonAgregar"), Qt::LeftButton);
    EXPECT_EQ(pVentana->findChildren<QDialog*>(QStringLiteral("frmAgregarTarea")).size(), 1);
    editor->reject();
    ESPERAR(pVentana->findChild<QDialog*>(QStringLiteral("frmAgregarTarea")) == nullptr);

    QTest::mouseClick(Control<QToolButton>("SpeedButtonAgregar"), Qt::LeftButton);
    ESPERAR((editor = pVentana->findChild<QDialog*>(QStringLiteral("frmAgregarTarea"))) != nullptr &&
            editor->isVisible());
    EXPECT_TRUE(editor->findChild<QLineEdit*>(QStringLiteral("EditTresTituloTarea"))->text().isEmpty());
}

TEST_F(OrganizerList, DeleteAsksOnceAndCancelKeepsTheFile) {
    Seis_Tareas();
    Abrir();
    const QString archivo = psCarpeta + QStringLiteral("a.od");
    Clic_Fila(QStringLiteral("beta"));

    piRespuesta = 2;
    QTest::mouseClick(Control<QToolButton>("SpeedButtonBorrar"), Qt::LeftButton);
    ASSERT_EQ(paCajas.size(), 1u);
    EXPECT_EQ(paCajas[0].psTexto, QStringLiteral("Are you sure you want to delete the reminder: beta?"));
    EXPECT_EQ(paCajas[0].psTipo, QStringLiteral("Confirm"));
    EXPECT_EQ(paCajas[0].piBotones, 1);
    EXPECT_TRUE(QFile::exists(archivo));
    EXPECT_EQ(Columna(0).size(), 6);

    piRespuesta = 1;
    const int lecturas = Hilo()->Lecturas_Pedidas();
    Control<QAction>("mBorrarTareaPopup")->trigger();
    EXPECT_EQ(paCajas.size(), 2u);
    EXPECT_FALSE(QFile::exists(archivo));
    EXPECT_EQ(Columna(0), (QStringList{"gamma", "Alpha", "zeta", "start", "Delta"}));
    EXPECT_EQ(Hilo()->Lecturas_Pedidas(), lecturas + 1);
    EXPECT_FALSE(Control<QToolButton>("SpeedButtonBorrar")->isEnabled()); // its row is gone
}

// A delete is a writer: while another writer holds the folder's lock (between its read of a
// reminder and the rename that puts it back), the file stays, and it goes once the lock is free.
TEST_F(OrganizerList, ADeleteWaitsForTheFolderLock) {
    Seis_Tareas();
    Abrir();
    const QString archivo = psCarpeta + QStringLiteral("a.od");
    std::atomic<bool> tomado{false};
    std::atomic<bool> confirmado{false};
    std::atomic<bool> seguiaMientras{false};
    std::atomic<bool> esperaba{false};
    Fijar_Respondedor_Cajas([&](const TCajaMensaje&) {
        confirmado = true;
        return 1;
    });
    std::thread escritor([&] {
        const TBloqueoCarpetaTareas bloqueo(archivo);
        tomado = true;
        // The writer lets the lock go only once the window waits for it (the kernel lists the
        // waiting flock), and the file must still be there then: the delete did not go on.
        const QDeadlineTimer limite(10000);
        while (!(esperaba = Espera_Cerrojo(psCarpeta + QStringLiteral(".lock"))) && !limite.hasExpired())
            std::this_thread::yield();
        seguiaMientras = QFile::exists(archivo);
    });
    EXPECT_TRUE(Esperar_Hasta([&] { return tomado.load(); }));
    Clic_Fila(QStringLiteral("beta"));
    Control<QAction>("mBorrarTarea")->trigger(); // returns once the delete is done
    escritor.join();
    Fijar_Respondedor_Cajas({});
    EXPECT_TRUE(confirmado);
    EXPECT_TRUE(esperaba);
    EXPECT_TRUE(seguiaMientras);
    EXPECT_FALSE(QFile::exists(archivo));
    EXPECT_EQ(Columna(0), (QStringList{"gamma", "Alpha", "zeta", "start", "Delta"}));
}

TEST_F(OrganizerList, AFileThatCannotBeDeletedIsReportedAndStaysListed) {
    Seis_Tareas();
    Abrir();
    // The reminder was replaced by a folder with something in it since the list was filled.
    const QString archivo = psCarpeta + QStringLiteral("f.od");
    ASSERT_TRUE(QFile::remove(archivo));
    ASSERT_TRUE(QDir().mkpath(archivo + QStringLiteral("/dentro")));
    Clic_Fila(QStringLiteral("zeta"));
    Control<QAction>("mBorrarTarea")->trigger();
    EXPECT_EQ(Textos_Cajas(), (QStringList{"Are you sure you want to delete the reminder: zeta?",
                                           "Unable to delete the file: " + archivo}));
    EXPECT_TRUE(Columna(0).contains(QStringLiteral("zeta")));
    EXPECT_TRUE(QDir(archivo).exists());
}

TEST_F(OrganizerList, DeletingALinkRemovesTheLinkOnly) {
    Tarea(QStringLiteral("a.od"), Una_Vez(QStringLiteral("beta"), Desde(2011, 3, 2, 9, 0)));
    const QString destino = psCarpeta + QStringLiteral("../real.od");
    ASSERT_TRUE(QFile::rename(psCarpeta + QStringLiteral("a.od"), destino));
    ASSERT_TRUE(QFile::link(destino, psCarpeta + QStringLiteral("enlace.od")));
    Abrir();
    Clic_Fila(QStringLiteral("beta"));
    QTest::mouseClick(Control<QToolButton>("SpeedButtonBorrar"), Qt::LeftButton);
    EXPECT_TRUE(Columna(0).isEmpty());
    EXPECT_FALSE(QFileInfo(psCarpeta + QStringLiteral("enlace.od")).isSymLink());
    EXPECT_TRUE(QFile::exists(destino));
}

// Every caption of the window, in both languages.
struct Caption {
    const char* objeto;
    const char* ingles;
    const char* espaniol;
};
const Caption Acciones[] = {
    {"mTrayAbrir", "Open", "Abrir"},
    {"mTrayAgregarTarea", "Add Reminder", "Agregar Recordatorio"},
    {"mTrayOpciones", "Options", "Opciones"},
    {"mTrayManejadorDeSonidos", "Sound Manager", "Manejador de Sonidos"},
    {"mTrayPaginaWeb", "Nerla Organizer Homepage", "Página Web de Organizador Nerla"},
    {"mTrayAcerca", "About Nerla Organizer", "Acerca de Organizador Nerla"},
    {"mTrayApagar", "Shut Down", "Apagar"},
    {"mAgregarTarea", "&Add Reminder", "&Agregar Recordatorio"},
    {"mAgregarTareaPopup", "&Add Reminder", "&Agregar Recordatorio"},
    {"mEditarTarea", "&Edit Reminder", "&Editar Recordatorio"},
    {"mEditarTareaPopup", "&Edit Reminder", "&Editar Recordatorio"},
    {"mBorrarTarea", "&Delete Reminder", "&Borrar Recordatorio"},
    {"mBorrarTareaPopup", "&Delete Reminder", "&Borrar Recordatorio"},
    {"mOcultarVentana", "&Hide Window", "&Ocultar Ventana"},
    {"mTerminarPrograma", "&Shut Down Nerla Organizer", "&Terminar Organizador Nerla"},
    {"mOpciones", "&Options", "&Opciones"},
    {"mManejadorDeSonidos", "&Sound Manager", "&Manejador de Sonidos"},
    {"mVerAyuda", "&View Help", "&Ver Ayuda"},
    {"mVerLog", "View &Log", "Ver &Log"},
    {"mPaginaWeb", "Nerla Organizer Home&page", "&Página Web de Organizador Nerla"},
    {"mAhoraDisponibleParaIPhoneYIPad", "&Now available for iPhone, iPod touch and iPad",
     "A&hora disponible para iPhone, iPod touch y iPad"},
    {"mCheckForUpdates", "Check for &Updates", "&Buscar Actualizaciones"},
    {"mAcerca", "&About Nerla Organizer", "&Acerca de Organizador Nerla"},
    {"mEn1Minuto", "In 1 Minute", "En 1 Minuto"},
    {"mTrayEn1Minuto", "In 1 Minute", "En 1 Minuto"},
    {"mEn50Minutos", "In 50 Minutes", "En 50 Minutos"},
    {"mTrayEn1Hora", "In 1 Hour", "En 1 Hora"},
    {"mEn5Horas", "In 5 Hours", "En 5 Horas"},
    {"mTrayEn5Horas", "In 5 Hours", "En 5 Horas"},
};
const Caption Menus[] = {
    {"mInicio", "&Start", "&Inicio"},
    {"mRecordatorioRapido", "&Quick Reminder", "&Recordatorio Rápido"},
    {"mTrayRecordatorioRapido", "Quick Reminder", "Recordatorio Rápido"},
    {"mConfigurar", "&Configure", "&Configurar"},
    {"mAyuda", "&Help", "&Ayuda"},
};
struct Boton {
    const char* objeto;
    const char* ingles;
    const char* hintIngles;
    const char* espaniol;
    const char* hintEspaniol;
};
const Boton Botones[] = {
    {"SpeedButtonAgregar", "Add", "Add Reminder", "Agregar", "Agregar Recordatorio"},
    {"SpeedButtonEditar", "Edit", "Edit Reminder", "Editar", "Editar Recordatorio"},
    {"SpeedButtonBorrar", "Delete", "Delete Reminder", "Borrar", "Borrar Recordatorio"},
    {"SpeedButtonOpciones", "Options", "Options", "Opciones", "Opciones"},
    {"SpeedButtonSonido", "Sound", "Sound Manager", "Sonido", "Manejador de Sonidos"},
};

class Language : public OrganizerList, public ::testing::WithParamInterface<int> {
protected:
    void Comprobar(int riLenguaje) {
        const bool es = riLenguaje == 1;
        const auto T = [es](const char* rsIngles, const char* rsEspaniol) {
            return QString::fromUtf8(es ? rsEspaniol : rsIngles);
        };
        const QString titulo = T("Nerla Organizer 1.6", "Organizador Nerla 1.6");
        EXPECT_EQ(pVentana->windowTitle(), titulo);
        EXPECT_EQ(Control<QSystemTrayIcon>("TrayIcon")->toolTip(),
                  T("Next: gamma, Tomorrow at 8:00 AM", "Siguiente: gamma, Mañana a las 8:00 AM"));
        EXPECT_EQ(QAccessible::queryAccessibleInterface(Control<QTreeView>("ListView"))->text(QAccessible::Name),
                  T("Reminders", "Recordatorios"));
        EXPECT_EQ(
            QAccessible::queryAccessibleInterface(Control<QPlainTextEdit>("MemoSummary"))->text(QAccessible::Name),
            T("Summary", "Resumen"));
        for (const Caption& c : Acciones)
            EXPECT_EQ(Control<QAction>(c.objeto)->text(), T(c.ingles, c.espaniol)) << c.objeto;
        for (const Caption& c : Menus)
            EXPECT_EQ(Control<QMenu>(c.objeto)->title(), T(c.ingles, c.espaniol)) << c.objeto;
        for (const Boton& b : Botones) {
            EXPECT_EQ(Control<QToolButton>(b.objeto)->text(), T(b.ingles, b.espaniol)) << b.objeto;
            EXPECT_EQ(Control<QToolButton>(b.objeto)->toolTip(), T(b.hintIngles, b.hintEspaniol)) << b.objeto;
        }
        const QAbstractItemModel* modelo = Control<QTreeView>("ListView")->model();
        EXPECT_EQ(modelo->headerData(0, Qt::Horizontal), T("Name", "Nombre"));
        EXPECT_EQ(modelo->headerData(1, Qt::Horizontal), T("Next Run Time", "Próxima Ejecución"));
        EXPECT_EQ(modelo->headerData(2, Qt::Horizontal), T("Last Run Time", "Última Ejecución"));
        EXPECT_EQ(Columna(1).first(), T("Tomorrow at 8:00:00 AM", "Mañana a las 8:00:00 AM"));
        EXPECT_EQ(Columna(1).last(), T("Never", "Nunca"));
        EXPECT_EQ(Columna(1)[4], T("When the Computer Starts", "Cuando la Computadora Inicie"));
    }
};

TEST_P(Language, TheStoredLanguageAndASwitchSetEveryText) {
    TRegistro().Grabar(HKEY_CURRENT_USER, LlavePrograma, QStringLiteral("Language"), QString::number(GetParam()));
    Seis_Tareas();
    Abrir();
    Comprobar(GetParam());

    Clic_Fila(QStringLiteral("zeta"));
    pVentana->Cambiar_Lenguaje(1 - GetParam());
    Comprobar(1 - GetParam());
    EXPECT_EQ(Seleccionada(), QStringLiteral("zeta"));
}

INSTANTIATE_TEST_SUITE_P(Organizer, Language, ::testing::Values(0, 1), [](const ::testing::TestParamInfo<int>& rInfo) {
    return std::string(rInfo.param == 1 ? "Spanish" : "English");
});

TEST_F(OrganizerList, TheSpanishWindowAsksAndReportsInSpanish) {
    TRegistro().Grabar(HKEY_CURRENT_USER, LlavePrograma, QStringLiteral("Language"), QStringLiteral("1"));
    Seis_Tareas();
    Abrir();
    Clic_Fila(QStringLiteral("beta"));
    piRespuesta = 2;
    QTest::mouseClick(Control<QToolButton>("SpeedButtonBorrar"), Qt::LeftButton);
    ASSERT_FALSE(paCajas.empty());
    EXPECT_EQ(paCajas.back().psTexto, QStringLiteral("¿Estás seguro que quieres borrar el recordatorio: beta?"));
    EXPECT_EQ(paCajas.back().psTitulo, QStringLiteral("Organizador Nerla"));
}

// Spanish texts across the windows the main window opens: a window's title or a control's text.
struct TextoEspaniol {
    const char* nombre;
    const char* psAccion;  // the menu item that opens the window; nullptr: the main window
    const char* psVentana; // its object name
    const char* psControl; // nullptr: the window's title
    const char* psTexto;
};
class SpanishTexts : public OrganizerList, public ::testing::WithParamInterface<TextoEspaniol> {};

TEST_P(SpanishTexts, AreWrittenRight) {
    TRegistro().Grabar(HKEY_CURRENT_USER, LlavePrograma, QStringLiteral("Language"), QStringLiteral("1"));
    Abrir();
    const TextoEspaniol& t = GetParam();
    QWidget* ventana = pVentana.get();
    if (t.psAccion) {
        Control<QAction>(t.psAccion)->trigger();
        ESPERAR((ventana = pVentana->findChild<QWidget*>(QLatin1String(t.psVentana))) != nullptr &&
                ventana->isVisible());
    }
    QString texto;
    if (!t.psControl)
        texto = ventana->windowTitle();
    else if (auto* accion = ventana->findChild<QAction*>(QLatin1String(t.psControl)))
        texto = accion->text();
    else if (auto* boton = ventana->findChild<QAbstractButton*>(QLatin1String(t.psControl)))
        texto = boton->text();
    else if (auto* etiqueta = ventana->findChild<QLabel*>(QLatin1String(t.psControl)))
        texto = etiqueta->text();
    else
        ADD_FAILURE() << "no control " << t.psControl;
    // A row without an access key of its own reads the words only: the boxes' keys are picked
    // among the letters the page leaves free.
    const QString esperado = QString::fromUtf8(t.psTexto);
    if (!esperado.contains(QLatin1Char('&')))
        texto.remove(QLatin1Char('&'));
    EXPECT_EQ(texto, esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Organizer, SpanishTexts,
    ::testing::Values(
        TextoEspaniol{"about_menu", nullptr, nullptr, "mAcerca", "&Acerca de Organizador Nerla"},
        TextoEspaniol{"about_tray", nullptr, nullptr, "mTrayAcerca", "Acerca de Organizador Nerla"},
        TextoEspaniol{"about_title", "mAcerca", "frmAbout", nullptr, "Acerca de Organizador Nerla"},
        TextoEspaniol{"options_question", "mOpciones", "frmOpciones", "LabelDesktopAlert",
                      "¿Cuánto tiempo permanece el mensaje en la bandeja del sistema?"},
        TextoEspaniol{"editor_last_day", "mAgregarTarea", "frmAgregarTarea", "CheckBoxDos4dUltimo", "Último"},
        TextoEspaniol{"editor_back", "mAgregarTarea", "frmAgregarTarea", "BitBtnAnterior", "< A&nterior"},
        TextoEspaniol{"editor_next", "mAgregarTarea", "frmAgregarTarea", "BitBtnSiguiente", "Si&guiente >"}),
    [](const auto& rFila) { return std::string(rFila.param.nombre); });

} // namespace

// A quick reminder made from the menu bar is in the list at once, selected, and the thread is told.
TEST_F(OrganizerList, AQuickReminderFromTheMenuIsListedAndSelected) {
    Seis_Tareas();
    Abrir();
    const int lecturas = Hilo()->Lecturas_Pedidas();
    Control<QAction>("mEn2Horas")->trigger();
    QPushButton* aceptar = nullptr;
    ESPERAR((aceptar = pVentana->findChild<QPushButton*>(QStringLiteral("BitBtnAceptar"))) != nullptr &&
            aceptar->isVisible());
    // A second click while the dialog is open opens nothing more.
    Control<QAction>("mTrayEn1Hora")->trigger();
    EXPECT_EQ(pVentana->findChildren<QPushButton*>(QStringLiteral("BitBtnAceptar")).size(), 1);

    QTest::mouseClick(aceptar, Qt::LeftButton);
    ESPERAR(Columna(0).size() == 7);
    EXPECT_EQ(Seleccionada(), QStringLiteral("Quick Reminder"));
    EXPECT_GT(Hilo()->Lecturas_Pedidas(), lecturas);
}

// The Sound Manager opens from the toolbar once, titled as its menu item, and a new default sound
// reaches the running thread.
TEST_F(OrganizerList, TheSoundManagerOpensOnceAndItsDefaultSoundReachesTheThread) {
    Abrir();
    QTest::mouseClick(Control<QToolButton>("SpeedButtonSonido"), Qt::LeftButton);
    QDialog* dialogo = nullptr;
    ESPERAR((dialogo = pVentana->findChild<QDialog*>(QStringLiteral("frmCambiarSonido"))) != nullptr &&
            dialogo->isVisible());
    EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Sound Manager"));
    Control<QAction>("mManejadorDeSonidos")->trigger();
    EXPECT_EQ(pVentana->findChildren<QDialog*>(QStringLiteral("frmCambiarSonido")).size(), 1);

    auto* lista = dialogo->findChild<QListWidget*>(QStringLiteral("ListBox"));
    ASSERT_NE(lista, nullptr);
    const QList<QListWidgetItem*> tres = lista->findItems(QStringLiteral("Sound 3"), Qt::MatchExactly);
    ASSERT_EQ(tres.size(), 1);
    lista->setCurrentItem(tres.first());
    QTest::mouseClick(dialogo->findChild<QPushButton*>(QStringLiteral("BitBtnUsarComoPredeterminado")), Qt::LeftButton);
    ESPERAR(Hilo()->Ajustes().psDefaultSound == QStringLiteral("s3.mp3"));
}

// Options closed with OK: the window speaks the new language and the running thread gets the new
// snooze time and font.
TEST_F(OrganizerList, OptionsApplyTheLanguageAndHandTheThreadItsSettings) {
    Seis_Tareas();
    Abrir();
    QTest::mouseClick(Control<QToolButton>("SpeedButtonOpciones"), Qt::LeftButton);
    QDialog* opciones = nullptr;
    ESPERAR((opciones = pVentana->findChild<QDialog*>(QStringLiteral("frmOpciones"))) != nullptr &&
            opciones->isVisible());
    auto* lenguaje = opciones->findChild<QComboBox*>(QStringLiteral("ComboBoxLenguaje"));
    auto* snooze = opciones->findChild<QComboBox*>(QStringLiteral("ComboBoxSnooze"));
    ASSERT_NE(lenguaje, nullptr);
    ASSERT_NE(snooze, nullptr);
    lenguaje->setCurrentIndex(1);
    snooze->setCurrentIndex(snooze->count() - 1);
    QTest::mouseClick(opciones->findChild<QPushButton*>(QStringLiteral("BitBtnAceptar")), Qt::LeftButton);

    ESPERAR(pVentana->windowTitle().startsWith(QStringLiteral("Organizador Nerla")));
    EXPECT_EQ(Control<QAction>("mOpciones")->text(), QStringLiteral("&Opciones"));
    EXPECT_EQ(Hilo()->Ajustes().piDefaultSnoozeTime, 60);
    EXPECT_EQ(TRegistro().Leer(HKEY_CURRENT_USER, LlavePrograma, QStringLiteral("SnoozeTime"), QString()),
              QStringLiteral("60"));
}

// The Options dialog's OK reaches the running thread and the notifications (which show with the
// window's settings) in one change, with no restart; Cancel changes nothing.
TEST_F(OrganizerList, OptionsChangeTheRunningProgramsSettingsOnceAndCancelNotAtAll) {
    Abrir();
    QList<std::pair<TAjustes, TAjustes>> cambios;
    QObject::connect(&pVentana->Almacen_Ajustes(), &TAlmacenAjustes::Ajustes_Cambiados,
                     [&](const TAjustes& rNuevos, const TAjustes& rAnteriores) {
                         cambios.append({rNuevos, rAnteriores});
                     });
    TThreadAlerta* hilo = Hilo();
    ASSERT_NE(hilo, nullptr);
    const TAjustes antes = pVentana->Almacen_Ajustes().Ajustes();
    ASSERT_TRUE(hilo->Mostrar_Perdidos());

    QDialog* opciones = nullptr;
    const auto abrir_opciones = [&] {
        // A dialog closed before goes when control returns to the event loop.
        ESPERAR(pVentana->findChild<QDialog*>(QStringLiteral("frmOpciones")) == nullptr);
        QTest::mouseClick(Control<QToolButton>("SpeedButtonOpciones"), Qt::LeftButton);
        ESPERAR((opciones = pVentana->findChild<QDialog*>(QStringLiteral("frmOpciones"))) != nullptr &&
                opciones->isVisible());
    };
    abrir_opciones();
    ASSERT_NE(opciones, nullptr);
    auto* fuentes = opciones->findChild<QComboBox*>(QStringLiteral("ComboBoxFont"));
    ASSERT_GE(fuentes->count(), 2);
    // Another family, chosen with the arrow keys as a user does.
    fuentes->setFocus();
    QTest::keyClick(fuentes, fuentes->currentIndex() + 1 < fuentes->count() ? Qt::Key_Down : Qt::Key_Up);
    const QString fuente = fuentes->currentText();
    ASSERT_NE(fuente, antes.psFontMensaje);
    QTest::mouseClick(opciones->findChild<QRadioButton*>(QStringLiteral("RadioButtonPermanente")), Qt::LeftButton);
    QTest::mouseClick(opciones->findChild<QCheckBox*>(QStringLiteral("CheckBoxMostrarPerdidos")), Qt::LeftButton);
    QTest::mouseClick(opciones->findChild<QPushButton*>(QStringLiteral("BitBtnAceptar")), Qt::LeftButton);

    ESPERAR(!cambios.isEmpty());
    ASSERT_EQ(cambios.size(), 1);
    EXPECT_EQ(cambios[0].second, antes);
    TAjustes esperados = antes;
    esperados.psFontMensaje = fuente;
    esperados.pbDesktopAlertPermanent = true;
    esperados.pbMostrarPerdidos = false;
    EXPECT_EQ(cambios[0].first, esperados);
    EXPECT_EQ(pVentana->Almacen_Ajustes().Ajustes(), esperados) << "what the notifications show with";
    EXPECT_EQ(Hilo(), hilo) << "the same thread, not a restarted one";
    EXPECT_EQ(hilo->Ajustes().psFontMensaje, fuente);
    EXPECT_FALSE(hilo->Mostrar_Perdidos());

    opciones = nullptr;
    abrir_opciones();
    ASSERT_NE(opciones, nullptr);
    QTest::mouseClick(opciones->findChild<QCheckBox*>(QStringLiteral("CheckBoxMostrarPerdidos")), Qt::LeftButton);
    QTest::mouseClick(opciones->findChild<QPushButton*>(QStringLiteral("BitBtnCancelar")), Qt::LeftButton);
    ESPERAR(pVentana->findChild<QDialog*>(QStringLiteral("frmOpciones")) == nullptr);
    EXPECT_EQ(cambios.size(), 1);
    EXPECT_FALSE(hilo->Mostrar_Perdidos());
}

namespace {

// The desktop's keys on the list: Delete asks and deletes the selected reminder, Enter edits it.
TEST_F(OrganizerList, DeleteAsksAndDeletesAndEnterEditsTheSelectedRow) {
    Seis_Tareas();
    Abrir();
    pVentana->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pVentana.get()));
    auto* lista = Control<QTreeView>("ListView");
    Clic_Fila(QStringLiteral("beta"));
    const QString archivo = psCarpeta + QStringLiteral("a.od");

    piRespuesta = 2;
    QTest::keyClick(lista, Qt::Key_Delete);
    ASSERT_EQ(paCajas.size(), 1u);
    EXPECT_EQ(paCajas[0].psTexto, QStringLiteral("Are you sure you want to delete the reminder: beta?"));
    EXPECT_TRUE(QFile::exists(archivo));
    piRespuesta = 1;
    QTest::keyClick(lista, Qt::Key_Delete);
    EXPECT_FALSE(QFile::exists(archivo));
    EXPECT_EQ(Columna(0).size(), 5);
    // No row is selected now: the key asks nothing and deletes nothing.
    paCajas.clear();
    QTest::keyClick(lista, Qt::Key_Delete);
    EXPECT_TRUE(paCajas.empty());
    EXPECT_EQ(Columna(0).size(), 5);

    // Enter without a selection does nothing either; with one it edits that row.
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_EQ(pVentana->findChild<QDialog*>(QStringLiteral("frmAgregarTarea")), nullptr);
    EXPECT_TRUE(paCajas.empty());
    Clic_Fila(QStringLiteral("zeta"));
    QTest::keyClick(lista, Qt::Key_Return);
    QDialog* editor = nullptr;
    ESPERAR((editor = pVentana->findChild<QDialog*>(QStringLiteral("frmAgregarTarea"))) != nullptr &&
            editor->isVisible());
    EXPECT_EQ(editor->findChild<QLineEdit*>(QStringLiteral("EditTresTituloTarea"))->text(), QStringLiteral("zeta"));
}

// Ctrl+N adds, Ctrl+Q asks before it shuts down, F1 opens the help, wherever the focus is.
TEST_F(OrganizerList, CtrlNAddsCtrlQAsksToShutDownAndF1OpensTheHelp) {
    AbridorDePrueba abridor; // the help opens in a stand-in, never in a browser
    Seis_Tareas();
    Abrir();
    pVentana->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pVentana.get()));
    QWidget* resumen = Control<QPlainTextEdit>("MemoSummary");
    resumen->setFocus();

    QSignalSpy ayuda(Control<QAction>("mVerAyuda"), &QAction::triggered);
    QTest::keyClick(resumen, Qt::Key_F1);
    EXPECT_EQ(ayuda.size(), 1);

    piRespuesta = 2;
    QTest::keyClick(resumen, Qt::Key_Q, Qt::ControlModifier);
    ASSERT_EQ(paCajas.size(), 1u);
    EXPECT_EQ(paCajas[0].psTipo, QStringLiteral("Confirm"));
    EXPECT_TRUE(paCajas[0].psTexto.endsWith(QStringLiteral("Do you want to shut down Nerla Organizer?")));
    EXPECT_TRUE(pVentana->isVisible());
    EXPECT_TRUE(Hilo()->isRunning());

    QTest::keyClick(resumen, Qt::Key_N, Qt::ControlModifier);
    QDialog* editor = nullptr;
    ESPERAR((editor = pVentana->findChild<QDialog*>(QStringLiteral("frmAgregarTarea"))) != nullptr &&
            editor->isVisible());
    EXPECT_TRUE(editor->findChild<QLineEdit*>(QStringLiteral("EditTresTituloTarea"))->text().isEmpty());
}

// The tray menu shuts the program down after the same question as the Start menu.
TEST_F(OrganizerList, TheTrayMenuShutsDownAfterTheQuestion) {
    Abrir();
    pVentana->close(); // in the tray
    ASSERT_FALSE(pVentana->isVisible());
    piRespuesta = 2;
    Control<QAction>("mTrayApagar")->trigger();
    ASSERT_EQ(paCajas.size(), 1u);
    EXPECT_EQ(paCajas[0].psTipo, QStringLiteral("Confirm"));
    EXPECT_TRUE(Hilo()->isRunning());

    piRespuesta = 1;
    QTimer::singleShot(0, Control<QAction>("mTrayApagar"), &QAction::trigger);
    QTimer::singleShot(20000, [] { QCoreApplication::exit(99); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(Hilo(), nullptr);
}

// The tray's hint follows the reloads (a reminder fired) and the clock (midnight makes
// "Tomorrow" "Today"); with nothing to fire it is the program's name.
TEST_F(OrganizerList, TheTrayHintNamesTheNextReminderAndFollowsReloadsAndTheClock) {
    Abrir();
    auto* bandeja = Control<QSystemTrayIcon>("TrayIcon");
    EXPECT_EQ(bandeja->toolTip(), pVentana->windowTitle());

    Seis_Tareas();
    ASSERT_TRUE(pOtroPrograma->Publicar(TMensajesSistema::TMensaje::NerlaOrganizerReadFiles));
    ESPERAR(bandeja->toolTip() == QStringLiteral("Next: gamma, Tomorrow at 8:00 AM"));

    // Just before midnight the clock runs on by itself; no reload is asked for, the hint follows.
    QElapsedTimer reloj;
    reloj.start();
    const double antes = Desde(2011, 3, 1, 23, 59, 58);
    Reloj::Fijar_Fuente([antes, reloj] { return antes + double(reloj.elapsed()) / 86400000.0; });
    pVentana->findChild<QTimer*>(QStringLiteral("TimerBandeja"))->start(20); // not half a minute
    ESPERAR(bandeja->toolTip() == QStringLiteral("Next: gamma, Today at 8:00 AM"));

    // The daily reminder fired at 8:00; the reload names the next one.
    Reloj::Fijar(Desde(2011, 3, 2, 8, 0, 1));
    TTipoTarea diaria = Una_Vez(QStringLiteral("gamma"), Desde(2011, 1, 1, 8, 0), Desde(2011, 3, 2, 8, 0));
    diaria.tiTareaTipo = TipoDiaria;
    Tarea(QStringLiteral("c.od"), diaria);
    Q_EMIT Hilo()->Mensaje_Thread(1026, 1, 0, QString());
    ESPERAR(bandeja->toolTip() == QStringLiteral("Next: Alpha, Today at 9:00 AM"));

    pVentana->Cambiar_Lenguaje(1);
    ESPERAR(bandeja->toolTip() == QStringLiteral("Siguiente: Alpha, Hoy a las 9:00 AM"));
}

// Where the list is empty it says how to add a reminder, in the language of the program.
TEST_F(OrganizerList, AnEmptyListSaysHowToAddAReminder) {
    Abrir();
    auto* pista = Control<QLabel>("LabelListaVacia");
    EXPECT_TRUE(pista->isVisible());
    EXPECT_EQ(pista->text(), QStringLiteral("There are no reminders yet.\nClick Add or press Ctrl+N to add one."));
    pVentana->Cambiar_Lenguaje(1);
    EXPECT_EQ(pista->text(),
              QStringLiteral("Todavía no hay recordatorios.\nHaz clic en Agregar o presiona Ctrl+N para agregar uno."));

    Tarea(QStringLiteral("a.od"), Una_Vez(QStringLiteral("beta"), Desde(2011, 3, 2, 9, 0)));
    ASSERT_TRUE(pOtroPrograma->Publicar(TMensajesSistema::TMensaje::NerlaOrganizerReadFiles));
    ESPERAR(Columna(0).size() == 1);
    EXPECT_FALSE(pista->isVisible());
}

// While the folder is read at start-up (held here, as a slow disk holds it) the empty list says so,
// in the language of the program, instead of saying there are no reminders.
TEST_F(OrganizerList, AListStillBeingReadSaysSoRatherThanThatThereAreNoReminders) {
    Tarea(QStringLiteral("a.od"), Una_Vez(QStringLiteral("beta"), Desde(2011, 3, 2, 9, 0)));
    TRetencion retencion;
    const bool leyendo = Abrir_Con_Lectura_Retenida(retencion);
    auto* pista = Control<QLabel>("LabelListaVacia");
    const bool visible = pista->isVisible();
    const QString texto = pista->text();
    retencion.Soltar(); // before any assertion can end the test with the read held
    Lector().Fijar_Antes_De_Leer({});
    ASSERT_TRUE(leyendo);
    EXPECT_TRUE(visible);
    EXPECT_EQ(texto, QStringLiteral("Reading your reminders…"));
    ESPERAR(Columna(0) == QStringList{QStringLiteral("beta")});
    EXPECT_FALSE(pista->isVisible());
}

// A start-up read that fails (the folder is gone) ends the reading too: the hint stops saying the
// reminders are being read, and the problem box says why.
TEST_F(OrganizerList, AStartUpReadThatFailsNoLongerSaysTheRemindersAreBeingRead) {
    ASSERT_TRUE(QDir(psCarpeta).removeRecursively());
    pVentana = std::make_unique<TfrmMain>(QStringList{}, pOpciones);
    pVentana->Mostrar_Al_Iniciar();
    auto* pista = Control<QLabel>("LabelListaVacia");
    ESPERAR(Hilo() != nullptr && !pVentana->Carga_Pendiente());
    EXPECT_TRUE(pista->isVisible());
    EXPECT_EQ(pista->text(), QStringLiteral("There are no reminders yet.\nClick Add or press Ctrl+N to add one."));
}

// However wide the window, the columns fill the list: the name takes what the dates leave.
TEST_F(OrganizerList, TheColumnsFillTheWidthOfAWideWindow) {
    Seis_Tareas();
    Abrir();
    auto* lista = Control<QTreeView>("ListView");
    for (const int ancho : {1280, 900}) {
        pVentana->resize(ancho, 700);
        ESPERAR(pVentana->width() == ancho);
        QCoreApplication::processEvents();
        EXPECT_EQ(lista->header()->length(), lista->viewport()->width()) << ancho;
        EXPECT_GT(lista->columnWidth(0), 200) << ancho;
    }
}

} // namespace

namespace {

struct CasoDialogoTamano {
    const char* psNombre;
    const char* psAccion; // the menu command that opens it
    const char* psDialogo;
};
const CasoDialogoTamano kDialogos[] = {
    {"Editor", "mAgregarTarea", "frmAgregarTarea"},
    {"QuickReminder", "mEn10Minutos", "frmQuickReminder"},
    {"Options", "mOpciones", "frmOpciones"},
    {"SoundManager", "mManejadorDeSonidos", "frmCambiarSonido"},
    {"About", "mAcerca", "frmAbout"},
};

class DialogSize : public OrganizerList, public ::testing::WithParamInterface<std::tuple<CasoDialogoTamano, int>> {};

// Every dialog, in either language, opens whole on a 1280x800 screen and can be made no larger.
TEST_P(DialogSize, FitsA1280x800Screen) {
    const auto& [caso, lenguaje] = GetParam();
    TRegistro().Grabar(HKEY_CURRENT_USER, LlavePrograma, QStringLiteral("Language"), QString::number(lenguaje));
    Abrir();
    Control<QAction>(caso.psAccion)->trigger();
    QDialog* dialogo = nullptr;
    ESPERAR((dialogo = pVentana->findChild<QDialog*>(QLatin1String(caso.psDialogo))) != nullptr &&
            dialogo->isVisible());
    QCoreApplication::processEvents();
    EXPECT_LE(dialogo->minimumSizeHint().width(), 1280);
    EXPECT_LE(dialogo->minimumSizeHint().height(), 800);
    EXPECT_LE(dialogo->minimumWidth(), 1280);
    EXPECT_LE(dialogo->minimumHeight(), 800);
    EXPECT_LE(dialogo->width(), 1280);
    EXPECT_LE(dialogo->height(), 800);
}

INSTANTIATE_TEST_SUITE_P(Organizer, DialogSize,
                         ::testing::Combine(::testing::ValuesIn(kDialogos), ::testing::Values(0, 1)),
                         [](const auto& rFila) {
                             return std::string(std::get<0>(rFila.param).psNombre) +
                                    (std::get<1>(rFila.param) == 1 ? "Spanish" : "English");
                         });

// Eight reminders, two of them alike but for their files and the case of their names: they tie in
// every order.
class FirstFill : public OrganizerList {
protected:
    void SetUp() override {
        OrganizerList::SetUp();
        Seis_Tareas();
        Tarea(QStringLiteral("h1.od"), Una_Vez(QStringLiteral("twin"), Desde(2011, 3, 3, 9, 0)));
        Tarea(QStringLiteral("h2.od"), Una_Vez(QStringLiteral("Twin"), Desde(2011, 3, 3, 9, 0)));
    }
};

// The rows of the first read go in at once, in the list's order; rows that tie keep the folder's
// order whichever way the list is sorted.
TEST_F(FirstFill, PutsEveryRowInAtOnceAndTiesKeepTheFoldersOrder) {
    pVentana = std::make_unique<TfrmMain>(QStringList{}, pOpciones);
    const auto* filtro = qobject_cast<const QSortFilterProxyModel*>(Control<QTreeView>("ListView")->model());
    ASSERT_NE(filtro, nullptr);
    QSignalSpy inserciones(filtro->sourceModel(), &QAbstractItemModel::rowsInserted);
    pVentana->Mostrar_Al_Iniciar();
    ASSERT_TRUE(Esperar_Hasta([&] { return Hilo() != nullptr && !pVentana->Carga_Pendiente(); }));
    EXPECT_EQ(inserciones.size(), 1);
    EXPECT_EQ(Columna(0), (QStringList{"gamma", "Alpha", "beta", "twin", "Twin", "zeta", "start", "Delta"}));
    Clic_Columna(0);
    EXPECT_EQ(Columna(0), (QStringList{"Alpha", "beta", "Delta", "gamma", "start", "twin", "Twin", "zeta"}));
    Clic_Columna(0);
    EXPECT_EQ(Columna(0), (QStringList{"zeta", "twin", "Twin", "start", "gamma", "Delta", "beta", "Alpha"}));
    EXPECT_TRUE(Control<QTreeView>("ListView")->header()->isSortIndicatorShown());
    EXPECT_FALSE(Control<QLabel>("LabelListaVacia")->isVisible());
}

// The list is put in order while the folder is read; a header click before the read ends orders
// the first fill by the list's new column and direction.
TEST_F(FirstFill, FollowsAHeaderClickMadeWhileTheFolderIsRead) {
    TRetencion retencion;
    const bool leyo = Abrir_Con_Lectura_Retenida(retencion);
    Clic_Columna(0);
    Clic_Columna(0);
    retencion.Soltar(); // the window's read, and the thread's if it reads on its own
    ASSERT_TRUE(leyo);
    ASSERT_TRUE(Esperar_Hasta([&] { return Hilo() != nullptr && !pVentana->Carga_Pendiente(); }));
    Lector().Fijar_Antes_De_Leer({});
    EXPECT_EQ(Columna(0), (QStringList{"zeta", "twin", "Twin", "start", "gamma", "Delta", "beta", "Alpha"}));
    const QHeaderView* cabecera = Control<QTreeView>("ListView")->header();
    EXPECT_EQ(cabecera->sortIndicatorSection(), 0);
    EXPECT_EQ(cabecera->sortIndicatorOrder(), Qt::DescendingOrder);
}

} // namespace

// The Missed Reminders window driven offscreen by its controls: its rows in both languages, Open
// through a stand-in alert window program, Dismiss and Dismiss All, the deletion of an
// auto-delete reminder nobody answered, and the main window that opens it.
#include "ApoyoOrganizer.h"
#include "Controles.h"
#include "EntornoPrueba.h"
#include "Esperar.h"
#include "ImprimirTexto.h"
#include "IniciosRegistrados.h"
#include "common/ArchivoTarea.h"
#include "common/BloqueoCarpetaTareas.h"
#include "common/CargarTareas.h"
#include "common/FechaOle.h"
#include "common/NerlaConfig.h"
#include "common/Reloj.h"
#include "organizer/engine/uThreadAlerta.h"
#include "organizer/gui/dialogs/uVentanaPerdidos.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <memory>
#include <optional>

using namespace Organizer;
using FechaOle::Desde;

namespace {

// The program's message texts put this character between a reminder's line and its error line, so
// the expected texts are built with it.
const QChar CR(0x000D);

// Tuesday 1 March 2011, 10:00, on a clock that stands still.
const double Ahora = Desde(2011, 3, 1, 10, 0);

// The window on its own, with no main window: a fixed clock, a message-box answerer that records
// every text, one temporary folder for reminder files and one for programs, and alert settings
// that the window reads through a callback each time it needs them.
class MissedReminders : public ::testing::Test {
protected:
    void SetUp() override {
        // With the clock stopped at Ahora, a due time of 28 Feb 9:00 always reads as "Yesterday",
        // and TearDown restores the clock.
        Reloj::Fijar(Ahora);
        // No box is shown; each text is kept in paCajas and answered with 1, so an empty paCajas
        // at the end means nothing was reported.
        Fijar_Respondedor_Cajas([this](const TCajaMensaje& rCaja) {
            paCajas << rCaja.psTexto;
            return 1;
        });
        ASSERT_TRUE(pTareas.isValid());
        ASSERT_TRUE(pProgramas.isValid());
        // The alert window program: records its arguments, one line a start, and ends.
        QFile chimora(pProgramas.filePath(QStringLiteral("Chimora")));
        ASSERT_TRUE(chimora.open(QIODevice::WriteOnly));
        // Each start appends its arguments, each in angle brackets, and then a newline to the log,
        // so one line is one start; the single quotes keep a temporary path with spaces as one
        // word.
        chimora.write("#!/bin/sh\nfor a in \"$@\"; do printf '<%s>' \"$a\"; done >> '" + QFile::encodeName(Registro()) +
                      "'\necho >> '" + QFile::encodeName(Registro()) + "'\n");
        chimora.close();
        // The owner execute bit is what lets the window start the script as a program.
        ASSERT_TRUE(chimora.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // The window looks for Chimora in psEXEPath, as the error text that ends with the script's
        // path in the test below shows.
        pAjustes.psEXEPath = pProgramas.path();
        // The sounds folder and the four values below reach the alert window's arguments: the Open
        // test expects "/sounds/" joined with the default sound, then the snooze minutes and the
        // font.
        pAjustes.psAppDataSoundsAllUsers = QStringLiteral("/sounds");
        pAjustes.pAjustes.psDefaultSound = QStringLiteral("s2.mp3");
        pAjustes.pAjustes.piDefaultSnoozeTime = 10;
        pAjustes.pAjustes.psFontMensaje = QStringLiteral("DejaVu Sans");
    }
    // The window goes first, while the temporary folders its rows point at still exist (members
    // die after TearDown), and before the answerer that captures this is cleared.
    void TearDown() override {
        pVentana.reset();
        Fijar_Respondedor_Cajas({});
        Reloj::Restablecer();
    }

    // The log sits in the programs folder, so it disappears with the fixture and each test starts
    // with no recorded starts.
    QString Registro() const { return pProgramas.filePath(QStringLiteral("chimora.log")); }
    // Each start of the alert window program: its arguments.
    QList<QStringList> Inicios() const { return Inicios_Registrados(Registro()); }

    // A reminder written with the program's own writer; the record as the list would have read it.
    TTipoTarea Tarea(const QString& rsArchivo, const QString& rsNombre, int riTipo = TipoUnaVez) {
        // Every plain reminder starts 28 Feb 2011 at 9:00, the day before Ahora, and is created a
        // month earlier, with its last run equal to its start.
        TTipoTarea t;
        t.tsFile = pTareas.filePath(rsArchivo);
        t.tsTaskName = rsNombre;
        t.tiTareaTipo = riTipo;
        t.tdFechaInicio = Desde(2011, 2, 28, 9, 0);
        t.tdFechaCreacion = Desde(2011, 2, 1);
        t.tdLastRunTime = t.tdFechaInicio;
        if (riTipo == TipoSemanal)
            t.tsDiasSemana = QStringLiteral("15");
        // Written to disk before it is returned, so the window's later reads and deletions act on
        // a real file.
        Grabar_Archivo_Tarea(t.tsFile, t);
        return t;
    }
    // A quick reminder with an alert window that fired and ended without the user.
    TRecordatorioPerdido Sin_Confirmar(const QString& rsArchivo, const QString& rsNombre) {
        TTipoTarea t;
        t.tsFile = pTareas.filePath(rsArchivo);
        t.tsTaskName = rsNombre;
        t.tiTareaTipo = TipoUnaVez;
        t.tiAutoDelete = 1;
        t.tiChimora = ModoVentana;
        t.tdFechaInicio = Desde(2011, 3, 1, 9, 30);
        t.tdFechaCreacion = Desde(2011, 3, 1, 9, 0);
        t.tdLastRunTime = t.tdFechaInicio;
        Grabar_Archivo_Tarea(t.tsFile, t);
        // The third field set to true marks an alert that fired and got no answer; with
        // tiAutoDelete 1 that is what makes Dismiss, Dismiss All and Escape delete the file.
        return {t, t.tdFechaInicio, true};
    }
    // The mark is false, so dismissing such a row never deletes its file.
    static TRecordatorioPerdido Perdido(const TTipoTarea& rTarea, double rdVencimiento) {
        return {rTarea, rdVencimiento, false};
    }

    void Abrir(const TListaPerdidos& raPerdidos, int riLenguaje = 0) {
        // The callback returns pAjustes by value each time it is called, so settings changed after
        // the window opened are the ones used at the click, which the Open test relies on.
        pVentana = std::make_unique<TfrmRecordatoriosPerdidos>([this] { return pAjustes; }, riLenguaje);
        pVentana->Agregar(raPerdidos);
        pVentana->Mostrar();
        // Rows are added before the window is shown, and clicks are only sent once it is exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pVentana.get()));
    }
    QTreeWidget* Lista() const { return Control<QTreeWidget>(*pVentana, "ListViewPerdidos"); }
    // Reads one column from top to bottom; the rows keep the order in which Agregar received them.
    QStringList Columna(int riColumna) const {
        QStringList textos;
        for (int i = 0; i < Lista()->topLevelItemCount(); ++i)
            textos << Lista()->topLevelItem(i)->text(riColumna);
        return textos;
    }
    // Clicks the row's visual centre, as a user would; a failed ASSERT here only leaves this
    // helper, so the calling test goes on.
    void Clic_Fila(int riFila) {
        QTreeWidgetItem* fila = Lista()->topLevelItem(riFila);
        ASSERT_NE(fila, nullptr);
        QTest::mouseClick(Lista()->viewport(), Qt::LeftButton, {}, Lista()->visualItemRect(fila).center());
        ASSERT_EQ(Lista()->currentItem(), fila);
    }

    QTemporaryDir pTareas;
    QTemporaryDir pProgramas;
    TAjustesChimora pAjustes;
    std::unique_ptr<TfrmRecordatoriosPerdidos> pVentana;
    QStringList paCajas;
};

// One language's expected texts: the language code (0 English, 1 Spanish), the window title, the
// three headers, the buttons, and for each row its due and schedule texts.
struct CasoTextos {
    const char* nombre;
    int piLenguaje;
    QString psTitulo;
    QStringList paEncabezados;
    QStringList paBotones; // Open, Dismiss, Dismiss All
    QStringList paVencimientos;
    QStringList paProgramaciones;
};
// gtest prints a case by its name instead of its bytes.
void PrintTo(const CasoTextos& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.nombre;
}
class MissedRemindersTexts : public MissedReminders, public ::testing::WithParamInterface<CasoTextos> {};

TEST_P(MissedRemindersTexts, OneRowEachWithNameDueAndScheduleOnOneLine) {
    const CasoTextos& caso = GetParam();
    // The newline in the name must show as a space, as column 0 expects "Call the bank".
    const TTipoTarea semanal = Tarea(QStringLiteral("a.od"), QStringLiteral("Call\nthe bank"), TipoSemanal);
    const TTipoTarea unaVez = Tarea(QStringLiteral("b.od"), QStringLiteral("Dentist"));
    // Opened in the other language, then switched, as the main window does.
    Abrir({Perdido(semanal, Desde(2011, 2, 28, 9, 0)), Perdido(unaVez, Desde(2011, 2, 25, 17, 45, 30))},
          1 - caso.piLenguaje);
    // Opened with 1 - code, the other language, so every text checked here comes from the switch
    // and not from construction.
    pVentana->Aplicar_Lenguaje(caso.piLenguaje);

    EXPECT_EQ(pVentana->windowTitle(), caso.psTitulo);
    QStringList encabezados;
    for (int i = 0; i < Lista()->columnCount(); ++i)
        encabezados << Lista()->headerItem()->text(i);
    EXPECT_EQ(encabezados, caso.paEncabezados);
    EXPECT_EQ((QStringList{Control<QPushButton>(*pVentana, "BitBtnAbrir")->text(),
                           Control<QPushButton>(*pVentana, "BitBtnDescartar")->text(),
                           Control<QPushButton>(*pVentana, "BitBtnDescartarTodos")->text()}),
              caso.paBotones);
    EXPECT_EQ(Columna(0), (QStringList{"Call the bank", "Dentist"}));
    // 28 Feb 9:00 is the day before Ahora (1 Mar 10:00) and reads "Yesterday at 9:00:00 AM"; 25
    // Feb is older and shows its full date with seconds.
    EXPECT_EQ(Columna(1), caso.paVencimientos);
    EXPECT_EQ(Columna(2), caso.paProgramaciones);
    // Name and due time are shown whole, in the language switched to as well.
    for (int columna : {0, 1})
        for (const QString& texto : Columna(columna))
            EXPECT_GT(Lista()->columnWidth(columna), Lista()->fontMetrics().horizontalAdvance(texto))
                << texto.toStdString();
    // Every button shows its whole text.
    for (const char* nombre : {"BitBtnAbrir", "BitBtnDescartar", "BitBtnDescartarTodos"}) {
        auto* boton = Control<QPushButton>(*pVentana, nombre);
        EXPECT_GE(boton->width(), boton->sizeHint().width()) << nombre;
    }
    // Building and switching the window must not raise a single message box.
    EXPECT_TRUE(paCajas.isEmpty());
}

// The test names come from each case's nombre, "English" and "Spanish".
INSTANTIATE_TEST_SUITE_P(Languages, MissedRemindersTexts,
                         ::testing::Values(CasoTextos{"English",
                                                      0,
                                                      "Missed Reminders",
                                                      {"Name", "Due", "Schedule"},
                                                      {"Open", "Dismiss", "Dismiss All"},
                                                      {"Yesterday at 9:00:00 AM", "Feb 25, 2011 at 5:45:30 PM"},
                                                      {"Every Monday, Friday. Starting on Feb 28, 2011 at 9:00:00 AM",
                                                       "One Time. Feb 28, 2011 at 9:00:00 AM"}},
                                           CasoTextos{"Spanish",
                                                      1,
                                                      "Recordatorios perdidos",
                                                      {"Nombre", "Vencimiento", "Programación"},
                                                      {"Abrir", "Descartar", "Descartar todos"},
                                                      {"Ayer a las 9:00:00 AM", "25/Feb/2011 a las 5:45:30 PM"},
                                                      {"Cada Lunes, Viernes. Iniciando el 28/Feb/2011 a las 9:00:00 AM",
                                                       "Solo Una Vez. 28/Feb/2011 a las 9:00:00 AM"}}),
                         [](const auto& rInfo) { return std::string(rInfo.param.nombre); });

TEST_F(MissedReminders, OpenStartsTheAlertWindowWithTheSettingsOfThatMomentAndTheRowGoes) {
    TTipoTarea propio = Tarea(QStringLiteral("a.od"), QStringLiteral("Own sound"));
    propio.tiUsarSonidoDefault = 0;
    // A path with a space and an apostrophe: the script prints each argument between brackets, so
    // it arriving as one element shows it was passed whole.
    propio.tsPathDelSonido = QStringLiteral("/music/it's mine.wav");
    const TTipoTarea comun = Tarea(QStringLiteral("b.od"), QStringLiteral("Default sound"));
    Abrir({Perdido(propio, propio.tdFechaInicio), Perdido(comun, comun.tdFechaInicio)});
    // Open deletes nothing, so the spy must stay at 0.
    QSignalSpy borradas(pVentana.get(), &TfrmRecordatoriosPerdidos::Tareas_Borradas);

    // Changed after the window opened; the expected arguments show 15 and DejaVu Serif, the values
    // of the moment of the click.
    pAjustes.pAjustes.piDefaultSnoozeTime = 15;
    pAjustes.pAjustes.psFontMensaje = QStringLiteral("DejaVu Serif");
    // No row was clicked, and Open starts the first row's reminder, "Own sound".
    Clic(*pVentana, "BitBtnAbrir");
    ESPERAR(Inicios().size() == 1);
    // The arguments are the file, the sound, the launch token, the snooze minutes and the font;
    // this reminder's own sound is passed because tiUsarSonidoDefault is 0.
    EXPECT_EQ(Inicios().at(0), (QStringList{propio.tsFile, propio.tsPathDelSonido,
                                            QString::fromLatin1(NerlaConfig::LaunchToken), "15", "DejaVu Serif"}));
    // The row that was opened leaves the list, and the window stays while rows remain.
    EXPECT_EQ(Columna(0), QStringList{"Default sound"});
    EXPECT_TRUE(pVentana->isVisible());

    // This reminder uses the default sound, so its argument is the sounds folder joined with the
    // name set now: "/sounds/Bell.wav".
    pAjustes.pAjustes.psDefaultSound = QStringLiteral("Bell.wav");
    Clic_Fila(0);
    Clic(*pVentana, "BitBtnAbrir");
    ESPERAR(Inicios().size() == 2);
    EXPECT_EQ(Inicios().at(1), (QStringList{comun.tsFile, "/sounds/Bell.wav",
                                            QString::fromLatin1(NerlaConfig::LaunchToken), "15", "DejaVu Serif"}));
    // The last row gone, the window goes with it.
    ESPERAR(!pVentana->isVisible());
    // Closing after the last Open counts as accepted.
    EXPECT_EQ(pVentana->result(), int(QDialog::Accepted));
    EXPECT_TRUE(paCajas.isEmpty());
    EXPECT_EQ(borradas.count(), 0);
    // Open leaves both reminder files on disk.
    EXPECT_TRUE(QFile::exists(propio.tsFile));
    EXPECT_TRUE(QFile::exists(comun.tsFile));
}

TEST_F(MissedReminders, AnAlertWindowThatCannotStartIsReportedAndItsRowStays) {
    const TTipoTarea tarea = Tarea(QStringLiteral("a.od"), QStringLiteral("Dentist"));
    // Opened in Spanish (1), so the error text is in Spanish.
    Abrir({Perdido(tarea, tarea.tdFechaInicio)}, 1);
    // With the script gone, Open reports error 800, and the text ends with the path it looked for.
    ASSERT_TRUE(QFile::remove(pProgramas.filePath(QStringLiteral("Chimora"))));
    Clic(*pVentana, "BitBtnAbrir");
    ASSERT_EQ(paCajas.size(), 1);
    EXPECT_TRUE(paCajas[0].startsWith("No se pudo abrir la ventana de alerta del recordatorio: Dentist" + QString(CR) +
                                      "Error 800 - "))
        << paCajas[0].toStdString();
    EXPECT_TRUE(paCajas[0].endsWith(pProgramas.filePath(QStringLiteral("Chimora")))) << paCajas[0].toStdString();

    // A file that is there but cannot run.
    QFile chimora(pProgramas.filePath(QStringLiteral("Chimora")));
    ASSERT_TRUE(chimora.open(QIODevice::WriteOnly));
    chimora.close();
    // A file that exists gives a different number, 801, than a missing one (800); after both
    // failures the row and the window stay.
    Clic(*pVentana, "BitBtnAbrir");
    ASSERT_EQ(paCajas.size(), 2);
    EXPECT_TRUE(paCajas[1].contains(QString(CR) + "Error 801 - ")) << paCajas[1].toStdString();
    EXPECT_EQ(Columna(0), QStringList{"Dentist"});
    EXPECT_TRUE(pVentana->isVisible());
}

TEST_F(MissedReminders, DismissTakesTheSelectedRowAndLeavesItsReminderAlone) {
    const TTipoTarea a = Tarea(QStringLiteral("a.od"), QStringLiteral("First"));
    const TTipoTarea b = Tarea(QStringLiteral("b.od"), QStringLiteral("Second"));
    const TTipoTarea c = Tarea(QStringLiteral("c.od"), QStringLiteral("Third"));
    Abrir({Perdido(a, a.tdFechaInicio), Perdido(b, b.tdFechaInicio), Perdido(c, c.tdFechaInicio)});
    QSignalSpy borradas(pVentana.get(), &TfrmRecordatoriosPerdidos::Tareas_Borradas);

    // The middle row, "Second", is the one dismissed.
    Clic_Fila(1);
    Clic(*pVentana, "BitBtnDescartar");
    EXPECT_EQ(Columna(0), (QStringList{"First", "Third"}));
    // The row that took its place is the one selected next.
    EXPECT_EQ(Lista()->currentItem()->text(0), "Third");
    Clic(*pVentana, "BitBtnDescartar");
    EXPECT_EQ(Columna(0), QStringList{"First"});
    EXPECT_TRUE(pVentana->isVisible());
    // Dismiss only takes rows away: every file stays, no deletion is signalled and no alert window
    // is started.
    for (const TTipoTarea& tarea : {a, b, c})
        EXPECT_TRUE(QFile::exists(tarea.tsFile)) << tarea.tsFile.toStdString();
    EXPECT_EQ(borradas.count(), 0);
    EXPECT_TRUE(Inicios().isEmpty());
}

// Dismiss All and closing the window do the same: every row goes, and an auto-delete reminder
// whose alert nobody answered is deleted as its Close would have.
class MissedRemindersAll : public MissedReminders, public ::testing::WithParamInterface<bool> {};

// With the parameter true the test clicks Dismiss All, with false it presses Escape on the list;
// both must give the same result.
TEST_P(MissedRemindersAll, EveryRowGoesAndOnlyAnUnansweredAutoDeleteReminderIsDeleted) {
    const TTipoTarea normal = Tarea(QStringLiteral("a.od"), QStringLiteral("Weekly"), TipoSemanal);
    // Two unanswered auto-delete reminders next to a plain weekly one.
    const TRecordatorioPerdido rapido = Sin_Confirmar(QStringLiteral("b.od"), QStringLiteral("Tea"));
    const TRecordatorioPerdido otro = Sin_Confirmar(QStringLiteral("c.od"), QStringLiteral("Oven"));
    Abrir({Perdido(normal, normal.tdFechaInicio), rapido, otro});
    QSignalSpy borradas(pVentana.get(), &TfrmRecordatoriosPerdidos::Tareas_Borradas);
    if (GetParam())
        Clic(*pVentana, "BitBtnDescartarTodos");
    else
        QTest::keyClick(Lista(), Qt::Key_Escape);
    ESPERAR(!pVentana->isVisible());
    EXPECT_EQ(Lista()->topLevelItemCount(), 0);
    EXPECT_TRUE(QFile::exists(normal.tsFile));
    EXPECT_FALSE(QFile::exists(rapido.pTarea.tsFile));
    EXPECT_FALSE(QFile::exists(otro.pTarea.tsFile));
    // Two files are deleted, yet the signal is sent once.
    EXPECT_EQ(borradas.count(), 1) << "one reload for all";
    EXPECT_TRUE(paCajas.isEmpty());
    EXPECT_TRUE(Inicios().isEmpty());
}

// The two forms are named "DismissAll" and "Escape".
INSTANTIATE_TEST_SUITE_P(Forms, MissedRemindersAll, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& rInfo) {
    return rInfo.param ? std::string("DismissAll") : std::string("Escape");
});

TEST_F(MissedReminders, AnUnansweredAutoDeleteReminderIsDeletedUnderTheFolderLock) {
    const TRecordatorioPerdido rapido = Sin_Confirmar(QStringLiteral("b.od"), QStringLiteral("Tea"));
    const TTipoTarea normal = Tarea(QStringLiteral("a.od"), QStringLiteral("Weekly"), TipoSemanal);
    // Tea comes first, so it is the row Dismiss takes.
    Abrir({rapido, Perdido(normal, normal.tdFechaInicio)});
    QSignalSpy borradas(pVentana.get(), &TfrmRecordatoriosPerdidos::Tareas_Borradas);
    {
        // Another writer holds the folder: the file stays, the user is told, the row stays.
        const TBloqueoCarpetaTareas otro(rapido.pTarea.tsFile);
        // The language is 0, so the error text is in English, with number 802 after the CR.
        Clic(*pVentana, "BitBtnDescartar");
        ASSERT_EQ(paCajas.size(), 1);
        EXPECT_TRUE(paCajas[0].startsWith("Unable to delete the file: " + rapido.pTarea.tsFile + CR + "Error 802 - "))
            << paCajas[0].toStdString();
        EXPECT_TRUE(QFile::exists(rapido.pTarea.tsFile));
        EXPECT_EQ(Columna(0), (QStringList{"Tea", "Weekly"}));
        EXPECT_EQ(borradas.count(), 0);
    }
    // The lock is released when its scope ends, and the same click now deletes the file, signals
    // once and raises no new box.
    Clic(*pVentana, "BitBtnDescartar");
    EXPECT_FALSE(QFile::exists(rapido.pTarea.tsFile));
    EXPECT_EQ(Columna(0), QStringList{"Weekly"});
    EXPECT_EQ(borradas.count(), 1);
    EXPECT_EQ(paCajas.size(), 1);
}

TEST_F(MissedReminders, AnAutoDeleteReminderSnoozedSinceItWasListedIsKept) {
    TRecordatorioPerdido rapido = Sin_Confirmar(QStringLiteral("b.od"), QStringLiteral("Tea"));
    Abrir({rapido});
    QSignalSpy borradas(pVentana.get(), &TfrmRecordatoriosPerdidos::Tareas_Borradas);
    // The file is rewritten with a snooze at 10:10, ten minutes after Ahora, while the record the
    // window holds still has none.
    TTipoTarea pospuesto = rapido.pTarea;
    pospuesto.tdSnoozeRun = Desde(2011, 3, 1, 10, 10);
    pospuesto.tiSnoozeTime = 10;
    Grabar_Archivo_Tarea(pospuesto.tsFile, pospuesto);
    // The file is kept, so the window decides by what the file holds at the click, not by the
    // record it was given.
    Clic(*pVentana, "BitBtnDescartar");
    // The only row went, so the window hides.
    ESPERAR(!pVentana->isVisible());
    EXPECT_TRUE(QFile::exists(pospuesto.tsFile));
    EXPECT_EQ(borradas.count(), 0);
    EXPECT_TRUE(paCajas.isEmpty());
}

TEST_F(MissedReminders, ASecondReportAddsItsRowsAndUpdatesTheOnesListed) {
    const TTipoTarea semanal = Tarea(QStringLiteral("a.od"), QStringLiteral("Weekly"), TipoSemanal);
    const TTipoTarea unaVez = Tarea(QStringLiteral("b.od"), QStringLiteral("Dentist"));
    // Weekly is first reported as due on 25 Feb.
    Abrir({Perdido(semanal, Desde(2011, 2, 25, 9, 0))});
    // The selection set here must survive the second report.
    Clic_Fila(0);
    const TRecordatorioPerdido rapido = Sin_Confirmar(QStringLiteral("c.od"), QStringLiteral("Tea"));
    // Weekly is reported again, now due 28 Feb: it gets no second row, its due text becomes
    // "Yesterday", and the new rows are added after it in order.
    pVentana->Agregar({Perdido(unaVez, unaVez.tdFechaInicio), Perdido(semanal, Desde(2011, 2, 28, 9, 0)), rapido});
    EXPECT_EQ(Columna(0), (QStringList{"Weekly", "Dentist", "Tea"}));
    EXPECT_EQ(Columna(1).at(0), "Yesterday at 9:00:00 AM");
    EXPECT_EQ(Lista()->currentItem()->text(0), "Weekly");

    // A later report of an unanswered alert without the mark does not take it away.
    TRecordatorioPerdido otraVez = rapido;
    // The second report of Tea comes without the mark.
    otraVez.pbSinConfirmar = false;
    pVentana->Agregar({otraVez});
    // No duplicate row, and Dismiss All still deletes Tea, so the mark given first is kept.
    EXPECT_EQ(Columna(0).size(), 3);
    Clic(*pVentana, "BitBtnDescartarTodos");
    EXPECT_FALSE(QFile::exists(rapido.pTarea.tsFile));
    EXPECT_TRUE(QFile::exists(semanal.tsFile));
    EXPECT_TRUE(QFile::exists(unaVez.tsFile));
}

// The main window opens the list in its place: one window, over it or on its own while it is in
// the tray, never taking the keyboard, in the program's language.
class OrganizerMissed : public OrganizerPrueba {
protected:
    // The list window is looked up among the main window's children; null means there is none.
    TfrmRecordatoriosPerdidos* Ventana() const { return pVentana->findChild<TfrmRecordatoriosPerdidos*>(); }
    TRecordatorioPerdido Perdido(const QString& rsArchivo, const QString& rsNombre) {
        TTipoTarea t = Una_Vez(rsNombre, Desde(2011, 3, 1, 9, 0), Desde(2011, 3, 1, 9, 0));
        t.tsFile = Tarea(rsArchivo, t);
        // Reported as answered (false), so dismissing it never deletes its file.
        return {t, t.tdFechaInicio, false};
    }
};

TEST_F(OrganizerMissed, TheMainWindowShowsOneListAlsoFromTheTrayAndKeepsItInItsLanguage) {
    // Started with "silent", the main window stays hidden, as asserted next: this is the tray
    // case.
    Abrir({QStringLiteral("silent")});
    ASSERT_FALSE(pVentana->isVisible());
    // An empty report creates no window at all.
    pVentana->Mostrar_Recordatorios_Perdidos({});
    EXPECT_EQ(Ventana(), nullptr) << "nothing to show, no window";

    pVentana->Mostrar_Recordatorios_Perdidos({Perdido(QStringLiteral("a.od"), QStringLiteral("Dentist"))});
    TfrmRecordatoriosPerdidos* lista = Ventana();
    ASSERT_NE(lista, nullptr);
    ESPERAR(lista->isVisible());
    // The list neither becomes the active window nor blocks the main window.
    EXPECT_FALSE(lista->isActiveWindow());
    EXPECT_FALSE(lista->isModal());
    EXPECT_EQ(lista->windowTitle(), "Missed Reminders");

    // A second report goes into the same window: one child, two rows.
    pVentana->Mostrar_Recordatorios_Perdidos({Perdido(QStringLiteral("b.od"), QStringLiteral("Tea"))});
    EXPECT_EQ(pVentana->findChildren<TfrmRecordatoriosPerdidos*>().size(), 1);
    EXPECT_EQ(Control<QTreeWidget>("ListViewPerdidos")->topLevelItemCount(), 2);

    // Switching the main window's language also translates the list that is open.
    pVentana->Cambiar_Lenguaje(1);
    EXPECT_EQ(lista->windowTitle(), "Recordatorios perdidos");
    EXPECT_EQ(Control<QPushButton>("BitBtnDescartarTodos")->text(), "Descartar todos");

    QTest::mouseClick(Control<QPushButton>("BitBtnDescartarTodos"), Qt::LeftButton);
    // After Dismiss All the list is no longer among the main window's children.
    ESPERAR(Ventana() == nullptr);
    EXPECT_TRUE(paCajas.empty());
    // The next report builds a new list, which takes the Spanish chosen earlier.
    pVentana->Mostrar_Recordatorios_Perdidos({Perdido(QStringLiteral("a.od"), QStringLiteral("Dentist"))});
    ASSERT_NE(Ventana(), nullptr);
    EXPECT_EQ(Ventana()->windowTitle(), "Recordatorios perdidos");
}

TEST_F(OrganizerMissed, DeletingAnUnansweredReminderReloadsTheList) {
    TTipoTarea t = Una_Vez(QStringLiteral("Tea"), Desde(2011, 3, 1, 9, 30), Desde(2011, 3, 1, 9, 30));
    t.tiAutoDelete = 1;
    t.tiChimora = ModoVentana;
    t.tsFile = Tarea(QStringLiteral("q.od"), t);
    // Called only to write a.od; the returned record is not used.
    Perdido(QStringLiteral("a.od"), QStringLiteral("Dentist"));
    Abrir();
    // The main window's list holds both reminders before anything is dismissed.
    ASSERT_EQ(Columna(0), (QStringList{"Dentist", "Tea"}));
    // Tea is reported with the unanswered mark, so Dismiss on its only row deletes q.od.
    pVentana->Mostrar_Recordatorios_Perdidos({{t, t.tdFechaInicio, true}});
    ASSERT_NE(Ventana(), nullptr);
    QTest::mouseClick(Control<QPushButton>("BitBtnDescartar"), Qt::LeftButton);
    // The main window's list then drops Tea without any other step, so the deletion makes it
    // reload.
    ESPERAR(Columna(0) == QStringList{"Dentist"});
    EXPECT_FALSE(QFile::exists(t.tsFile));
    EXPECT_TRUE(paCajas.empty());
}

// The whole road with the real alert thread: a reminder due while the program was not running
// is listed at the start, recorded, and not listed again by the next start.
TEST_F(OrganizerMissed, AReminderDueWhileTheProgramWasNotRunningIsListedOnceAndNotAgainAfterARestart) {
    TTipoTarea t = Una_Vez(QStringLiteral("Dentist"), Desde(2011, 3, 1, 9, 0));
    t.tdFechaCreacion = Desde(2011, 2, 28, 9, 0);
    const QString archivo = Tarea(QStringLiteral("a.od"), t);
    // Reads the file back; a failed read gives 0, so the wait below keeps trying.
    const auto ultima_ejecucion = [&] {
        TTipoTarea leida;
        return Leer_Tarea(archivo, leida) == 0 ? leida.tdLastRunTime : 0;
    };

    Abrir();
    // Up to 10 seconds for the alert thread's first pass to report the reminder.
    ESPERAR_HASTA(Ventana() != nullptr, 10000);
    const auto* lista = Control<QTreeWidget>("ListViewPerdidos");
    ASSERT_EQ(lista->topLevelItemCount(), 1);
    EXPECT_EQ(lista->topLevelItem(0)->text(0), "Dentist");
    // The reminder is recorded as run: its last run time in the file becomes its due time.
    ESPERAR(ultima_ejecucion() == t.tdFechaInicio);

    // The main window is destroyed and opened again, which is a restart over the same files.
    pVentana.reset();
    Abrir();
    // Waits for a finished pass, so a report of it would have been sent by now.
    ESPERAR(Hilo() != nullptr && Hilo()->Ultima_Pasada() != 0);
    // A report of that pass would already be waiting to be delivered.
    QCoreApplication::processEvents();
    // The reminder was recorded as run, so the restart lists nothing and opens no window.
    EXPECT_EQ(Ventana(), nullptr);
}

} // namespace

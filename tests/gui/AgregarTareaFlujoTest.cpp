/*
 * Drives the add and edit reminder wizard through its pages with simulated clicks, typing and
 * picker changes, then checks the page reached, the focus, the captions, the summaries, the
 * message boxes and the task files written. Every test uses the AddTaskWizard fixture. Abrir opens
 * the window, Siguiente reports the page that Next lands on, Cajas lists the message texts shown,
 * and paGrabadas and Lineas_Del_Archivo expose what Finish saved. Four parameterized suites, each
 * driven by a table of named cases, cover leaving a schedule page, Finish on one-time reminders
 * that lie in the past, the Now button and sound file names. Reloj::Fijar sets the clock, so that
 * date checks and past-time checks have a fixed point.
 */
#include "ApoyoAgregarTarea.h"

#include "common/ArchivoTarea.h"
#include "common/CargarTareas.h"
#include "common/FechaOle.h"
#include "common/NumeroSinPunto.h"
#include "common/Reloj.h"
#include "platform/Registro.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <functional>

namespace {

// A carriage return. The expected message texts join their parts with it, usually two in a row
// between a heading and the value it reports.
const QString CR(QChar(0x000D));

// Reads the wizard's own title label. This label changes with the page's type (for example "Add
// Reminder - Hourly"), unlike the window title, which the tests read with windowTitle().
QString Titulo(const AddTaskWizard& p) {
    return p.Control<QLabel>("LabelTitulo")->text();
}

// Abrir with no arguments opens a new reminder on the type page with one-time preselected. Back is
// disabled there because there is no earlier page.
TEST_F(AddTaskWizard, NewOpensOnTheTypePageAndNextAndBackMoveTheTitle) {
    Abrir();
    EXPECT_EQ(Pagina(), QStringLiteral("TabSheetInicio"));
    EXPECT_TRUE(Control<QRadioButton>("RadioButtonUnoSoloUnaVez")->isChecked());
    EXPECT_FALSE(Control<QPushButton>("BitBtnAnterior")->isEnabled());
    EXPECT_EQ(Control<QPushButton>("BitBtnSiguiente")->text(), QStringLiteral("&Next >"));
    EXPECT_EQ(Titulo(*this), QStringLiteral("Add Reminder"));
    EXPECT_EQ(pVentana->windowTitle(), QStringLiteral("Nerla Organizer"));

    Clic("RadioButtonUnoPorHoras");
    // Each type leads to its own schedule page, here TabSheetDos6 for hourly, and the first date
    // picker there takes the focus.
    EXPECT_EQ(Siguiente(), QStringLiteral("TabSheetDos6"));
    EXPECT_EQ(Titulo(*this), QStringLiteral("Add Reminder - Hourly"));
    EXPECT_EQ(Foco(), QStringLiteral("DateTimePickerDos6FechaInicio"));
    EXPECT_TRUE(Control<QPushButton>("BitBtnAnterior")->isEnabled());

    Clic("BitBtnAnterior");
    EXPECT_EQ(Pagina(), QStringLiteral("TabSheetInicio"));
    EXPECT_EQ(Titulo(*this), QStringLiteral("Add Reminder"));
    // Back puts the focus on the type radio that was chosen, not on the first radio of the page.
    EXPECT_EQ(Foco(), QStringLiteral("RadioButtonUnoPorHoras"));
    EXPECT_FALSE(Control<QPushButton>("BitBtnAnterior")->isEnabled());

    // Back from the action page returns to the schedule page of the type.
    Clic("RadioButtonUnoDiariamente");
    // The first Next reaches the daily schedule page (TabSheetDos2), and the checked one reaches
    // the action page.
    Siguiente();
    EXPECT_EQ(Siguiente(), QStringLiteral("TabSheetTres"));
    EXPECT_EQ(Foco(), QStringLiteral("EditTresTituloTarea"));
    Clic("BitBtnAnterior");
    EXPECT_EQ(Pagina(), QStringLiteral("TabSheetDos2"));
    // On the action page the button reads &Finish (see the start-up edit test), so going back must
    // restore the Next caption.
    EXPECT_EQ(Control<QPushButton>("BitBtnSiguiente")->text(), QStringLiteral("&Next >"));

    // Cancel closes without saving and without asking, so no task file exists and no message box
    // was shown.
    Clic("BitBtnCancelar");
    EXPECT_FALSE(pVentana->isVisible());
    EXPECT_TRUE(Archivos_De_Tareas().isEmpty());
    EXPECT_TRUE(Cajas().isEmpty());
}

TEST_F(AddTaskWizard, SpanishCaptions) {
    // A first argument of -1 with a blank task opens a new reminder. The third argument 1 switches
    // captions and messages to Spanish, as the checks below show.
    Abrir(-1, TTipoTarea(), 1);
    EXPECT_EQ(Titulo(*this), QStringLiteral("Agregar Recordatorio"));
    EXPECT_EQ(pVentana->windowTitle(), QStringLiteral("Organizador Nerla"));
    EXPECT_EQ(Control<QPushButton>("BitBtnSiguiente")->text(), QStringLiteral("Si&guiente >"));
    Clic("RadioButtonUnoSemanalmente");
    Siguiente();
    EXPECT_EQ(Titulo(*this), QStringLiteral("Agregar Recordatorio - Semanal"));
    // The day's name as written; the '&' only underlines its key.
    EXPECT_EQ(Control<QCheckBox>("CheckBoxDos3Mie")->text().remove(u'&'), QStringLiteral("Miércoles"));
}

// A page that refuses Next: what is done on it, the message and where the focus goes.
struct TCasoCheque {
    // Test name suffix, also printed by PrintTo.
    const char* psNombre;
    // Object name of the type radio clicked on the first page.
    const char* psRadio;
    // Acts on the schedule page before the second Next.
    std::function<void(AddTaskWizard&)> pPaso;
    QString psMensaje; // empty: the page is left for the action page
    // Object name expected to hold the focus after the second Next, whether the page was left or
    // not.
    const char* psFoco;
};

// gtest finds this overload by argument lookup and prints only the case name, instead of a byte
// dump of the struct with its std::function.
void PrintTo(const TCasoCheque& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.psNombre;
}

// Shared prefix of the end-before-start message. Each case appends the end as the message formats
// it.
const QString kFinAntes =
    QStringLiteral("The end date is earlier than start date") + CR + CR + QStringLiteral("End date = ");

const TCasoCheque kCasosCheque[] = {
    {"Daily_EndBefore", "RadioButtonUnoDiariamente",
     [](AddTaskWizard& p) {
         // The proposed start is Mar 1, 2011 9:15 AM (see the summary test). An end of 9:14:59 on
         // the same day is one second earlier, so the page refuses it and focuses the end date.
         p.Clic("RadioButtonDos2Hasta");
         p.Hora("DateTimePickerDos2HoraFin", QTime(9, 14, 59));
         p.Fecha("DateTimePickerDos2FechaFin", QDate(2011, 3, 1));
     },
     kFinAntes + QStringLiteral("Mar 1, 2011 9:14:59 AM"), "DateTimePickerDos2FechaFin"},
    {"Daily_EndEqualPasses", "RadioButtonUnoDiariamente",
     [](AddTaskWizard& p) {
         // An end equal to the start, 9:15 on Mar 1, passes: only an end strictly earlier than the
         // start is refused.
         p.Clic("RadioButtonDos2Hasta");
         p.Fecha("DateTimePickerDos2FechaFin", QDate(2011, 3, 1));
         p.Hora("DateTimePickerDos2HoraFin", QTime(9, 15));
     },
     QString(), "EditTresTituloTarea"},
    {"Daily_EndBeforeButForever", "RadioButtonUnoDiariamente",
     [](AddTaskWizard& p) { p.Fecha("DateTimePickerDos2FechaFin", QDate(2011, 2, 1)); }, QString(),
     "EditTresTituloTarea"},
    {"Weekly_NoDay", "RadioButtonUnoSemanalmente", [](AddTaskWizard&) {},
     QStringLiteral("Please choose at least one day of the week"), "CheckBoxDos3Lun"},
    {"Weekly_EndBefore", "RadioButtonUnoSemanalmente",
     [](AddTaskWizard& p) {
         // All days are ticked so that only the end date can fail. Setting just the date leaves
         // the end time at 11:59:59 PM, which the expected text shows.
         p.Clic("BitBtnDos3TodosDias");
         p.Clic("RadioButtonDos3Hasta");
         p.Fecha("DateTimePickerDos3FechaFin", QDate(2011, 2, 28));
     },
     kFinAntes + QStringLiteral("Feb 28, 2011 11:59:59 PM"), "DateTimePickerDos3FechaFin"},
    {"Monthly_NoMonth", "RadioButtonUnoMensualmente", [](AddTaskWizard& p) { p.Clic("CheckBoxDos4d1"); },
     QStringLiteral("Please choose at least one month"), "CheckBoxDos4Ene"},
    {"Monthly_NoDay", "RadioButtonUnoMensualmente", [](AddTaskWizard& p) { p.Clic("BitBtnDos4TodosMeses"); },
     QStringLiteral("Please choose at least one day"), "CheckBoxDos4d1"},
    {"Monthly_OnlyLastPasses", "RadioButtonUnoMensualmente",
     [](AddTaskWizard& p) {
         // A single month with only the Last day ticked counts as a chosen day, so the page is
         // left.
         p.Clic("CheckBoxDos4Mar");
         p.Clic("CheckBoxDos4dUltimo");
     },
     QString(), "EditTresTituloTarea"},
    {"Hourly_EmptyList", "RadioButtonUnoPorHoras",
     [](AddTaskWizard& p) {
         // Hours mode is chosen and a day is ticked, so the empty hour list is the only thing left
         // to fail.
         p.Clic("RadioButtonDos6Hours");
         p.Clic("CheckBoxDos6Lun");
     },
     QStringLiteral("Please add at least one hour"), "BitBtnDos6Agregar"},
    {"Hourly_RangeBackwards", "RadioButtonUnoPorHoras",
     [](AddTaskWizard& p) {
         // In range mode a 9:00 start with a 7:00 end is refused, and the focus goes back to the
         // start time.
         p.Hora("DateTimePickerDos6StartTime", QTime(9, 0));
         p.Hora("DateTimePickerDos6EndTime", QTime(7, 0));
         p.Clic("CheckBoxDos6Lun");
     },
     QStringLiteral("The end time is earlier than start time") + CR + CR + QStringLiteral("End time = 07:00 AM"),
     "DateTimePickerDos6StartTime"},
    {"Hourly_NoDay", "RadioButtonUnoPorHoras", [](AddTaskWizard&) {},
     QStringLiteral("Please choose at least one day of the week"), "CheckBoxDos6Lun"},
    // The hourly start counts from noon of its date.
    {"Hourly_EndBeforeNoon", "RadioButtonUnoPorHoras",
     [](AddTaskWizard& p) {
         p.Clic("CheckBoxDos6Lun");
         p.Clic("RadioButtonDos6Hasta");
         p.Fecha("DateTimePickerDos6FechaFin", QDate(2011, 3, 1));
         // 11:00 AM on Mar 1 is later than the 9:15 proposed start but earlier than the noon that
         // the hourly check compares against, so it is refused.
         p.Hora("DateTimePickerDos6HoraFin", QTime(11, 0));
     },
     kFinAntes + QStringLiteral("Mar 1, 2011 11:00:00 AM"), "DateTimePickerDos6FechaFin"},
    {"Yearly_EndBefore", "RadioButtonUnoAnualmente",
     [](AddTaskWizard& p) {
         // An end date a year before the proposed start, again with the default 11:59:59 PM end
         // time.
         p.Clic("RadioButtonDos7Hasta");
         p.Fecha("DateTimePickerDos7FechaFin", QDate(2010, 3, 1));
     },
     kFinAntes + QStringLiteral("Mar 1, 2010 11:59:59 PM"), "DateTimePickerDos7FechaFin"},
    {"OneTime_InThePastPasses", "RadioButtonUnoSoloUnaVez",
     [](AddTaskWizard& p) { p.Fecha("DateTimePickerDos1FechaInicio", QDate(2000, 1, 1)); }, QString(),
     "EditTresTituloTarea"},
};

// Adds the parameter interface to the fixture, so that TEST_P bodies can call the same helpers as
// TEST_F bodies.
class AddTaskChecks : public AddTaskWizard, public ::testing::WithParamInterface<TCasoCheque> {};

TEST_P(AddTaskChecks, LeavingTheSchedulePage) {
    const TCasoCheque& caso = GetParam();
    Abrir();
    Clic(caso.psRadio);
    // The page of the chosen type is kept, so that a refusal can be checked as staying exactly
    // there.
    const QString pagina = Siguiente();
    caso.pPaso(*this);
    const QString destino = Siguiente();
    if (caso.psMensaje.isEmpty()) {
        EXPECT_EQ(destino, QStringLiteral("TabSheetTres"));
        // A page that is left shows no message box at all.
        EXPECT_TRUE(Cajas().isEmpty());
    } else {
        EXPECT_EQ(destino, pagina);
        EXPECT_EQ(Cajas(), QStringList{caso.psMensaje});
        // A refused Next stays on the schedule page, so the caption must still read Next rather
        // than Finish.
        EXPECT_EQ(Control<QPushButton>("BitBtnSiguiente")->text(), QStringLiteral("&Next >"));
    }
    EXPECT_EQ(Foco(), QLatin1String(caso.psFoco));
}

// Case names come from psNombre. gtest needs them to be unique and made only of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Checks, AddTaskChecks, ::testing::ValuesIn(kCasosCheque),
                         [](const auto& rInfo) { return std::string(rInfo.param.psNombre); });

TEST_F(AddTaskWizard, FinishRefusesABlankNameAndAMissingSoundFile) {
    Abrir();
    Siguiente();
    Siguiente();
    // A name of spaces only must count as blank, so the check trims the name before testing it.
    Escribir("EditTresTituloTarea", QStringLiteral("   "));
    Clic("BitBtnSiguiente");
    EXPECT_EQ(Cajas(), QStringList{QStringLiteral("Please enter a Name")});
    EXPECT_EQ(Foco(), QStringLiteral("EditTresTituloTarea"));

    Escribir("EditTresTituloTarea", QStringLiteral("Call"));
    Clic("RadioButtonTresSeleccionarSonido");
    Elegir("ComboBoxTresSeleccionaUnSonido", QStringLiteral("Bell.wav"));
    // The file is removed after it was chosen, so the list still offers it and only the check at
    // Finish can find it gone.
    ASSERT_TRUE(QFile::remove(pAjustes.pCarpetas.psAppDataSoundsAllUsers + QStringLiteral("Bell.wav")));
    Clic("BitBtnSiguiente");
    EXPECT_EQ(Cajas(),
              QStringList{QStringLiteral("Sound file not found. Please verify the correct file name was given")});
    EXPECT_EQ(Foco(), QStringLiteral("ComboBoxTresSeleccionaUnSonido"));
    EXPECT_TRUE(pVentana->isVisible());
    // The refused Finish leaves the wizard open and writes no task file.
    EXPECT_TRUE(Archivos_De_Tareas().isEmpty());
}

// Collects the hour list's texts in display order, the order that is saved and shown in the
// summary.
QStringList Lista_De_Horas(const AddTaskWizard& p) {
    QStringList horas;
    auto* lista = p.Control<QListWidget>("ListBoxDos6Horas");
    for (int i = 0; i < lista->count(); ++i)
        horas << lista->item(i)->text();
    return horas;
}

// Adding 13:00, 8:00 and 12:00 must give 08:00 AM, 12:00 PM, 01:00 PM. The list is ordered by time
// of day, not by its text, where "01:00 PM" would come first.
TEST_F(AddTaskWizard, HourListKeepsEightOrderedHoursWithoutRepeats) {
    Abrir();
    Clic("RadioButtonUnoPorHoras");
    Siguiente();
    Clic("RadioButtonDos6Hours");
    auto* agregar = Control<QPushButton>("BitBtnDos6Agregar");
    auto* borrar = Control<QPushButton>("BitBtnDos6Borrar");
    EXPECT_FALSE(borrar->isEnabled());
    for (const QTime& hora : {QTime(13, 0), QTime(8, 0), QTime(12, 0)}) {
        Hora("DateTimePickerDos6Hora", hora);
        Clic("BitBtnDos6Agregar");
    }
    EXPECT_EQ(Lista_De_Horas(*this), (QStringList{"08:00 AM", "12:00 PM", "01:00 PM"}));
    EXPECT_TRUE(borrar->isEnabled());

    Hora("DateTimePickerDos6Hora", QTime(12, 0));
    Clic("BitBtnDos6Agregar");
    // A repeated hour is refused with a message and leaves the list unchanged.
    EXPECT_EQ(Cajas(), QStringList{QStringLiteral("Hour already exists")});
    EXPECT_EQ(Lista_De_Horas(*this), (QStringList{"08:00 AM", "12:00 PM", "01:00 PM"}));

    for (int h : {1, 2, 3, 4, 5}) {
        // 18:30 through 22:30 bring the list from three hours to eight.
        Hora("DateTimePickerDos6Hora", QTime(h + 17, 30));
        Clic("BitBtnDos6Agregar");
    }
    EXPECT_EQ(Lista_De_Horas(*this).size(), 8);
    EXPECT_EQ(Lista_De_Horas(*this).last(), QStringLiteral("10:30 PM"));
    // The ninth Add: the button is already off, so a click adds nothing.
    EXPECT_FALSE(agregar->isEnabled());
    Hora("DateTimePickerDos6Hora", QTime(23, 0));
    // The mouse click goes straight to the disabled button, and the count must stay at eight.
    QTest::mouseClick(agregar, Qt::LeftButton);
    EXPECT_EQ(Lista_De_Horas(*this).size(), 8);

    // Delete the selected hour: Add comes back.
    auto* lista = Control<QListWidget>("ListBoxDos6Horas");
    // Clicks inside the viewport at the centre of the second row, which selects "12:00 PM" the way
    // a user would.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(1)).center());
    Clic("BitBtnDos6Borrar");
    EXPECT_EQ(Lista_De_Horas(*this).size(), 7);
    EXPECT_FALSE(Lista_De_Horas(*this).contains(QStringLiteral("12:00 PM")));
    EXPECT_TRUE(agregar->isEnabled());
    // The summary is rebuilt after a delete, and with 12:00 PM gone only the two remaining hours
    // sit next to each other.
    EXPECT_TRUE(
        Control<QPlainTextEdit>("MemoDos6Resumen")->toPlainText().contains(QStringLiteral("Hours 08:00 AM, 01:00 PM")));
}

// An hourly reminder as the list holds it, with the fields only the editor carries over.
TTipoTarea Tarea_Guardada(const QString& rsArchivo) {
    // Besides the schedule, this sets the fields that only the running reminder changes (creation
    // date, snooze values, last run). The edit tests expect these to survive an edit.
    TTipoTarea tarea;
    tarea.tsFile = rsArchivo;
    tarea.tsTaskName = QStringLiteral("Old name");
    tarea.tsMensaje = QStringLiteral("Keep");
    tarea.tsSummary = QStringLiteral("old");
    tarea.tiChimora = ModoVentana;
    tarea.tiTocarSonido = 1;
    tarea.tiUsarSonidoDefault = 2;
    tarea.tsSonidoElegido = QStringLiteral("sound 3");
    tarea.tsPathDelSonido = QStringLiteral("/x/s3.mp3");
    tarea.tiTareaTipo = TipoHoras;
    tarea.tdFechaInicio = FechaOle::Desde(2011, 2, 1, 12, 0);
    tarea.tiSiempreRepetirHasta = 1;
    tarea.tdFechaFin = FechaOle::Desde(2011, 12, 31, 18, 0);
    tarea.tsDiasSemana = QStringLiteral("135");
    tarea.tiRangoHoras = 2;
    tarea.tsHorasLista = QStringLiteral("08:00 AM,01:00 PM");
    tarea.tdFechaCreacion = FechaOle::Desde(2010, 5, 6, 7, 8, 9);
    tarea.tiSnoozeTime = 15;
    tarea.tdSnoozeRun = 0;
    tarea.tdLastRunTime = FechaOle::Desde(2011, 2, 28, 13, 0);
    return tarea;
}

QString Valor(const QStringList& raLineas, const QString& rsLlave) {
    for (const QString& linea : raLineas)
        if (linea.startsWith(rsLlave + QLatin1Char('=')))
            return linea.mid(rsLlave.size() + 1);
    return QStringLiteral("<none>");
}

TEST_F(AddTaskWizard, EditingKeepsTheFileAndWhatTheAlertsWroteMeanwhile) {
    QDir().mkpath(pAjustes.pCarpetas.psAppDataSystemLocal);
    // The task is saved to disk and read back with Leer_Tarea, so that the wizard edits the task
    // as it was loaded from its file.
    const QString archivo = pAjustes.pCarpetas.psAppDataSystemLocal + QStringLiteral("data4060312345-7.od");
    TTipoTarea guardada = Tarea_Guardada(archivo);
    Grabar_Archivo_Tarea(archivo, guardada);
    TTipoTarea leida;
    ASSERT_EQ(Leer_Tarea(archivo, leida), 0);

    // A non-negative first argument opens an edit of the given task, straight on the schedule page
    // of its type.
    Abrir(3, leida);
    EXPECT_EQ(Pagina(), QStringLiteral("TabSheetDos6"));
    EXPECT_EQ(Titulo(*this), QStringLiteral("Edit Reminder - Hourly"));
    EXPECT_TRUE(Control<QPushButton>("BitBtnAnterior")->isEnabled());
    EXPECT_TRUE(Control<QRadioButton>("RadioButtonDos6Hours")->isChecked());
    // A stored list shows in alphabetical order until the next Add.
    EXPECT_EQ(Lista_De_Horas(*this), (QStringList{"01:00 PM", "08:00 AM"}));
    EXPECT_TRUE(Control<QCheckBox>("CheckBoxDos6Vie")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>("CheckBoxDos6Mar")->isChecked());

    ASSERT_EQ(Siguiente(), QStringLiteral("TabSheetTres"));
    EXPECT_TRUE(Control<QRadioButton>("RadioButtonTresSeleccionarSonido")->isChecked());
    // The stored choice "sound 3" differs from the entry "Sound 3" in case only, and the entry
    // must still be selected.
    EXPECT_EQ(Control<QComboBox>("ComboBoxTresSeleccionaUnSonido")->currentText(), QStringLiteral("Sound 3"));
    Escribir("EditTresTituloTarea", QStringLiteral("New name"));

    // The reminder fires and is snoozed while the editor is open.
    guardada.tdLastRunTime = FechaOle::Desde(2011, 3, 1, 9, 0);
    guardada.tiSnoozeTime = 20;
    guardada.tdSnoozeRun = FechaOle::Desde(2011, 3, 1, 9, 20);
    Grabar_Archivo_Tarea(archivo, guardada);

    Clic("BitBtnSiguiente");
    EXPECT_EQ(Cajas(), QStringList{QStringLiteral("Reminder edited successfully")});
    // Exactly one save, to the path the task was loaded from.
    EXPECT_EQ(paGrabadas, QStringList{archivo});
    QString escrito;
    const QStringList lineas = Lineas_Del_Archivo(&escrito);
    EXPECT_EQ(escrito, archivo);
    EXPECT_EQ(Valor(lineas, QStringLiteral("TaskName1")), QStringLiteral("New name"));
    EXPECT_EQ(Valor(lineas, QStringLiteral("Mensaje1")), QStringLiteral("Keep"));
    // The hour list was never touched, so its stored alphabetical order is written back unchanged.
    EXPECT_EQ(Valor(lineas, QStringLiteral("HorasLista")), QStringLiteral("01:00 PM,08:00 AM"));
    EXPECT_EQ(Valor(lineas, QStringLiteral("FechaCreacion")), Float_To_Str_Sin_Punto(guardada.tdFechaCreacion));
    EXPECT_EQ(Valor(lineas, QStringLiteral("SnoozeTime")), QStringLiteral("20"));
    EXPECT_EQ(Valor(lineas, QStringLiteral("SnoozeRun")), Float_To_Str_Sin_Punto(guardada.tdSnoozeRun));
    EXPECT_EQ(Valor(lineas, QStringLiteral("LastRunTime")), Float_To_Str_Sin_Punto(guardada.tdLastRunTime));
    EXPECT_EQ(Valor(lineas, QStringLiteral("FechaFin")), Float_To_Str_Sin_Punto(guardada.tdFechaFin));
}

TEST_F(AddTaskWizard, EditingAChangedTypeKeepsTheFileName) {
    QDir().mkpath(pAjustes.pCarpetas.psAppDataSystemLocal);
    const QString archivo = pAjustes.pCarpetas.psAppDataSystemLocal + QStringLiteral("data1-1.od");
    Grabar_Archivo_Tarea(archivo, Tarea_Guardada(archivo));
    TTipoTarea leida;
    ASSERT_EQ(Leer_Tarea(archivo, leida), 0);
    // The edit opens on the hourly page. Back returns to the type page, where the type is changed
    // to yearly.
    Abrir(0, leida);
    Clic("BitBtnAnterior");
    Clic("RadioButtonUnoAnualmente");
    ASSERT_EQ(Siguiente(), QStringLiteral("TabSheetDos7"));
    // The values of the other pages are carried over.
    EXPECT_TRUE(Control<QRadioButton>("RadioButtonDos7Hasta")->isChecked());
    ASSERT_EQ(Siguiente(), QStringLiteral("TabSheetTres"));
    Clic("BitBtnSiguiente");
    const QStringList lineas = Lineas_Del_Archivo();
    EXPECT_EQ(Valor(lineas, QStringLiteral("TareaTipo")), QStringLiteral("7"));
    // The yearly type writes no hour list, so the key is absent.
    EXPECT_EQ(Valor(lineas, QStringLiteral("HorasLista")), QStringLiteral("<none>"));
    // Tarea_Guardada({}) is called only to get the same last-run value. That value does not depend
    // on the path.
    EXPECT_EQ(Valor(lineas, QStringLiteral("LastRunTime")), Float_To_Str_Sin_Punto(Tarea_Guardada({}).tdLastRunTime));
}

TEST_F(AddTaskWizard, StartUpReminderTurnsStartingWithTheSessionOn) {
    Abrir();
    // The spy is created after Abrir, so it counts only the settings changes that Finish causes.
    QSignalSpy cambios(&pAlmacen, &TAlmacenAjustes::Ajustes_Cambiados);
    Clic("RadioButtonUnoCuandoLaPCInicie");
    ASSERT_EQ(Siguiente(), QStringLiteral("TabSheetDos5"));
    EXPECT_EQ(Foco(), QStringLiteral("CheckBoxDos5StartWithWindows"));
    // The start-with-session box starts ticked for this type.
    EXPECT_TRUE(Control<QCheckBox>("CheckBoxDos5StartWithWindows")->isChecked());
    Siguiente();
    Escribir("EditTresTituloTarea", QStringLiteral("Mail"));
    Clic("BitBtnSiguiente");
    // The registry value must hold the program's quoted path followed by " silent".
    EXPECT_EQ(TRegistro().Leer(HKEY_CURRENT_USER, LlaveRun, QString::fromLatin1(ValorRun), QString()),
              QLatin1Char('"') + QCoreApplication::applicationFilePath() + QStringLiteral("\" silent"));
    // The program's settings say so, told once, and nothing else in them changed.
    TAjustes esperados = pAjustes;
    esperados.pbStartWithWindows = true;
    ASSERT_EQ(cambios.size(), 1);
    EXPECT_EQ(cambios[0][0].value<TAjustes>(), esperados);
    EXPECT_EQ(Archivos_De_Tareas().size(), 1);
}

// The autostart entry cannot be written: the reminder waits, so that it is not saved to run at a
// start that will not run it.
TEST_F(AddTaskWizard, StartUpReminderWhoseSessionEntryDoesNotReadBackGives100AndSavesNothing) {
    // Locks the autostart file, so that writing the start-up entry fails.
    ASSERT_TRUE(Bloquear_Archivo(TRegistro::Archivo_Autostart()));
    Abrir();
    QSignalSpy cambios(&pAlmacen, &TAlmacenAjustes::Ajustes_Cambiados);
    Clic("RadioButtonUnoCuandoLaPCInicie");
    Siguiente();
    Siguiente();
    Escribir("EditTresTituloTarea", QStringLiteral("Mail"));
    Clic("BitBtnSiguiente");
    const QStringList cajas = Cajas();
    ASSERT_EQ(cajas.size(), 1);
    EXPECT_TRUE(cajas[0].startsWith(QStringLiteral("Error 100. Unable to save to registry"))) << cajas[0].toStdString();
    // The failed entry leaves the settings as they were: no signal is sent and the flag stays off.
    EXPECT_TRUE(cambios.isEmpty());
    EXPECT_FALSE(pAlmacen.Ajustes().pbStartWithWindows);
    EXPECT_TRUE(Archivos_De_Tareas().isEmpty());
    EXPECT_TRUE(pVentana->isVisible());
}

TEST_F(AddTaskWizard, StartUpReminderWithTheBoxClearedLeavesTheSessionAlone) {
    Abrir();
    Clic("RadioButtonUnoCuandoLaPCInicie");
    Siguiente();
    // The box starts ticked, so one click clears it.
    Clic("CheckBoxDos5StartWithWindows");
    Siguiente();
    Escribir("EditTresTituloTarea", QStringLiteral("Mail"));
    Clic("BitBtnSiguiente");
    // With the box cleared, Finish writes no Run value, yet the reminder is still saved.
    EXPECT_TRUE(TRegistro().Leer(HKEY_CURRENT_USER, LlaveRun, QString::fromLatin1(ValorRun), QString()).isEmpty());
    EXPECT_EQ(Archivos_De_Tareas().size(), 1);
}

TEST_F(AddTaskWizard, EditedStartUpReminderOpensOnTheActionPageWhenTheSessionStartsIt) {
    // This task has only a path, a name and a type, and is never written to disk. The wizard works
    // from the in-memory copy.
    TTipoTarea tarea;
    tarea.tsFile = pAjustes.pCarpetas.psAppDataSystemLocal + QStringLiteral("data1-2.od");
    tarea.tsTaskName = QStringLiteral("Boot");
    tarea.tiTareaTipo = TipoAlIniciar;
    // As this test checks, the fourth argument true makes the edited start-up reminder open on the
    // action page, with the Finish caption.
    Abrir(0, tarea, 0, true);
    EXPECT_EQ(Pagina(), QStringLiteral("TabSheetTres"));
    EXPECT_EQ(Control<QPushButton>("BitBtnSiguiente")->text(), QStringLiteral("&Finish"));
    Clic("BitBtnAnterior");
    EXPECT_EQ(Pagina(), QStringLiteral("TabSheetInicio"));
    EXPECT_EQ(Foco(), QStringLiteral("RadioButtonUnoCuandoLaPCInicie"));
}

TEST_F(AddTaskWizard, SoundControlsFollowThePlayBoxAndTheChoice) {
    Abrir();
    Siguiente();
    Siguiente();
    auto* lista = Control<QComboBox>("ComboBoxTresSeleccionaUnSonido");
    // The sounds folder holds three files, listed with the built-in entries' display names first.
    EXPECT_EQ(lista->count(), 3);
    EXPECT_EQ(lista->itemText(0), QStringLiteral("Sound 1"));
    EXPECT_EQ(lista->itemText(2), QStringLiteral("Bell.wav"));
    EXPECT_TRUE(Control<QRadioButton>("RadioButtonTresUsarSonidoDefault")->isChecked());
    // Use Default is checked, so the choice list stays disabled until Select is chosen.
    EXPECT_FALSE(lista->isEnabled());
    Clic("RadioButtonTresSeleccionarSonido");
    EXPECT_TRUE(lista->isEnabled());
    // The play box starts ticked. Clearing it disables every sound control below it.
    Clic("CheckBoxTresTocarSonido");
    for (const char* control :
         {"RadioButtonTresUsarSonidoDefault", "RadioButtonTresSeleccionarSonido", "ComboBoxTresSeleccionaUnSonido",
          "CheckBoxTresRepetirSonido", "BitBtnTresPlaySound", "BitBtnTresStopSound"})
        EXPECT_FALSE(Control<QWidget>(control)->isEnabled()) << control;
}

} // namespace

namespace {

// Text of the named summary memo on the current page.
QString Resumen(const AddTaskWizard& p, const char* rsMemo) {
    return p.Control<QPlainTextEdit>(rsMemo)->toPlainText();
}

TEST_F(AddTaskWizard, SummariesFollowEveryChangeAtOnce) {
    Abrir();
    Clic("RadioButtonUnoDiariamente");
    Siguiente();
    EXPECT_EQ(Resumen(*this, "MemoDos2Resumen"), QStringLiteral("Every day, starting on Mar 1, 2011 at 9:15:00 AM"));
    Clic("RadioButtonDos2Hasta");
    // Choosing Hasta adds an Until line with the default end of 11:59:59 PM on the start date.
    EXPECT_EQ(Resumen(*this, "MemoDos2Resumen"), QStringLiteral("Every day, starting on Mar 1, 2011 at 9:15:00 AM\n"
                                                                "Until Mar 1, 2011 at 11:59:59 PM"));
    Clic("RadioButtonDos2Siempre");
    EXPECT_FALSE(Resumen(*this, "MemoDos2Resumen").contains(QStringLiteral("Until")));
    // Siempre removes the Until line and disables the end date picker.
    EXPECT_FALSE(Control<QWidget>("DateTimePickerDos2FechaFin")->isEnabled());

    Clic("BitBtnAnterior");
    Clic("RadioButtonUnoMensualmente");
    Siguiente();
    Clic("CheckBoxDos4dUltimo");
    // Last was ticked first, and All then ticks days 1 to 31 and leaves Last ticked.
    Clic("BitBtnDos4TodosDias");
    EXPECT_TRUE(Control<QCheckBox>("CheckBoxDos4d31")->isChecked());
    EXPECT_TRUE(Control<QCheckBox>("CheckBoxDos4dUltimo")->isChecked());
    EXPECT_TRUE(Resumen(*this, "MemoDos4Resumen").contains(QStringLiteral("Days: 1, 2, 3")));
    EXPECT_TRUE(Resumen(*this, "MemoDos4Resumen").contains(QStringLiteral("30, 31, Last")));
    // None clears Last as well, so the summary keeps only its starting line.
    Clic("BitBtnDos4NingunoDias");
    EXPECT_FALSE(Control<QCheckBox>("CheckBoxDos4dUltimo")->isChecked());
    EXPECT_EQ(Resumen(*this, "MemoDos4Resumen"), QStringLiteral("Starting on Mar 1, 2011 at 9:15:00 AM"));

    // Now takes the clock's date and its next whole minute.
    Reloj::Fijar(FechaOle::Desde(2011, 3, 2, 10, 11, 12));
    Clic("BitBtnDos4Now");
    // 10:11:12 gives 10:12:00: the seconds are dropped and the minute is advanced by one.
    EXPECT_EQ(Resumen(*this, "MemoDos4Resumen"), QStringLiteral("Starting on Mar 2, 2011 at 10:12:00 AM"));
}

TEST_F(AddTaskWizard, PreviewOfAMissingSoundAsksOrSaysSo) {
    // The default sound names a file that does not exist in the test folders.
    pAjustes.psDefaultSound = QStringLiteral("gone.mp3");
    Abrir();
    Siguiente();
    Siguiente();
    // The answer the fixture gives to the next confirm box.
    piRespuesta = 2;
    Clic("BitBtnTresPlaySound");
    ASSERT_EQ(paCajas.size(), 1);
    EXPECT_EQ(paCajas.first().psTipo, QStringLiteral("Confirm"));
    // The default-sound case asks a question (type Confirm, buttons 1) instead of only reporting
    // the missing file.
    EXPECT_EQ(paCajas.first().piBotones, 1);
    EXPECT_EQ(Cajas(), QStringList{QStringLiteral("There's no default sound assigned. Do you want to set it now?")});

    Clic("RadioButtonTresSeleccionarSonido");
    Elegir("ComboBoxTresSeleccionaUnSonido", QStringLiteral("Sound 3"));
    // A chosen sound whose file was removed only reports "File not found", with no question.
    ASSERT_TRUE(QFile::remove(pAjustes.pCarpetas.psAppDataSoundsAllUsers + QStringLiteral("s3.mp3")));
    Clic("BitBtnTresPlaySound");
    EXPECT_EQ(Cajas(), QStringList{QStringLiteral("File not found")});
}

} // namespace

namespace {

TEST_F(AddTaskWizard, NameAndMessageKeepTheirLimits) {
    Abrir();
    Siguiente();
    Siguiente();
    Escribir("EditTresTituloTarea", QString(60, QLatin1Char('n')));
    // The name field takes at most 50 characters, whatever is typed into it.
    EXPECT_EQ(Control<QLineEdit>("EditTresTituloTarea")->text().size(), 50);
    auto* memo = Control<QPlainTextEdit>("MemoTresMensaje");
    memo->insertPlainText(QString(600, QLatin1Char('m')));
    // The message memo keeps at most 500 characters, even when the text is inserted in one piece.
    EXPECT_EQ(memo->toPlainText().size(), 500);
    Clic("BitBtnSiguiente");
    const QStringList lineas = Lineas_Del_Archivo();
    ASSERT_GE(lineas.size(), 2);
    // The first two lines of the saved file are the name and the message, at their limits.
    EXPECT_EQ(lineas.at(0), QStringLiteral("TaskName1=") + QString(50, QLatin1Char('n')));
    EXPECT_EQ(lineas.at(1), QStringLiteral("Mensaje1=") + QString(500, QLatin1Char('m')));
}

// A task folder that is not a folder: the save is refused and the wizard stays open with what
// the user entered.
TEST_F(AddTaskWizard, ATaskFolderThatIsAFileIsReported) {
    // The task folder is set to "taken/", while a plain file named "taken" is created in the same
    // place. The folder can therefore neither exist nor be created.
    pAjustes.pCarpetas.psAppDataSystemLocal = pCarpeta.path() + QStringLiteral("/taken/");
    QFile ocupado(pCarpeta.path() + QStringLiteral("/taken"));
    ASSERT_TRUE(ocupado.open(QIODevice::WriteOnly));
    ocupado.close();
    Abrir();
    Siguiente();
    Siguiente();
    Escribir("EditTresTituloTarea", QStringLiteral("Lost?"));
    Clic("BitBtnSiguiente");
    EXPECT_EQ(Cajas(), QStringList{QStringLiteral("There is no access to directory: ") +
                                   pAjustes.pCarpetas.psAppDataSystemLocal});
    EXPECT_TRUE(pVentana->isVisible());
    EXPECT_TRUE(paGrabadas.isEmpty());
    EXPECT_EQ(Control<QLineEdit>("EditTresTituloTarea")->text(), QStringLiteral("Lost?"));
}

// The edited reminder's path no longer holds a task file (a folder took its place): the write
// failure is shown, then the missing file, and the wizard stays open.
TEST_F(AddTaskWizard, AFailedWriteIsReportedAndTheWizardStaysOpen) {
    const QString archivo = pAjustes.pCarpetas.psAppDataSystemLocal + QStringLiteral("data1-3.od");
    // mkpath creates a directory at the task file's own path, so writing the task file there
    // fails.
    ASSERT_TRUE(QDir().mkpath(archivo));
    TTipoTarea tarea;
    tarea.tsFile = archivo;
    tarea.tsTaskName = QStringLiteral("Edited");
    Abrir(0, tarea);
    Siguiente();
    Clic("BitBtnSiguiente");
    const QStringList cajas = Cajas();
    ASSERT_EQ(cajas.size(), 2) << cajas.join(QLatin1Char('|')).toStdString();
    // The first box starts with the error number and a carriage return. The text after it is not
    // fixed.
    EXPECT_TRUE(cajas.at(0).startsWith(QStringLiteral("Error 401") + CR)) << cajas.at(0).toStdString();
    // The second box reports the path that Finish could not read.
    EXPECT_EQ(cajas.at(1), QStringLiteral("File not found") + CR + archivo);
    EXPECT_TRUE(pVentana->isVisible());
    EXPECT_TRUE(paGrabadas.isEmpty());
}

} // namespace

namespace {

// The Sound Manager opens over the wizard with the button's caption as its title; once it
// closes, the list shows the sounds folder as it is now and keeps the entry that was chosen.
TEST_F(AddTaskWizard, SoundManagerRefillsTheListAndKeepsTheChoice) {
    Abrir();
    Siguiente();
    Siguiente();
    Clic("RadioButtonTresSeleccionarSonido");
    Elegir("ComboBoxTresSeleccionaUnSonido", QStringLiteral("Bell.wav"));
    QString titulo;
    // The Sound Manager runs modally, so Clic returns only after it closes. A 20 ms timer
    // therefore finds the dialog and closes it from inside its event loop.
    QTimer cerrar;
    QObject::connect(&cerrar, &QTimer::timeout, [&] {
        auto* manejador = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Until the manager opens, the active modal widget is none or the wizard itself, and the
        // timer keeps waiting.
        if (!manejador || manejador == pVentana.get())
            return;
        cerrar.stop();
        titulo = manejador->windowTitle();
        // A new sound file is created while the manager is open. The list must show it once the
        // manager closes.
        QFile nuevo(pAjustes.pCarpetas.psAppDataSoundsAllUsers + QStringLiteral("Alarm.wav"));
        EXPECT_TRUE(nuevo.open(QIODevice::WriteOnly));
        manejador->reject();
    });
    cerrar.start(20);
    Clic("BitBtnTresManejadorDeSonidos");
    EXPECT_EQ(titulo, QStringLiteral("Sound Manager"));
    auto* lista = Control<QComboBox>("ComboBoxTresSeleccionaUnSonido");
    QStringList entradas;
    for (int i = 0; i < lista->count(); ++i)
        entradas << lista->itemText(i);
    // After the refill the built-in sounds come first, then the other files, with the new
    // Alarm.wav before the chosen Bell.wav.
    EXPECT_EQ(entradas, (QStringList{"Sound 1", "Sound 3", "Alarm.wav", "Bell.wav"}));
    EXPECT_EQ(lista->currentText(), QStringLiteral("Bell.wav"));
    EXPECT_TRUE(pVentana->isVisible());
}

} // namespace

namespace {

// A one-time reminder as the list holds it after loading its file: due at rdInicio.
TTipoTarea Una_Vez_Guardada(AddTaskWizard& p, double rdInicio, double rdLastRun, double rdSnoozeRun,
                            int riTipo = TipoUnaVez) {
    // Writes a one-time (or riTipo) task and loads it back with Leer_Tarea, so that the wizard
    // gets the task with the fields its file holds.
    QDir().mkpath(p.pAjustes.pCarpetas.psAppDataSystemLocal);
    TTipoTarea tarea;
    tarea.tsFile = p.pAjustes.pCarpetas.psAppDataSystemLocal + QStringLiteral("data40603375-1.od");
    tarea.tsTaskName = QStringLiteral("Dentist");
    tarea.tiLenguaje = 0;
    tarea.tiChimora = ModoAvisoYVentana;
    tarea.tiTocarSonido = 1;
    tarea.tiUsarSonidoDefault = 1;
    tarea.tsPathDelSonido = p.pAjustes.pCarpetas.psAppDataSoundsAllUsers + QStringLiteral("s1.mp3");
    tarea.tiTareaTipo = riTipo;
    tarea.tdFechaInicio = rdInicio;
    tarea.tdFechaCreacion = FechaOle::Desde(2011, 2, 1);
    tarea.tdLastRunTime = rdLastRun;
    tarea.tdSnoozeRun = rdSnoozeRun;
    // A pending snooze gets a snooze time of 10, otherwise -1. EXPECT is used at the end because
    // ASSERT only works in functions returning void.
    tarea.tiSnoozeTime = rdSnoozeRun != 0 ? 10 : -1;
    Grabar_Archivo_Tarea(tarea.tsFile, tarea);
    TTipoTarea leida;
    EXPECT_EQ(Leer_Tarea(tarea.tsFile, leida), 0);
    return leida;
}

// A one-time reminder that Finish would save: whether it would ever fire decides.
struct TCasoPasado {
    const char* psNombre;
    int piLenguaje;
    // Opens the wizard on the action page; the clock then moves to pdAhora.
    std::function<void(AddTaskWizard&)> pAbrir;
    double pdAhora;
    QString psMensaje; // empty: saved
};

void PrintTo(const TCasoPasado& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.psNombre;
}

const auto kNuevo = [](AddTaskWizard& p) {
    // Opens a new reminder in the language that the test body set before calling this.
    p.Abrir(-1, TTipoTarea(), p.pAjustes.piLenguaje);
    p.Siguiente();
    p.Siguiente();
    p.Escribir("EditTresTituloTarea", QStringLiteral("Dentist"));
};

const TCasoPasado kCasosPasado[] = {
    // The proposed start (9:15) passed while the user was writing.
    {"New_ItsTimePassedWhileTyping", 0, kNuevo, FechaOle::Desde(2011, 3, 1, 9, 15, 0, 1),
     QStringLiteral("The date and time have already passed")},
    {"New_InSpanish", 1, kNuevo, FechaOle::Desde(2011, 3, 1, 9, 20), QStringLiteral("La fecha y hora ya pasaron")},
    {"New_StillAhead", 0, kNuevo, FechaOle::Desde(2011, 3, 1, 9, 14, 59), QString()},
    // Its start is not being set: the name of a reminder that already rang can be corrected.
    {"Edited_AlreadyRang_StartLeftAsItWas", 0,
     [](AddTaskWizard& p) {
         const double inicio = FechaOle::Desde(2011, 3, 1, 8, 0);
         // The start and last run are both 8:00, so the reminder has already rung.
         p.Abrir(0, Una_Vez_Guardada(p, inicio, inicio, 0));
         p.Siguiente();
         p.Escribir("EditTresTituloTarea", QStringLiteral("Dentist at 8"));
     },
     FechaOle::Desde(2011, 3, 1, 9, 0, 5), QString()},
    {"Edited_StartMovedButStillPast", 0,
     [](AddTaskWizard& p) {
         const double inicio = FechaOle::Desde(2011, 3, 1, 8, 0);
         p.Abrir(0, Una_Vez_Guardada(p, inicio, inicio, 0));
         // Only the time changes, to 8:30. Since the start was set and still lies before 9:00:05,
         // Finish refuses.
         p.Hora("DateTimePickerDos1HoraInicio", QTime(8, 30));
         p.Siguiente();
     },
     FechaOle::Desde(2011, 3, 1, 9, 0, 5), QStringLiteral("The date and time have already passed")},
    {"Edited_DateMovedButStillPast", 1,
     [](AddTaskWizard& p) {
         const double inicio = FechaOle::Desde(2011, 3, 1, 8, 0);
         p.Abrir(0, Una_Vez_Guardada(p, inicio, inicio, 0), 1);
         p.Fecha("DateTimePickerDos1FechaInicio", QDate(2011, 2, 28));
         p.Siguiente();
     },
     FechaOle::Desde(2011, 3, 1, 9, 0, 5), QStringLiteral("La fecha y hora ya pasaron")},
    // A daily reminder made a one-time one is a new one-time start.
    {"Edited_DailyMadeOneTime", 0,
     [](AddTaskWizard& p) {
         const double inicio = FechaOle::Desde(2011, 3, 1, 8, 0);
         // The last run is 0, so a daily reminder that never ran becomes one-time with a past
         // start and is refused.
         p.Abrir(0, Una_Vez_Guardada(p, inicio, 0, 0, TipoDiaria));
         p.Clic("BitBtnAnterior");
         p.Clic("RadioButtonUnoSoloUnaVez");
         p.Siguiente();
         p.Siguiente();
     },
     FechaOle::Desde(2011, 3, 1, 9, 0, 5), QStringLiteral("The date and time have already passed")},
    // A snooze still pending fires it again: it can be edited.
    {"Edited_WithASnoozePending", 0,
     [](AddTaskWizard& p) {
         const double inicio = FechaOle::Desde(2011, 3, 1, 8, 0);
         // The snooze at 9:10 lies after the 9:00:05 clock, so the past start does not block
         // saving.
         p.Abrir(0, Una_Vez_Guardada(p, inicio, inicio, FechaOle::Desde(2011, 3, 1, 9, 10)));
         p.Siguiente();
     },
     FechaOle::Desde(2011, 3, 1, 9, 0, 5), QString()},
};

class AddTaskPast : public AddTaskWizard, public ::testing::WithParamInterface<TCasoPasado> {};

TEST_P(AddTaskPast, FinishRefusesAOneTimeReminderThatWouldNeverFire) {
    const TCasoPasado& caso = GetParam();
    // Set before the case opens the wizard, so that kNuevo and the cases can pass it on to Abrir.
    pAjustes.piLenguaje = caso.piLenguaje;
    caso.pAbrir(*this);
    ASSERT_EQ(Pagina(), QStringLiteral("TabSheetTres"));
    const QStringList antes = Archivos_De_Tareas();
    // The clock moves only now. The start the wizard proposed was taken from the clock in force
    // when it opened.
    Reloj::Fijar(caso.pdAhora);
    Clic("BitBtnSiguiente");
    if (caso.psMensaje.isEmpty()) {
        ASSERT_EQ(paGrabadas.size(), 1) << Cajas().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(pVentana->isVisible());
        TTipoTarea leida;
        EXPECT_EQ(Leer_Tarea(paGrabadas.first(), leida), 0);
        return;
    }
    EXPECT_EQ(Cajas(), QStringList{caso.psMensaje});
    // A refusal leads back to the one-time schedule page with the start time focused, and keeps
    // the current language's Next caption.
    EXPECT_EQ(Pagina(), QStringLiteral("TabSheetDos1"));
    EXPECT_EQ(Foco(), QStringLiteral("DateTimePickerDos1HoraInicio"));
    EXPECT_EQ(Control<QPushButton>("BitBtnSiguiente")->text(),
              caso.piLenguaje == 0 ? QStringLiteral("&Next >") : QStringLiteral("Si&guiente >"));
    EXPECT_TRUE(paGrabadas.isEmpty());
    // No task file was added or removed by the refused Finish.
    EXPECT_EQ(Archivos_De_Tareas(), antes);

    // A time ahead, and the same reminder is saved.
    Hora("DateTimePickerDos1HoraInicio", QTime(10, 0));
    Fecha("DateTimePickerDos1FechaInicio", QDate(2011, 3, 1));
    ASSERT_EQ(Siguiente(), QStringLiteral("TabSheetTres"));
    Clic("BitBtnSiguiente");
    ASSERT_EQ(paGrabadas.size(), 1) << Cajas().join(QLatin1Char('|')).toStdString();
    const TValoresTarea valores(Leer_Lineas_Archivo_Tarea(paGrabadas.first()));
    EXPECT_EQ(valores.Valor(QStringLiteral("FechaInicio")), F(2011, 3, 1, 10, 0));
}

INSTANTIATE_TEST_SUITE_P(Past, AddTaskPast, ::testing::ValuesIn(kCasosPasado),
                         [](const auto& rInfo) { return std::string(rInfo.param.psNombre); });

// Now gives a start that Finish still takes a few seconds later: the next whole minute.
struct TCasoNow {
    const char* psNombre;
    // Clock time when Now is clicked.
    double pdAhora;
    // Expected start date after Now.
    QDate pdFecha;
    // Expected start time after Now.
    QTime pdHora;
};

void PrintTo(const TCasoNow& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.psNombre;
}

// 9:00:05 gives 9:01. An exact 10:11:00 still moves on to 10:12. 23:59:30 rolls over to 00:00 on
// the next day.
const TCasoNow kCasosNow[] = {
    {"WithinAMinute", FechaOle::Desde(2011, 3, 1, 9, 0, 5, 250), QDate(2011, 3, 1), QTime(9, 1)},
    {"OnAWholeMinute", FechaOle::Desde(2011, 3, 1, 10, 11, 0), QDate(2011, 3, 1), QTime(10, 12)},
    {"InTheDaysLastMinute", FechaOle::Desde(2011, 3, 1, 23, 59, 30), QDate(2011, 3, 2), QTime(0, 0)},
};

class AddTaskNow : public AddTaskWizard, public ::testing::WithParamInterface<TCasoNow> {};

TEST_P(AddTaskNow, NowGivesAStartThatIsStillAheadWhenSaved) {
    const TCasoNow& caso = GetParam();
    Reloj::Fijar(caso.pdAhora);
    Abrir();
    ASSERT_EQ(Siguiente(), QStringLiteral("TabSheetDos1"));
    Clic("BitBtnDos1Now");
    EXPECT_EQ(Control<QDateEdit>("DateTimePickerDos1FechaInicio")->date(), caso.pdFecha);
    EXPECT_EQ(Control<QTimeEdit>("DateTimePickerDos1HoraInicio")->time(), caso.pdHora);
    ASSERT_EQ(Siguiente(), QStringLiteral("TabSheetTres"));
    Escribir("EditTresTituloTarea", QStringLiteral("Call back"));
    // Moves the clock 2 seconds ahead (2 / 86400 of a day in linear days), so Finish checks a
    // moment after Now was clicked.
    Reloj::Fijar(FechaOle::Desde_Lineal(FechaOle::Lineal(caso.pdAhora) + 2.0 / 86400));
    Clic("BitBtnSiguiente");
    ASSERT_EQ(paGrabadas.size(), 1) << Cajas().join(QLatin1Char('|')).toStdString();
    const TValoresTarea valores(Leer_Lineas_Archivo_Tarea(paGrabadas.first()));
    // The saved start must equal the pickers' date and time, not the later clock.
    EXPECT_EQ(valores.Valor(QStringLiteral("FechaInicio")),
              Float_To_Str_Sin_Punto(FechaOle::Desde(caso.pdFecha, caso.pdHora)));
}

INSTANTIATE_TEST_SUITE_P(Now, AddTaskNow, ::testing::ValuesIn(kCasosNow),
                         [](const auto& rInfo) { return std::string(rInfo.param.psNombre); });

// Opened a few minutes before midnight, a new reminder proposes the first quarter hour of the
// next day, and its end is that day's last second, so a repeat-until reminder passes as it is.
TEST_F(AddTaskWizard, TheProposedStartLiesAheadEvenAcrossMidnight) {
    // The clock is 3.5 minutes before midnight. The proposed start is the next quarter hour, 00:15
    // on the following day.
    Reloj::Fijar(FechaOle::Desde(2011, 3, 1, 23, 56, 30));
    Abrir();
    Clic("RadioButtonUnoDiariamente");
    Siguiente();
    EXPECT_EQ(Control<QDateEdit>("DateTimePickerDos2FechaInicio")->date(), QDate(2011, 3, 2));
    EXPECT_EQ(Control<QTimeEdit>("DateTimePickerDos2HoraInicio")->time(), QTime(0, 15));
    Clic("RadioButtonDos2Hasta");
    // The default end takes the start's date, Mar 2, and its last second, so it never lies before
    // the start.
    EXPECT_EQ(Control<QDateEdit>("DateTimePickerDos2FechaFin")->date(), QDate(2011, 3, 2));
    EXPECT_EQ(Control<QTimeEdit>("DateTimePickerDos2HoraFin")->time(), QTime(23, 59, 59));
    EXPECT_EQ(Siguiente(), QStringLiteral("TabSheetTres"));
    EXPECT_TRUE(Cajas().isEmpty());
}

} // namespace

namespace {

// The sounds folder holds files named in any case; the list shows them by their display names
// and the file keeps the real one.
struct TCasoSonido {
    const char* psNombre;
    // List entry picked in the wizard.
    const char* psElegido; // the entry chosen
    // File name expected in PathSonido, in the case it has on disk.
    const char* psArchivo; // the file it stands for
};

void PrintTo(const TCasoSonido& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.psNombre;
}

const TCasoSonido kCasosSonido[] = {
    {"UpperCaseExtension", "Chime.wav", "Chime.WAV"},
    {"UpperCaseBuiltIn", "Sound 2", "S2.MP3"},
    {"BuiltIn", "Sound 3", "s3.mp3"},
};

class AddTaskSounds : public AddTaskWizard, public ::testing::WithParamInterface<TCasoSonido> {};

TEST_P(AddTaskSounds, TheChosenSoundIsFoundByItsRealName) {
    // Each QFile closes when its iteration ends, leaving two empty sound files with upper-case
    // names.
    for (const char* sonido : {"Chime.WAV", "S2.MP3"}) {
        QFile archivo(pAjustes.pCarpetas.psAppDataSoundsAllUsers + QLatin1String(sonido));
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    }
    Abrir();
    Siguiente();
    Siguiente();
    auto* lista = Control<QComboBox>("ComboBoxTresSeleccionaUnSonido");
    QStringList entradas;
    for (int i = 0; i < lista->count(); ++i)
        entradas << lista->itemText(i);
    // S2.MP3 is listed as the built-in "Sound 2", and Chime.WAV as "Chime.wav" with its extension
    // in lower case.
    EXPECT_EQ(entradas, (QStringList{"Sound 1", "Sound 2", "Sound 3", "Bell.wav", "Chime.wav"}));

    Escribir("EditTresTituloTarea", QStringLiteral("Tea"));
    Clic("RadioButtonTresSeleccionarSonido");
    Elegir("ComboBoxTresSeleccionaUnSonido", QLatin1String(GetParam().psElegido));
    Clic("BitBtnSiguiente");
    EXPECT_EQ(Cajas(), QStringList{QStringLiteral("Reminder added successfully")});
    const TValoresTarea valores(Lineas_Del_Archivo());
    // The entry's display text is stored as the chosen sound, while the path keeps the real file
    // name.
    EXPECT_EQ(valores.Valor(QStringLiteral("SonidoElegido")), QLatin1String(GetParam().psElegido));
    EXPECT_EQ(valores.Valor(QStringLiteral("PathSonido")),
              pAjustes.pCarpetas.psAppDataSoundsAllUsers + QLatin1String(GetParam().psArchivo));
}

INSTANTIATE_TEST_SUITE_P(Sounds, AddTaskSounds, ::testing::ValuesIn(kCasosSonido),
                         [](const auto& rInfo) { return std::string(rInfo.param.psNombre); });

// A reminder saved in English with a built-in sound, edited after the language was switched to
// Spanish: its sound is still chosen, found by its file or, failing that, by its English name.
TEST_F(AddTaskWizard, AnEditAfterTheLanguageChangedKeepsTheSound) {
    // The first path is the real file and the second names no file, so the sound must be found by
    // its English name.
    for (const QString& ruta : {pAjustes.pCarpetas.psAppDataSoundsAllUsers + QStringLiteral("s3.mp3"),
                                QStringLiteral("/another/folder/gone.mp3")}) {
        SCOPED_TRACE(ruta.toStdString());
        const double inicio = FechaOle::Desde(2011, 3, 2, 8, 0);
        // The last run is 0, so this one-time reminder has not rung, and its 8:00 start on Mar 2
        // is not refused at Finish.
        TTipoTarea tarea = Una_Vez_Guardada(*this, inicio, 0, 0);
        // These changes are made only to the loaded copy, and the wizard is opened from that copy.
        tarea.tiUsarSonidoDefault = 2;
        tarea.tsSonidoElegido = QStringLiteral("Sound 3");
        tarea.tsPathDelSonido = ruta;
        Abrir(0, tarea, 1);
        ASSERT_EQ(Siguiente(), QStringLiteral("TabSheetTres"));
        // In Spanish the built-in entry shows as "Sonido 3", and the stored English "Sound 3" must
        // still select it.
        EXPECT_EQ(Control<QComboBox>("ComboBoxTresSeleccionaUnSonido")->currentText(), QStringLiteral("Sonido 3"));
        Clic("BitBtnSiguiente");
        EXPECT_EQ(Cajas(), QStringList{QStringLiteral("El recordatorio se editó exitosamente")});
        const TValoresTarea valores(Leer_Lineas_Archivo_Tarea(tarea.tsFile));
        EXPECT_EQ(valores.Valor(QStringLiteral("SonidoElegido")), QStringLiteral("Sonido 3"));
        // Both paths end up saved as the sounds folder's s3.mp3.
        EXPECT_EQ(valores.Valor(QStringLiteral("PathSonido")),
                  pAjustes.pCarpetas.psAppDataSoundsAllUsers + QStringLiteral("s3.mp3"));
    }
}

} // namespace

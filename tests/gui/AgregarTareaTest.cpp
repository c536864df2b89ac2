/*
 * Drives the add-reminder wizard end to end through the AddTaskWizard fixture and checks what it
 * writes and how it looks. A table of cases picks a reminder type, runs steps on the schedule page
 * and the action page, and then compares the saved file line by line, in order, against the
 * expected lines. The sounds folder is only known at run time, so the expected lines carry a
 * placeholder that is replaced before the comparison. Further tests check the layout at small
 * window sizes, the names a screen reader gets in both languages, and that Alt letters on the
 * weekday, month and type pages do not collide.
 */
#include "ApoyoAgregarTarea.h"
#include "Esperar.h"

#include "common/ArchivoTarea.h"
#include "common/CargarTareas.h"
#include "common/FechaOle.h"
#include "platform/Registro.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTextDocument>
#include <functional>

namespace {

using TPaso = std::function<void(AddTaskWizard&)>;

// Placeholder for the sounds folder in expected lines; the test replaces it with the folder
// setting before comparing.
const QString kSonidos = QStringLiteral("{SONIDOS}");

// The five sound lines written when the sound settings are left as they open: play on, default
// sound, no chosen name, the s1.mp3 path, no repeat.
QStringList Sonido_Predeterminado() {
    return {QStringLiteral("TocarSonido=1"), QStringLiteral("UsarSonidoDefault=1"), QStringLiteral("SonidoElegido="),
            QStringLiteral("PathSonido=") + kSonidos + QStringLiteral("s1.mp3"), QStringLiteral("RepetirSonido=0")};
}

// The four lines that close every case's file.
QStringList Cola_Nueva() {
    return {QStringLiteral("FechaCreacion=") + F(2011, 3, 1, 9, 0, 5), QStringLiteral("SnoozeTime=-1"),
            QStringLiteral("SnoozeRun=0"), QStringLiteral("LastRunTime=0")};
}

// One reminder made from scratch: the type chosen, what is done on its schedule page and on the
// action page, and the lines of the file it must give.
struct TCasoTipo {
    // Test name suffix for the instance, printed on failure by PrintTo.
    const char* psNombre;
    // Wizard language: 0 English, 1 Spanish.
    int piLenguaje;
    // Object name of the type radio button on the first page.
    const char* psRadio;
    // Object name of the schedule page that Next must reach.
    const char* psPagina;
    // Steps run on the schedule page.
    TPaso pPagina;
    // Steps run on the action page before Finish.
    TPaso pAccion;
    // Expected file lines in order, possibly holding kSonidos.
    QStringList paLineas;
};

// GoogleTest uses this overload to print a parameter in failure messages, showing the case name
// instead of the struct's raw bytes.
void PrintTo(const TCasoTipo& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.psNombre;
}

// Joins the groups of lines in the order given, so each case can reuse the shared sound and
// closing groups.
QStringList Con(std::initializer_list<QStringList> raPartes) {
    QStringList lineas;
    for (const QStringList& parte : raPartes)
        lineas << parte;
    return lineas;
}

const TCasoTipo kCasosTipo[] = {
    {"OneTime", 0, "RadioButtonUnoSoloUnaVez", "TabSheetDos1",
     [](AddTaskWizard& p) {
         p.Fecha("DateTimePickerDos1FechaInicio", QDate(2011, 3, 5));
         p.Hora("DateTimePickerDos1HoraInicio", QTime(14, 30));
         // The auto-delete box adds "AutoDelete=1" after the start date.
         p.Clic("CheckBoxDos1AutoDelete");
     },
     [](AddTaskWizard& p) {
         // The title is saved trimmed to "Pay rent". The message keeps only its non-blank lines,
         // leading spaces included, so four typed lines become Mensaje1 and Mensaje2.
         p.Escribir("EditTresTituloTarea", QStringLiteral("  Pay rent  "));
         p.Escribir("MemoTresMensaje", QStringLiteral("Line one\n\n   \n  indented"));
         p.Clic("RadioButtonTresMostrarMensaje");
     },
     Con({{"TaskName1=Pay rent", "Mensaje1=Line one", "Mensaje2=  indented",
           "Summary1=One Time. Mar 5, 2011 at 2:30:00 PM", "Lenguaje=0", "Chimora=1"},
          Sonido_Predeterminado(),
          {"TareaTipo=1", "FechaInicio=" + F(2011, 3, 5, 14, 30), "AutoDelete=1"},
          Cola_Nueva()})},
    {"Daily", 0, "RadioButtonUnoDiariamente", "TabSheetDos2",
     [](AddTaskWizard& p) {
         // Choosing an end date writes SiempreHasta=1 followed by FechaFin.
         p.Clic("RadioButtonDos2Hasta");
         p.Fecha("DateTimePickerDos2FechaFin", QDate(2011, 4, 1));
         p.Hora("DateTimePickerDos2HoraFin", QTime(18, 0));
     },
     [](AddTaskWizard& p) {
         p.Escribir("EditTresTituloTarea", QStringLiteral("Water plants"));
         // Opening a window gives Chimora=2, while showing a message in the first case gave 1 and
         // an untouched action page gives 3.
         p.Clic("RadioButtonTresAbrirVentana");
         // A chosen sound writes UsarSonidoDefault=2, the chosen name, and its file path; the
         // repeat box writes RepetirSonido=1.
         p.Clic("RadioButtonTresSeleccionarSonido");
         p.Elegir("ComboBoxTresSeleccionaUnSonido", QStringLiteral("Sound 3"));
         p.Clic("CheckBoxTresRepetirSonido");
     },
     Con({{"TaskName1=Water plants", "Summary1=Every day, starting on Mar 1, 2011 at 9:15:00 AM",
           "Summary2=Until Apr 1, 2011 at 6:00:00 PM", "Lenguaje=0", "Chimora=2", "TocarSonido=1",
           "UsarSonidoDefault=2", "SonidoElegido=Sound 3", "PathSonido=" + kSonidos + "s3.mp3", "RepetirSonido=1",
           "TareaTipo=2", "FechaInicio=" + F(2011, 3, 1, 9, 15), "SiempreHasta=1", "FechaFin=" + F(2011, 4, 1, 18, 0)},
          Cola_Nueva()})},
    // The sound controls show a chosen sound, but the play box is off: the fixed no-sound lines.
    {"Weekly_NoSound", 0, "RadioButtonUnoSemanalmente", "TabSheetDos3",
     [](AddTaskWizard& p) {
         p.Clic("CheckBoxDos3Lun");
         p.Clic("CheckBoxDos3Vie");
     },
     [](AddTaskWizard& p) {
         p.Escribir("EditTresTituloTarea", QStringLiteral("Gym"));
         p.Clic("RadioButtonTresSeleccionarSonido");
         p.Elegir("ComboBoxTresSeleccionaUnSonido", QStringLiteral("Bell.wav"));
         // The play box starts on, so this click turns it off. The SonidoElegido line is then left
         // out entirely, whatever the combo box shows.
         p.Clic("CheckBoxTresTocarSonido");
     },
     Con({{"TaskName1=Gym", "Summary1=Every Monday, Friday", "Summary2=Starting on Mar 1, 2011 at 9:15:00 AM",
           "Lenguaje=0", "Chimora=3", "TocarSonido=0", "UsarSonidoDefault=1", "PathSonido=0", "RepetirSonido=0",
           "TareaTipo=3", "FechaInicio=" + F(2011, 3, 1, 9, 15), "DiasSemana=15", "SiempreHasta=0",
           "FechaFin=" + F(2011, 3, 1, 23, 59, 59)},
          Cola_Nueva()})},
    {"Monthly_Spanish", 1, "RadioButtonUnoMensualmente", "TabSheetDos4",
     [](AddTaskWizard& p) {
         // Months are written as a comma-bounded list of two-digit numbers, ",01,06,12,"; the day
         // boxes likewise give Dias.
         for (const char* caja :
              {"CheckBoxDos4Ene", "CheckBoxDos4Jun", "CheckBoxDos4Dic", "CheckBoxDos4d5", "CheckBoxDos4dUltimo"})
             p.Clic(caja);
     },
     [](AddTaskWizard& p) { p.Escribir("EditTresTituloTarea", QStringLiteral("Renta")); },
     Con({{"TaskName1=Renta", "Summary1=Meses: Enero, Junio, Diciembre", "Summary2=Días: 5, Último",
           "Summary3=Iniciando el 1/Mar/2011 a las 9:15:00 AM", "Lenguaje=1", "Chimora=3"},
          Sonido_Predeterminado(),
          {"TareaTipo=4", "FechaInicio=" + F(2011, 3, 1, 9, 15), "Meses=,01,06,12,", "Dias=,05,32,"},
          Cola_Nueva()})},
    {"AtStartUp", 0, "RadioButtonUnoCuandoLaPCInicie", "TabSheetDos5", [](AddTaskWizard&) {},
     [](AddTaskWizard& p) { p.Escribir("EditTresTituloTarea", QStringLiteral("Backup")); },
     Con({{"TaskName1=Backup", "Summary1=When the Computer Starts", "Lenguaje=0", "Chimora=3"},
          Sonido_Predeterminado(),
          {"TareaTipo=5"},
          Cola_Nueva()})},
    {"Hourly_Range", 0, "RadioButtonUnoPorHoras", "TabSheetDos6",
     [](AddTaskWizard& p) {
         // A range of hours writes RangoHoras=1, its start, end and step, and an empty HorasLista.
         p.Hora("DateTimePickerDos6StartTime", QTime(8, 0));
         p.Hora("DateTimePickerDos6EndTime", QTime(17, 0));
         p.Elegir("ComboBoxDos6RepeatEvery", QStringLiteral("2 Hours"));
         p.Clic("CheckBoxDos6Mar");
         p.Clic("RadioButtonDos6Hasta");
         p.Fecha("DateTimePickerDos6FechaFin", QDate(2011, 6, 30));
         p.Hora("DateTimePickerDos6HoraFin", QTime(20, 0));
     },
     [](AddTaskWizard& p) { p.Escribir("EditTresTituloTarea", QStringLiteral("Stretch")); },
     Con({{"TaskName1=Stretch", "Summary1=Every Tuesday", "Summary2=Hours 08:00 AM to 05:00 PM, Every 2 Hours",
           "Summary3=Starting on Mar 1, 2011", "Summary4=Until Jun 30, 2011 at 8:00:00 PM", "Lenguaje=0", "Chimora=3"},
          Sonido_Predeterminado(),
          {"TareaTipo=6", "FechaInicio=" + F(2011, 3, 1, 12, 0), "RangoHoras=1", "RangoHoraInicio=08:00",
           "RangoHoraFin=17:00", "RangoCadaHora=2", "HorasLista=", "DiasSemana=2", "SiempreHasta=1",
           "FechaFin=" + F(2011, 6, 30, 20, 0)},
          Cola_Nueva()})},
    {"Hourly_List", 0, "RadioButtonUnoPorHoras", "TabSheetDos6",
     [](AddTaskWizard& p) {
         // Hours are added out of order, 13:00 before 8:30, yet are written sorted as "08:30
         // AM,01:00 PM". In list mode the range fields keep fixed values.
         p.Clic("RadioButtonDos6Hours");
         p.Hora("DateTimePickerDos6Hora", QTime(13, 0));
         p.Clic("BitBtnDos6Agregar");
         p.Hora("DateTimePickerDos6Hora", QTime(8, 30));
         p.Clic("BitBtnDos6Agregar");
         p.Clic("CheckBoxDos6Lun");
         p.Clic("CheckBoxDos6Dom");
     },
     [](AddTaskWizard& p) { p.Escribir("EditTresTituloTarea", QStringLiteral("Pills")); },
     Con({{"TaskName1=Pills", "Summary1=Every Monday, Sunday", "Summary2=Hours 08:30 AM, 01:00 PM",
           "Summary3=Starting on Mar 1, 2011", "Lenguaje=0", "Chimora=3"},
          Sonido_Predeterminado(),
          {"TareaTipo=6", "FechaInicio=" + F(2011, 3, 1, 12, 0), "RangoHoras=2", "RangoHoraInicio=08:00",
           "RangoHoraFin=08:00", "RangoCadaHora=1", "HorasLista=08:30 AM,01:00 PM", "DiasSemana=17", "SiempreHasta=0",
           "FechaFin=" + F(2011, 3, 1, 23, 59, 59)},
          Cola_Nueva()})},
    {"Yearly", 0, "RadioButtonUnoAnualmente", "TabSheetDos7",
     [](AddTaskWizard& p) {
         // Without an end date, FechaFin is still written, as the last second of Mar 1, 2011.
         p.Fecha("DateTimePickerDos7FechaInicio", QDate(2011, 12, 24));
         p.Hora("DateTimePickerDos7HoraInicio", QTime(20, 0));
     },
     [](AddTaskWizard& p) { p.Escribir("EditTresTituloTarea", QStringLiteral("Gifts")); },
     Con({{"TaskName1=Gifts", "Summary1=Every year, starting on Dec 24, 2011 at 8:00:00 PM", "Lenguaje=0", "Chimora=3"},
          Sonido_Predeterminado(),
          {"TareaTipo=7", "FechaInicio=" + F(2011, 12, 24, 20, 0), "SiempreHasta=0",
           "FechaFin=" + F(2011, 3, 1, 23, 59, 59)},
          Cola_Nueva()})},
};

class AddTaskTypes : public AddTaskWizard, public ::testing::WithParamInterface<TCasoTipo> {};

// Runs once per row of kCasosTipo.
TEST_P(AddTaskTypes, FinishWritesTheLinesOfTheTypeInOrder) {
    const TCasoTipo& caso = GetParam();
    Abrir(-1, TTipoTarea(), caso.piLenguaje);
    Clic(caso.psRadio);
    ASSERT_EQ(Siguiente(), QLatin1String(caso.psPagina));
    caso.pPagina(*this);
    // On a failed step the texts of any message boxes are printed, showing which check stopped the
    // wizard.
    ASSERT_EQ(Siguiente(), QStringLiteral("TabSheetTres")) << Cajas().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Control<QPushButton>("BitBtnSiguiente")->text(),
              caso.piLenguaje == 0 ? QStringLiteral("&Finish") : QStringLiteral("&Finalizar"));
    caso.pAccion(*this);
    Clic("BitBtnSiguiente");

    // Finish shows exactly one box, the success text in the case's language, and then closes the
    // wizard as accepted.
    EXPECT_EQ(Cajas(), QStringList{caso.piLenguaje == 0 ? QStringLiteral("Reminder added successfully")
                                                        : QStringLiteral("El recordatorio se agregó exitosamente")});
    EXPECT_FALSE(pVentana->isVisible());
    EXPECT_EQ(pVentana->result(), QDialog::Accepted);
    QString archivo;
    QStringList esperadas = caso.paLineas;
    // Puts the run-time sounds folder in place of the placeholder before comparing.
    esperadas.replaceInStrings(kSonidos, pAjustes.pCarpetas.psAppDataSoundsAllUsers);
    EXPECT_EQ(Lineas_Del_Archivo(&archivo), esperadas);
    // Exactly one file is saved, and it is the file that was read.
    EXPECT_EQ(paGrabadas, QStringList{archivo});
    // The file name is "data", digits, a dash, one or two digits and ".od".
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^data\\d+-\\d{1,2}\\.od$")).match(QFileInfo(archivo).fileName()).hasMatch())
        << archivo.toStdString();
    // What the wizard writes, the loader takes as a valid reminder.
    TTipoTarea leida;
    EXPECT_EQ(Leer_Tarea(archivo, leida), 0);
}

// Case names serve as the test names, so each must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Types, AddTaskTypes, ::testing::ValuesIn(kCasosTipo),
                         [](const auto& rInfo) { return std::string(rInfo.param.psNombre); });

// Smaller than a 1280x800 screen at its smallest, and usable at twice the scale on a 1000 px tall
// screen (500 logical pixels, a title bar taken off): the tallest page scrolls, Back, Next and
// Cancel stay inside the window.
TEST_F(AddTaskWizard, FitsASmallScreenAndTheTallestPageScrollsWithItsButtonsInSight) {
    Abrir();
    EXPECT_LE(pVentana->width(), 1280);
    EXPECT_LE(pVentana->height(), pVentana->screen()->availableGeometry().height());
    const QSize minimo = pVentana->minimumSizeHint();
    EXPECT_LE(minimo.width(), 1280);
    // The smallest size must fit the 440 logical pixels the comment above works out; the actual
    // height is printed on failure.
    EXPECT_LE(minimo.height(), 440) << minimo.height();

    Clic("RadioButtonUnoMensualmente");
    ASSERT_EQ(Siguiente(), QStringLiteral("TabSheetDos4"));
    // The monthly page is the one checked as tallest; forcing it to 440 must make it scroll.
    pVentana->resize(pVentana->width(), 440);
    // The window system may apply a resize after the call returns, so the test waits for the new
    // height.
    ASSERT_TRUE(Esperar_Hasta([&] { return pVentana->height() == 440; }));
    // Lets the layouts settle at the new height before measuring the buttons.
    QCoreApplication::processEvents();
    for (const char* nombre : {"BitBtnAnterior", "BitBtnSiguiente", "BitBtnCancelar"}) {
        const QWidget* boton = Control<QWidget>(nombre);
        // Maps each button's rectangle into window coordinates; it must lie wholly inside the
        // window.
        const QRect enVentana(boton->mapTo(pVentana.get(), QPoint(0, 0)), boton->size());
        EXPECT_TRUE(pVentana->rect().contains(enVentana)) << nombre;
    }
    auto* desplazable = Control<QScrollArea>("ScrollBoxPaginas");
    // A maximum above 0 means the page is taller than the visible area.
    EXPECT_GT(desplazable->verticalScrollBar()->maximum(), 0);
    // The last control of the page is reached by scrolling.
    QWidget* ultimo = Control<QWidget>("BitBtnDos4NingunoDias");
    desplazable->ensureWidgetVisible(ultimo);
    EXPECT_TRUE(desplazable->viewport()->rect().contains(
        QRect(ultimo->mapTo(desplazable->viewport(), QPoint(0, 0)), ultimo->size())));
}

// The hourly summary's four lines (days, hours, start, end) show whole at the wizard's smallest size.
TEST_F(AddTaskWizard, TheHourlySummaryShowsItsFourLinesWithoutAScrollBar) {
    Abrir();
    Clic("RadioButtonUnoPorHoras");
    ASSERT_EQ(Siguiente(), QStringLiteral("TabSheetDos6"));
    Clic("CheckBoxDos6Lun");      // "Every Monday"
    Clic("RadioButtonDos6Hasta"); // "Until ..."
    // The summary is measured at the wizard's smallest size, where it has the least room.
    pVentana->resize(pVentana->minimumSizeHint());
    QCoreApplication::processEvents();
    auto* memo = Control<QPlainTextEdit>("MemoDos6Resumen");
    ASSERT_GE(memo->document()->blockCount(), 4) << memo->toPlainText().toStdString();
    // A scroll bar maximum of 0 means all lines fit without scrolling.
    EXPECT_EQ(memo->verticalScrollBar()->maximum(), 0) << memo->height();
}

// One field: test name, the control's object name, and the expected English and Spanish names.
struct CasoAccesible {
    const char* psNombre;
    const char* psControl;
    const char* psIngles;
    const char* psEspanol;
};
const CasoAccesible kAccesibles[] = {
    {"ReminderName", "EditTresTituloTarea", "Reminder name", "Nombre del recordatorio"},
    {"Message", "MemoTresMensaje", "Message", "Mensaje"},
    {"OnceStartDate", "DateTimePickerDos1FechaInicio", "Start date", "Fecha de inicio"},
    {"OnceStartTime", "DateTimePickerDos1HoraInicio", "Start time", "Hora de inicio"},
    {"DailyEndDate", "DateTimePickerDos2FechaFin", "End date", "Fecha de fin"},
    {"DailyEndTime", "DateTimePickerDos2HoraFin", "End time", "Hora de fin"},
    {"HourlyRangeStart", "DateTimePickerDos6StartTime", "Start time", "Hora de inicio"},
    {"HourlyRangeEnd", "DateTimePickerDos6EndTime", "End time", "Hora de fin"},
    {"WeeklySummary", "MemoDos3Resumen", "Summary", "Resumen"},
};

// Combine runs every field in both languages, 9 fields × 2 = 18 tests.
class AddTaskAccessible : public AddTaskWizard, public ::testing::WithParamInterface<std::tuple<CasoAccesible, int>> {};

// A screen reader names the fields in the wizard's language.
TEST_P(AddTaskAccessible, NamesTheFieldInTheLanguage) {
    const auto& [caso, lenguaje] = GetParam();
    Abrir(-1, TTipoTarea(), lenguaje);
    QWidget* control = Control<QWidget>(caso.psControl);
    ASSERT_NE(control, nullptr);
    QAccessibleInterface* accesible = QAccessible::queryAccessibleInterface(control);
    ASSERT_NE(accesible, nullptr);
    // UTF-8 decoding keeps accented Spanish names intact.
    EXPECT_EQ(accesible->text(QAccessible::Name), QString::fromUtf8(lenguaje == 1 ? caso.psEspanol : caso.psIngles));
}

INSTANTIATE_TEST_SUITE_P(Fields, AddTaskAccessible,
                         ::testing::Combine(::testing::ValuesIn(kAccesibles), ::testing::Values(0, 1)),
                         [](const auto& rFila) {
                             return std::string(std::get<0>(rFila.param).psNombre) +
                                    (std::get<1>(rFila.param) == 1 ? "Spanish" : "English");
                         });

// The letter a text underlines, lower case; null without one.
QChar Subrayada(const QString& rsTexto) {
    const qsizetype i = rsTexto.indexOf(QLatin1Char('&'));
    return i >= 0 && i + 1 < rsTexto.size() ? rsTexto[i + 1].toLower() : QChar();
}

class AddTaskMnemonics : public AddTaskWizard, public ::testing::WithParamInterface<int> {};

// The weekday and month boxes and All / None are reached with Alt and a letter of their own, which
// no other control of the page or the wizard's buttons use; Alt and the letter checks the box.
TEST_P(AddTaskMnemonics, WeekdaysMonthsAllAndNoneHaveLettersOfTheirOwn) {
    Abrir(-1, TTipoTarea(), GetParam());
    // First gathers the letters of Back, Next and Cancel and of every other button on the page
    // that has one. Each listed control must then have a letter not seen yet, and its letter is
    // added as it is checked, so the listed controls also differ from one another. A failed ASSERT
    // leaves only this lambda.
    const auto comprobar = [&](const char* rsPagina, const QStringList& raControles) {
        QList<QChar> letras;
        for (const char* nombre : {"BitBtnAnterior", "BitBtnSiguiente", "BitBtnCancelar"})
            letras << Subrayada(Control<QAbstractButton>(nombre)->text());
        const QWidget* pagina = Control<QWidget>(rsPagina);
        for (const QAbstractButton* boton : pagina->findChildren<QAbstractButton*>())
            if (!raControles.contains(boton->objectName()) && !Subrayada(boton->text()).isNull())
                letras << Subrayada(boton->text());
        for (const QString& nombre : raControles) {
            const auto* boton = pVentana->findChild<QAbstractButton*>(nombre);
            ASSERT_NE(boton, nullptr) << nombre.toStdString();
            const QChar letra = Subrayada(boton->text());
            EXPECT_FALSE(letra.isNull()) << nombre.toStdString();
            EXPECT_FALSE(letras.contains(letra)) << nombre.toStdString() << " " << boton->text().toStdString();
            letras << letra;
        }
    };
    QStringList semana;
    for (const char* dia : {"Lun", "Mar", "Mie", "Jue", "Vie", "Sab", "Dom"})
        semana << QStringLiteral("CheckBoxDos3") + QLatin1String(dia);
    comprobar("TabSheetDos3", semana + QStringList{"BitBtnDos3TodosDias", "BitBtnDos3NingunoDias"});
    QStringList meses;
    for (const char* mes : {"Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"})
        meses << QStringLiteral("CheckBoxDos4") + QLatin1String(mes);
    comprobar("TabSheetDos4", meses + QStringList{"BitBtnDos4TodosMeses", "BitBtnDos4NingunoMeses"});

    // Mnemonics take effect only on the page shown, so the weekly page is opened first.
    Clic("RadioButtonUnoSemanalmente");
    ASSERT_EQ(Siguiente(), QStringLiteral("TabSheetDos3"));
    auto* viernes = Control<QCheckBox>("CheckBoxDos3Vie");
    const bool antes = viernes->isChecked();
    QTest::keyClick(pVentana.get(), Subrayada(viernes->text()).toLatin1(), Qt::AltModifier);
    // Compared with the state before the key press, so the check holds whether Friday started
    // checked or not.
    EXPECT_TRUE(Esperar_Hasta([&] { return viernes->isChecked() != antes; }));
}

INSTANTIATE_TEST_SUITE_P(Languages, AddTaskMnemonics, ::testing::Values(0, 1),
                         [](const auto& rFila) { return std::string(rFila.param == 1 ? "Spanish" : "English"); });

// The access keys of the type page (its radio buttons and the wizard's buttons) are all
// different, so Alt with a letter reaches one control in either language.
class AddTaskAccessKeys : public AddTaskWizard, public ::testing::WithParamInterface<int> {};

TEST_P(AddTaskAccessKeys, TheTypePageHasNoTwoControlsOnOneKey) {
    Abrir(-1, TTipoTarea(), GetParam());
    QMap<QChar, QStringList> porTecla;
    // Only visible buttons are counted, which limits the check to the type page and the wizard's
    // own buttons.
    for (const QAbstractButton* boton : pVentana->findChildren<QAbstractButton*>()) {
        if (!boton->isVisible())
            continue;
        const QString texto = boton->text();
        const qsizetype i = texto.indexOf(QLatin1Char('&'));
        // A doubled "&&" is a literal ampersand, not an access key, and is skipped.
        if (i >= 0 && i + 1 < texto.size() && texto.at(i + 1) != QLatin1Char('&'))
            porTecla[texto.at(i + 1).toLower()] << texto;
    }
    // Guards against a count that passes trivially because too few keys were found.
    EXPECT_GE(porTecla.size(), 9);
    // Every key must belong to a single button; on failure, all texts sharing the key are printed.
    for (auto it = porTecla.cbegin(); it != porTecla.cend(); ++it)
        EXPECT_EQ(it.value().size(), 1) << "Alt+" << QString(it.key()).toStdString() << ": "
                                        << it.value().join(QStringLiteral(", ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, AddTaskAccessKeys, ::testing::Values(0, 1),
                         [](const auto& rFila) { return std::string(rFila.param == 1 ? "Spanish" : "English"); });

} // namespace

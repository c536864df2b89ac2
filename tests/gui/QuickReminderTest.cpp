// The quick reminder dialog and its menu items, driven offscreen by their controls.
#include "EntornoPrueba.h"
#include "ImprimirTexto.h"
#include "common/ArchivoTarea.h"
#include "common/CargarTareas.h"
#include "common/FechaOle.h"
#include "common/Reloj.h"
#include "organizer/engine/uListaTextos.h"
#include "organizer/engine/uQuickReminderArchivo.h"
#include "organizer/gui/base/uMensajes.h"
#include "organizer/gui/dialogs/uQuickReminder.h"
#include "organizer/gui/dialogs/uQuickReminderMenu.h"
#include "organizer/gui/editor/uAgregarTareaFechas.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <gmock/gmock.h>
#include <memory>

using namespace Organizer;

namespace {

// Looks the control up by object name and returns null after recording a test failure rather than
// aborting, so every caller must check the pointer or accept a crash on a missing control.
template <class T> T* Control(const QWidget& rVentana, const char* rsNombre) {
    T* control = rVentana.findChild<T*>(QLatin1String(rsNombre));
    if (!control)
        ADD_FAILURE() << "the dialog has no " << rsNombre;
    return control;
}

// When the control is missing, Control has already recorded the failure and the click is simply
// skipped, so the test goes on and reports what follows.
void Clic(const QWidget& rVentana, const char* rsNombre) {
    if (auto* control = Control<QAbstractButton>(rVentana, rsNombre))
        QTest::mouseClick(control, Qt::LeftButton);
}

// Types the message as a user does: Return between lines.
void Escribir_Mensaje(QPlainTextEdit* rMemo, const QStringList& raLineas) {
    // A Return goes before every line but the first, so N lines give N-1 line breaks; an empty
    // list types nothing and leaves the memo empty.
    for (qsizetype i = 0; i < raLineas.size(); ++i) {
        if (i > 0)
            QTest::keyClick(rMemo, Qt::Key_Return);
        QTest::keyClicks(rMemo, raLineas.at(i));
    }
}

// Each test gets its own temporary folder, whose System subfolder is where the dialog writes
// reminder files, and a fixed test time zone so local dates and times convert the same way on
// every run.
class QuickReminder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pCarpeta.isValid());
        pAjustes.psAppDataSystemLocal = pCarpeta.path() + QStringLiteral("/System/");
        pAjustes.psAppDataSoundsAllUsers = QStringLiteral("/home/ana/Sounds/");
        pAjustes.psDefaultSound = QStringLiteral("s7.mp3");
        // Every box the code under test raises is recorded as "type|text" and answered with 1, so
        // nothing waits on a user and tests can compare the whole list.
        Fijar_Respondedor_Cajas([this](const TCajaMensaje& rCaja) {
            paCajas << rCaja.psTipo + QLatin1Char('|') + rCaja.psTexto;
            return 1;
        });
    }
    // The responder is cleared and the clock restored so no fixed time or recorder leaks into
    // later tests.
    void TearDown() override {
        Fijar_Respondedor_Cajas({});
        Reloj::Restablecer();
    }

    // Lists only files, so a test can show that nothing was written or that exactly the expected
    // reminder files exist.
    QStringList Archivos() const {
        return QDir(pAjustes.psAppDataSystemLocal).entryList(QDir::Files | QDir::NoDotAndDotDot);
    }

    ZonaHorariaDePrueba pZona{"CET-1CEST,M3.5.0,M10.5.0/3"};
    QTemporaryDir pCarpeta;
    TAjustesQuickReminder pAjustes;
    QStringList paCajas;
};

// The dialog of "In 10 Minutes", opened with the clock at rdAhora and shown, and its pickers.
struct DiezMinutos {
    // The comma expression sets the clock before the dialog is built, and dialogo is declared
    // first, so it is constructed before grabada, which needs it to connect to Tarea_Grabada.
    DiezMinutos(const TAjustesQuickReminder& rAjustes, double rdAhora)
        : dialogo((Reloj::Fijar(rdAhora), rAjustes)), grabada(&dialogo, &TfrmQuickReminder::Tarea_Grabada) {
        // Ten minutes from the fixed clock: at 23:30 the pickers propose 23:40 the same day.
        dialogo.Inicializar(10, QStringLiteral("In 10 Minutes"));
        dialogo.show();
        fecha = Control<QDateEdit>(dialogo, "DateTimePickerFechaInicio");
        hora = Control<QTimeEdit>(dialogo, "DateTimePickerHoraInicio");
    }
    TfrmQuickReminder dialogo;
    QSignalSpy grabada;
    // Left null, with a failure recorded, when the dialog lacks the picker; tests check them
    // before use.
    QDateEdit* fecha = nullptr;
    QTimeEdit* hora = nullptr;
};

// One run of the dialog: the inputs a user gives, then what the window, pickers and written file
// must show.
struct CasoDialogo {
    const char* nombre;
    int lenguaje;
    int minutos;
    QString caption;
    QStringList mensaje; // typed lines
    bool desmarcar;      // the user unchecks Auto Delete and Play default sound
    QString titulo;      // the dialog's title
    QDateTime inicio;    // what the pickers propose
    QStringList lineas;  // the file, deciphered
};
// Gives gtest the case name instead of a byte dump of the struct.
void PrintTo(const CasoDialogo& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.nombre;
}

class QuickReminderDialog : public QuickReminder, public ::testing::WithParamInterface<CasoDialogo> {};

// The clock reads 1 March 2011, 23:30:00 (OLE 40603.9791666...).
TEST_P(QuickReminderDialog, ProposesTheStartAndWritesTheReminderFile) {
    const CasoDialogo& caso = GetParam();
    pAjustes.piLenguaje = caso.lenguaje;
    // Every case starts from 1 March 2011 at 23:30, so the proposed start is that instant plus the
    // case's minutes.
    Reloj::Fijar(FechaOle::Desde(2011, 3, 1, 23, 30));

    TfrmQuickReminder dialogo(pAjustes);
    ASSERT_TRUE(dialogo.Inicializar(caso.minutos, caso.caption));
    QSignalSpy grabada(&dialogo, &TfrmQuickReminder::Tarea_Grabada);
    dialogo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogo));

    // The caption's "&" shortcut mark does not reach the title: "In 2 &Hours" gives "Quick
    // Reminder - In 2 Hours".
    EXPECT_EQ(dialogo.windowTitle(), caso.titulo);
    auto* fecha = Control<QDateEdit>(dialogo, "DateTimePickerFechaInicio");
    auto* hora = Control<QTimeEdit>(dialogo, "DateTimePickerHoraInicio");
    auto* memo = Control<QPlainTextEdit>(dialogo, "MemoMensaje");
    ASSERT_TRUE(fecha && hora && memo);
    EXPECT_EQ(fecha->date(), caso.inicio.date());
    EXPECT_EQ(hora->time(), caso.inicio.time());
    EXPECT_EQ(dialogo.focusWidget(), memo);
    EXPECT_TRUE(Control<QCheckBox>(dialogo, "CheckBoxAutoDelete")->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(dialogo, "CheckBoxPlaySound")->isChecked());

    Escribir_Mensaje(memo, caso.mensaje);
    if (caso.desmarcar) {
        Clic(dialogo, "CheckBoxAutoDelete");
        Clic(dialogo, "CheckBoxPlaySound");
    }
    Clic(dialogo, "BitBtnAceptar");

    ASSERT_EQ(grabada.count(), 1) << paCajas.join(QLatin1Char('\n')).toStdString();
    // The signal's first argument is the path of the file just written.
    const QString archivo = grabada.at(0).at(0).toString();
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    EXPECT_FALSE(dialogo.isVisible());
    // Exactly one file in the folder shows a single save wrote nothing else beside it.
    EXPECT_EQ(Archivos(), QStringList{QFileInfo(archivo).fileName()});
    // The name begins with the same digits the file stores as FechaCreacion, the creation time
    // taken from the fixed clock.
    EXPECT_TRUE(QFileInfo(archivo).fileName().startsWith(QLatin1String("data406039791666667-")));
    EXPECT_EQ(Leer_Lineas_Archivo_Tarea(archivo), caso.lineas);
    EXPECT_EQ(paCajas, QStringList());
}

// The first case shows 23:30 plus 120 minutes landing at 01:30 on 2 March, with the empty middle
// line left out of the file and the lines' own spaces kept; the second shows 23:35 with both boxes
// unchecked, no Mensaje lines and PathSonido written as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuickReminderDialog,
    ::testing::Values(
        CasoDialogo{"in_2_hours_at_2330_moves_to_the_next_day",
                    0,
                    120,
                    QStringLiteral("In 2 &Hours"),
                    {QStringLiteral("  Call Ana"), QString(), QStringLiteral("at home ")},
                    false,
                    QStringLiteral("Quick Reminder - In 2 Hours"),
                    QDateTime(QDate(2011, 3, 2), QTime(1, 30)),
                    {"TaskName1=Quick Reminder", "Mensaje1=  Call Ana", "Mensaje2=at home ",
                     "Summary1=One time. Mar 2, 2011 at 1:30:00 AM", "Lenguaje=0", "Chimora=3", "TocarSonido=1",
                     "UsarSonidoDefault=1", "SonidoElegido=", "PathSonido=/home/ana/Sounds/s7.mp3", "RepetirSonido=1",
                     "TareaTipo=1", "FechaInicio=406040625", "AutoDelete=1", "FechaCreacion=406039791666667",
                     "SnoozeTime=-1", "SnoozeRun=0", "LastRunTime=0"}},
        CasoDialogo{"spanish_without_sound_nor_auto_delete_nor_message",
                    1,
                    5,
                    QStringLiteral("En 5 Minutos"),
                    {},
                    true,
                    QStringLiteral("Recordatorio Rápido - En 5 Minutos"),
                    QDateTime(QDate(2011, 3, 1), QTime(23, 35)),
                    {"TaskName1=Recordatorio Rápido", "Summary1=Solo Una Vez. 1/Mar/2011 a las 11:35:00 PM",
                     "Lenguaje=1", "Chimora=3", "TocarSonido=0", "UsarSonidoDefault=1", "PathSonido=0",
                     "RepetirSonido=0", "TareaTipo=1", "FechaInicio=406039826388889", "AutoDelete=0",
                     "FechaCreacion=406039791666667", "SnoozeTime=-1", "SnoozeRun=0", "LastRunTime=0"}}),
    [](const ::testing::TestParamInfo<CasoDialogo>& rInfo) { return std::string(rInfo.param.nombre); });

TEST_F(QuickReminder, WritesTheStartOfThePickers) {
    DiezMinutos d(pAjustes, FechaOle::Desde(2011, 3, 1, 23, 30));
    auto* fecha = d.fecha;
    auto* hora = d.hora;
    ASSERT_TRUE(fecha && hora);
    // Two months on with the arrow key, 07 typed over the hour, and PM turned to AM with the arrow.
    fecha->setFocus();
    fecha->setSelectedSection(QDateTimeEdit::MonthSection);
    QTest::keyClick(fecha, Qt::Key_Up);
    QTest::keyClick(fecha, Qt::Key_Up);
    hora->setFocus();
    hora->setSelectedSection(QDateTimeEdit::HourSection);
    QTest::keyClicks(hora, QStringLiteral("07"));
    hora->setSelectedSection(QDateTimeEdit::AmPmSection);
    QTest::keyClick(hora, Qt::Key_Down);
    EXPECT_EQ(fecha->date(), QDate(2011, 5, 1));
    EXPECT_EQ(hora->time(), QTime(7, 40));
    Clic(d.dialogo, "BitBtnAceptar");

    ASSERT_EQ(d.grabada.count(), 1);
    const TValoresTarea valores(Leer_Lineas_Archivo_Tarea(d.grabada.at(0).at(0).toString()));
    EXPECT_EQ(valores.Valor("FechaInicio"), "406643194444444"); // 1 May 2011, 07:40:00
    EXPECT_EQ(valores.Valor("Summary1"), "One time. May 1, 2011 at 7:40:00 AM");
}

// OK is the default button: Enter in a picker writes the reminder; in the message it makes a new
// line, and on Cancel it cancels.
TEST_F(QuickReminder, EnterPressesOkExceptInTheMessageAndOnCancel) {
    DiezMinutos d(pAjustes, FechaOle::Desde(2011, 3, 1, 23, 30));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.dialogo));
    auto* memo = Control<QPlainTextEdit>(d.dialogo, "MemoMensaje");
    ASSERT_TRUE(memo && d.hora);
    // Being the default button is what lets Return in a picker accept the dialog.
    EXPECT_TRUE(Control<QPushButton>(d.dialogo, "BitBtnAceptar")->isDefault());
    // In the memo Return inserts a line break instead of reaching the default button, so nothing
    // is saved.
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("\n"));
    EXPECT_EQ(d.grabada.count(), 0);
    QTest::keyClick(d.hora, Qt::Key_Return);
    ASSERT_EQ(d.grabada.count(), 1);
    EXPECT_EQ(d.dialogo.result(), QDialog::Accepted);

    // A second dialog, because the first was already accepted and closed.
    DiezMinutos otro(pAjustes, FechaOle::Desde(2011, 3, 1, 23, 30));
    auto* cancelar = Control<QPushButton>(otro.dialogo, "BitBtnCancelar");
    cancelar->setFocus();
    QTest::keyClick(cancelar, Qt::Key_Return);
    EXPECT_EQ(otro.grabada.count(), 0);
    EXPECT_FALSE(otro.dialogo.isVisible());
}

// The date picker offers the dates a reminder file can hold: year 2200 is not taken, and the
// last second of the last day is written as a reminder the loader reads back.
TEST_F(QuickReminder, ThePickerOffersOnlyTheDatesAReminderFileCanHold) {
    DiezMinutos d(pAjustes, FechaOle::Desde(2011, 3, 1, 23, 30));
    ASSERT_TRUE(d.fecha && d.hora);
    EXPECT_EQ(d.fecha->minimumDate(), QDate(1927, 5, 18));
    EXPECT_EQ(d.fecha->maximumDate(), QDate(2173, 10, 13));
    // A date past the maximum is not taken; the picker keeps a date within its range.
    d.fecha->setDate(QDate(2200, 1, 1));
    EXPECT_LE(d.fecha->date(), QDate(2173, 10, 13));
    // The last second of the last allowed day, read back through Leer_Tarea to show the loader
    // accepts what the dialog writes.
    d.fecha->setDate(QDate(2173, 10, 13));
    d.hora->setTime(QTime(23, 59, 59));
    Clic(d.dialogo, "BitBtnAceptar");

    ASSERT_EQ(d.grabada.count(), 1) << paCajas.join(QLatin1Char('\n')).toStdString();
    TTipoTarea leida;
    ASSERT_EQ(Leer_Tarea(d.grabada.at(0).at(0).toString(), leida), 0);
    EXPECT_EQ(FechaOle::FechaHoraLocal(leida.tdFechaInicio), QDateTime(QDate(2173, 10, 13), QTime(23, 59, 59)));
}

// A clock past the last date (the creation time cannot be held): refused with Error 700 before
// any file is made, and the dialog stays open.
TEST_F(QuickReminder, ADateTheFileCannotHoldIsError700AndWritesNothing) {
    // The proposed start is 12:10 on 1 January 2200, but the refusal names the clock's own 12:00,
    // the creation time.
    DiezMinutos d(pAjustes, FechaOle::Desde(2200, 1, 1, 12, 0));
    Clic(d.dialogo, "BitBtnAceptar");

    EXPECT_EQ(paCajas, QStringList{"Error|Error 700\rThe date Jan 1, 2200 12:00:00 PM cannot be saved in a reminder: "
                                   "dates go from May 18, 1927 to Oct 13, 2173"});
    EXPECT_EQ(d.grabada.count(), 0);
    EXPECT_TRUE(d.dialogo.isVisible());
    EXPECT_EQ(Archivos(), QStringList());
}

TEST_F(QuickReminder, ATimeThatHasPassedIsRefusedWithTheFocusOnTheTime) {
    // The pickers propose 9:10 on 1 March; 8:59 that day is a minute before the clock.
    DiezMinutos d(pAjustes, FechaOle::Desde(2011, 3, 1, 9, 0));
    d.hora->setTime(QTime(8, 59));
    Clic(d.dialogo, "BitBtnAceptar");

    EXPECT_EQ(paCajas, QStringList{"Error|The date and time have already passed"});
    EXPECT_EQ(d.grabada.count(), 0);
    EXPECT_TRUE(d.dialogo.isVisible());
    // A picker's focus sits in its line edit.
    QWidget* foco = d.dialogo.focusWidget();
    // The focus widget is a child of the picker, so the walk climbs parents until it reaches the
    // picker or runs out.
    while (foco && foco != d.hora)
        foco = foco->parentWidget();
    EXPECT_EQ(foco, d.hora);
    EXPECT_EQ(Archivos(), QStringList());
}

TEST_F(QuickReminder, AFolderThatCannotBeMadeKeepsTheDialogOpen) {
    // A plain file where a folder is expected, so the System folder cannot be created beneath it.
    QFile estorbo(pCarpeta.path() + QStringLiteral("/file"));
    ASSERT_TRUE(estorbo.open(QIODevice::WriteOnly));
    estorbo.close();
    pAjustes.psAppDataSystemLocal = estorbo.fileName() + QStringLiteral("/System/");
    // Language 1 gives the Spanish text of the access error.
    pAjustes.piLenguaje = 1;
    TfrmQuickReminder dialogo(pAjustes);
    dialogo.Inicializar(1, QStringLiteral("En 1 Minuto"));
    QSignalSpy grabada(&dialogo, &TfrmQuickReminder::Tarea_Grabada);
    dialogo.show();

    Clic(dialogo, "BitBtnAceptar");

    EXPECT_EQ(paCajas, QStringList{"Error|No hay acceso al directorio: " + pAjustes.psAppDataSystemLocal});
    EXPECT_EQ(grabada.count(), 0);
    EXPECT_TRUE(dialogo.isVisible());
}

TEST_F(QuickReminder, CancelAndEscapeWriteNothing) {
    // The folder is checked once after both rounds, since a file written by either would still be
    // there.
    for (const bool escape : {false, true}) {
        TfrmQuickReminder dialogo(pAjustes);
        dialogo.Inicializar(1, QStringLiteral("In 1 Minute"));
        dialogo.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogo));
        QTest::keyClicks(Control<QPlainTextEdit>(dialogo, "MemoMensaje"), QStringLiteral("never saved"));
        if (escape)
            QTest::keyClick(&dialogo, Qt::Key_Escape);
        else
            Clic(dialogo, "BitBtnCancelar");
        EXPECT_EQ(dialogo.result(), QDialog::Rejected) << (escape ? "Escape" : "Cancel");
        EXPECT_FALSE(dialogo.isVisible());
    }
    EXPECT_EQ(Archivos(), QStringList());
}

TEST_F(QuickReminder, TwoSavesInTheSameInstantGetTwoFiles) {
    // Both saves run at the same fixed instant and so share a creation time; two distinct names in
    // the listing show a collision does not overwrite.
    Reloj::Fijar(FechaOle::Desde(2011, 3, 1, 23, 30));
    QStringList archivos;
    for (int i = 0; i < 2; ++i) {
        TfrmQuickReminder dialogo(pAjustes);
        dialogo.Inicializar(1, QStringLiteral("In 1 Minute"));
        QSignalSpy grabada(&dialogo, &TfrmQuickReminder::Tarea_Grabada);
        dialogo.show();
        Clic(dialogo, "BitBtnAceptar");
        ASSERT_EQ(grabada.count(), 1);
        archivos << QFileInfo(grabada.at(0).at(0).toString()).fileName();
    }
    // Sorted by name to match the order of the directory listing.
    archivos.sort();
    EXPECT_EQ(Archivos(), archivos);
}

const QStringList kIngles{"In 1 Minute",   "In 2 Minutes",  "In 3 Minutes",  "In 4 Minutes",
                          "In 5 Minutes",  "In 10 Minutes", "In 15 Minutes", "In 20 Minutes",
                          "In 30 Minutes", "In 40 Minutes", "In 50 Minutes", "In 1 Hour",
                          "In 2 Hours",    "In 3 Hours",    "In 4 Hours",    "In 5 Hours"};
const QStringList kEspanol{"En 1 Minuto",   "En 2 Minutos",  "En 3 Minutos",  "En 4 Minutos",
                           "En 5 Minutos",  "En 10 Minutos", "En 15 Minutos", "En 20 Minutos",
                           "En 30 Minutos", "En 40 Minutos", "En 50 Minutos", "En 1 Hora",
                           "En 2 Horas",    "En 3 Horas",    "En 4 Horas",    "En 5 Horas"};
const QStringList kNombres{"En1Minuto",   "En2Minutos",  "En3Minutos",  "En4Minutos",  "En5Minutos",  "En10Minutos",
                           "En15Minutos", "En20Minutos", "En30Minutos", "En40Minutos", "En50Minutos", "En1Hora",
                           "En2Horas",    "En3Horas",    "En4Horas",    "En5Horas"};
// Minutes of each item, index for index with the three lists above: 60, 120, 180, 240 and 300 are
// the hour items.
const QList<int> kMinutos{1, 2, 3, 4, 5, 10, 15, 20, 30, 40, 50, 60, 120, 180, 240, 300};

QStringList Textos(const QList<QAction*>& raItems) {
    QStringList textos;
    for (const QAction* item : raItems)
        textos << item->text();
    return textos;
}

TEST(QuickReminderMenu, ItemsCarryTheirNamesCaptionsAndMinutes) {
    for (const char* prefijo : {"m", "mTray"}) {
        QMenu menu;
        QList<std::pair<int, QString>> elegidos;
        // Language 1 builds the items with the Spanish texts; the callback records what each click
        // reports.
        const QList<QAction*> items =
            Crear_Items_Quick_Reminder(&menu, prefijo, 1, [&](int riMinutos, const QString& rsCaption) {
                elegidos.append({riMinutos, rsCaption});
            });

        ASSERT_EQ(items.size(), 16);
        EXPECT_EQ(Minutos_Quick_Reminder(u"mEn7Minutos"), 1) << "any other source counts as 1 minute";
        // The items are added to the menu itself, in the same order as returned.
        EXPECT_EQ(menu.actions(), items);
        QStringList nombres;
        for (const QAction* item : items)
            nombres << item->objectName();
        QStringList esperados = kNombres;
        // The "^" pattern inserts the prefix before each name, so "En5Horas" becomes "mEn5Horas"
        // or "mTrayEn5Horas".
        esperados.replaceInStrings(QRegularExpression(QStringLiteral("^")), QLatin1String(prefijo));
        EXPECT_EQ(nombres, esperados);
        EXPECT_EQ(Textos(items), kEspanol);
        // Language 0 switches every item to English; an unknown language such as 7 leaves the
        // texts as they were.
        Aplicar_Lenguaje_Quick_Reminder(items, 0);
        EXPECT_EQ(Textos(items), kIngles);
        Aplicar_Lenguaje_Quick_Reminder(items, 7);
        EXPECT_EQ(Textos(items), kIngles) << "another language changes nothing";

        // Clicked in the open menu, as the user picks one.
        for (qsizetype i = 0; i < items.size(); ++i) {
            // The menu is popped up again for each item, since a click on an item closes it.
            menu.popup(QPoint(10, 10));
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
            QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(items.at(i)).center());
            QTRY_COMPARE(elegidos.size(), i + 1);
            // The caption passed on is the item's current English text, with its matching minutes.
            EXPECT_EQ(elegidos.last(), std::make_pair(kMinutos.at(i), kIngles.at(i)));
        }
    }
}

// Whatever the locale, a time field shows the 12-hour form of the list ("8:11:42 PM"), not the
// locale's own form.
struct CasoLocale {
    const char* nombre;
    QLocale::Language pIdioma;
    QLocale::Territory pTerritorio;
    int piLenguaje;
};
class QuickReminderTimeField : public QuickReminder, public ::testing::WithParamInterface<CasoLocale> {
protected:
    // The default locale is set after the base setup so the dialog, built later in the test, is
    // made under it.
    void SetUp() override {
        QuickReminder::SetUp();
        QLocale::setDefault(QLocale(GetParam().pIdioma, GetParam().pTerritorio));
    }
    // The C locale is restored before the base teardown so later tests do not run under this
    // case's locale.
    void TearDown() override {
        QLocale::setDefault(QLocale::c());
        QuickReminder::TearDown();
    }
};

TEST_P(QuickReminderTimeField, ShowsTheTwelveHourFormOfTheList) {
    pAjustes.piLenguaje = GetParam().piLenguaje;
    // 20:01:42 plus the ten minutes of the dialog proposes 20:11:42, shown as "8:11:42 PM".
    const double ahora = FechaOle::Desde(2011, 3, 1, 20, 1, 42);
    DiezMinutos d(pAjustes, ahora);
    ASSERT_NE(d.hora, nullptr);
    EXPECT_EQ(d.hora->text(), QStringLiteral("8:11:42 PM"));
    // Ten minutes as a fraction of a day, 10/1440, since the OLE value counts days.
    EXPECT_THAT(Texto_Fecha_Lista(ahora + 10.0 / (24 * 60), GetParam().piLenguaje).toStdString(),
                ::testing::EndsWith(" 8:11:42 PM"))
        << "the list shows the same time";

    // The task editor's time fields are made by the same hand.
    std::unique_ptr<QTimeEdit> editor(Crear_Picker_Hora("DateTimePickerDos1HoraInicio"));
    // Midnight plus fifteen minutes shows hour 12 with AM in the 12-hour form.
    editor->setTime(QTime(0, 15));
    EXPECT_EQ(editor->text(), QStringLiteral("12:15:00 AM"));
}

// Locales are crossed with program languages, such as a Spanish locale with the English program,
// to show the time text follows neither.
INSTANTIATE_TEST_SUITE_P(Locales, QuickReminderTimeField,
                         ::testing::Values(CasoLocale{"es_ES", QLocale::Spanish, QLocale::Spain, 1},
                                           CasoLocale{"es_MX_english_program", QLocale::Spanish, QLocale::Mexico, 0},
                                           CasoLocale{"de_DE", QLocale::German, QLocale::Germany, 1},
                                           CasoLocale{"en_US", QLocale::English, QLocale::UnitedStates, 0}),
                         [](const auto& rFila) { return std::string(rFila.param.nombre); });

} // namespace

// The reminder test of the action page: the test notification with its menu, and the alert
// window started on a ".tmp" copy of the reminder and ended when no longer needed.
#include "AlertasVisibles.h"
#include "ApoyoAgregarTarea.h"
#include "BusPrivado.h"
#include "Esperar.h"
#include "IniciosRegistrados.h"
#include "common/CargarTareas.h"
#include "common/NerlaConfig.h"
#include "organizer/gui/notifications/uDesktopAlert.h"
#include "platform/MensajesSistema.h"
#include "platform/Procesos.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

using Organizer::TDesktopAlert;
using TMensaje = TMensajesSistema::TMensaje;

// The alert window program is a copy of bash, so the process runs a file named "Chimora" as the
// real one does; BASH_ENV makes it record its id and arguments, then wait until it is ended.
class TestReminder : public AddTaskWizard {
public:
    // Points the wizard's program folder at a fresh temporary folder, puts a copy of bash there
    // under the name Chimora, and writes the script that BASH_ENV makes every later bash start
    // read first. Bash takes its first argument as a script name, so the reminder file lands in $0
    // and never runs: the sourced script never returns.
    void SetUp() override {
        AddTaskWizard::SetUp();
        // Every later path is built inside this folder, so the test stops here if it could not be
        // made.
        ASSERT_TRUE(pProgramas.isValid());
        pAjustes.pCarpetas.psEXEPath = pProgramas.path() + QLatin1Char('/');
        pAjustes.piDesktopAlertDuracion = 60;
        // QFile::copy refuses an existing target; the temporary folder is new for each test, so
        // the copy always has a free name.
        ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/bash"), Chimora()));
        QFile guion(pProgramas.filePath(QStringLiteral("inicio.sh")));
        ASSERT_TRUE(guion.open(QIODevice::WriteOnly));
        // Writes one line per start, "<pid><$0>" followed by each argument in angle brackets, and
        // appends it to the log. For a start with the arguments file.tmp, s1.mp3, T, 10 and a font
        // this gives six fields, the first being the id. The TERM trap and the endless sleep loop
        // keep the process alive until it is signalled, so each test can tell an ended window from
        // a live one.
        guion.write("linea=\"<$$><$0>\"\n"
                    "for a in \"$@\"; do linea=\"$linea<$a>\"; done\n"
                    "printf '%s\\n' \"$linea\" >> '" +
                    QFile::encodeName(Registro()) +
                    "'\n"
                    "trap 'exit 0' TERM\n"
                    "while :; do sleep 0.1; done\n");
        guion.close();
        // Set last, once the script exists, so any bash started from here on inherits a variable
        // that names a complete file.
        qputenv("BASH_ENV", QFile::encodeName(guion.fileName()));
    }
    // Base teardown runs first, then BASH_ENV is cleared, then every id in the log is asked to
    // end, so no looping process outlives the test whatever state it ended in.
    void TearDown() override {
        AddTaskWizard::TearDown();
        qunsetenv("BASH_ENV");
        for (const QStringList& inicio : Inicios())
            Terminar_Proceso(inicio.value(0).toLongLong(), QStringLiteral("Chimora"));
    }

    QString Chimora() const { return pProgramas.filePath(QStringLiteral("Chimora")); }
    QString Registro() const { return pProgramas.filePath(QStringLiteral("chimora.log")); }
    // Each start: process id, test file, sound, token, snooze minutes, font.
    QList<QStringList> Inicios() const { return Inicios_Registrados(Registro()); }
    // A start counts as alive while its logged id still answers to the program name Chimora.
    static bool Vivo(const QStringList& rInicio) {
        return Es_Proceso_Del_Programa(rInicio.value(0).toLongLong(), QStringLiteral("Chimora"));
    }
    // Opens a new empty reminder in the given language (0 English, 1 Spanish) and steps through
    // the first schedule page to the action page. A fatal ASSERT here returns only from this
    // helper, not from the calling test.
    void A_La_Pagina_De_Accion(int riLenguaje = 0) {
        Abrir(-1, TTipoTarea(), riLenguaje);
        ASSERT_EQ(Siguiente(), QStringLiteral("TabSheetDos1"));
        ASSERT_EQ(Siguiente(), QStringLiteral("TabSheetTres"));
    }
    QPushButton* Boton() const { return Control<QPushButton>("BitBtnTresTestTask"); }

    // QTemporaryDir removes the folder and everything in it, log and bash copy included, when the
    // fixture is destroyed.
    QTemporaryDir pProgramas;
};

// The parameter is the wizard's language: 0 English, 1 Spanish.
class TestWindow : public TestReminder, public ::testing::WithParamInterface<int> {};

TEST_P(TestWindow, StartsChimoraOnATmpCopyEndsItAtTheNextTestAndWhenTheWizardCloses) {
    A_La_Pagina_De_Accion(GetParam());
    Clic("RadioButtonTresAbrirVentana");
    // A title of only spaces is read back as the language's default name, "Name" or "Nombre".
    Escribir("EditTresTituloTarea", QStringLiteral("   "));
    Escribir("MemoTresMensaje", QStringLiteral("Call %1\n\n  \nthe bank"));
    QElapsedTimer desdeElClic;
    desdeElClic.start();
    Clic("BitBtnTresTestTask");
    // ESPERAR polls until the log holds exactly one start line.
    ESPERAR(Inicios().size() == 1);
    const QStringList primero = Inicios().first();
    // The six fields the script writes for one start; on failure the raw fields are printed joined
    // by "|".
    ASSERT_EQ(primero.size(), 6) << primero.join(QLatin1Char('|')).toStdString();
    const QString archivo = primero.at(1);
    // The reminder copy is written into the all-users data folder; the path is compared with a
    // trailing slash because that is the form the folder setting keeps.
    EXPECT_EQ(QFileInfo(archivo).path() + QLatin1Char('/'), pAjustes.pCarpetas.psAppDataAllUsers);
    EXPECT_TRUE(archivo.endsWith(QStringLiteral(".tmp")));
    EXPECT_EQ(primero.at(2), pAjustes.pCarpetas.psAppDataSoundsAllUsers + QStringLiteral("s1.mp3"));
    EXPECT_EQ(primero.at(3), QString::fromLatin1(NerlaConfig::LaunchToken));
    // Snooze minutes passed to the window.
    EXPECT_EQ(primero.at(4), QStringLiteral("10"));
    EXPECT_EQ(primero.at(5), QStringLiteral("DejaVu Sans"));
    TTipoTarea leida;
    // The .tmp copy is a complete reminder the loader reads without error; 0 is the success
    // result.
    ASSERT_EQ(Leer_Tarea(archivo, leida), 0);
    EXPECT_EQ(leida.tsTaskName, GetParam() == 1 ? QStringLiteral("Nombre") : QStringLiteral("Name"));
    EXPECT_EQ(leida.tiChimora, ModoVentana);
    EXPECT_TRUE(Archivos_De_Tareas().isEmpty()); // a test saves no reminder
    EXPECT_TRUE(Cajas().isEmpty());

    // The button comes back 2 seconds after the window started, not sooner.
    EXPECT_FALSE(Boton()->isEnabled());
    // Waits for the button to come back on its own, which sets the lower bound checked on the next
    // line.
    ESPERAR(Boton()->isEnabled());
    EXPECT_GE(desdeElClic.elapsed(), 1900); // a coarse timer may run out 5 % early
    ASSERT_TRUE(Vivo(primero));

    // A second test while the first window still runs starts a new process and ends the earlier
    // one.
    Clic("BitBtnTresTestTask");
    ESPERAR(Inicios().size() == 2);
    ESPERAR(!Vivo(primero));
    const QStringList segundo = Inicios().at(1);
    EXPECT_TRUE(Vivo(segundo));

    // Closing the wizard also ends the window the last test started.
    pVentana->close();
    ESPERAR(!Vivo(segundo));
}

// Names each instance after its language so the two runs stay apart in the test output.
INSTANTIATE_TEST_SUITE_P(Languages, TestWindow, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& rInfo) {
                             return rInfo.param == 1 ? std::string("Spanish") : std::string("English");
                         });

TEST_F(TestReminder, CancelEndsTheTestWindow) {
    A_La_Pagina_De_Accion();
    Clic("RadioButtonTresAbrirVentana");
    Clic("BitBtnTresTestTask");
    ESPERAR(Inicios().size() == 1);
    const QStringList inicio = Inicios().first();
    // Cancel ends the test window just as closing the wizard does.
    Clic("BitBtnCancelar");
    ESPERAR(!Vivo(inicio));
}

TEST_F(TestReminder, AMissingChimoraIsError403AndTheButtonComesBackAtOnce) {
    // The program is removed before the wizard opens, so the test click finds no file to start.
    ASSERT_TRUE(QFile::remove(Chimora()));
    A_La_Pagina_De_Accion();
    Clic("RadioButtonTresAbrirVentana");
    Escribir("EditTresTituloTarea", QStringLiteral("Call"));
    Clic("BitBtnTresTestTask");
    const QStringList cajas = Cajas();
    ASSERT_EQ(cajas.size(), 1);
    // The box text begins with the code and a carriage return; the rest of the text is printed on
    // failure.
    EXPECT_TRUE(cajas.first().startsWith(QStringLiteral("Error 403\r"))) << cajas.first().toStdString();
    EXPECT_TRUE(Boton()->isEnabled());
    // A failed start leaves no .tmp copy behind in the data folder.
    EXPECT_TRUE(QDir(pAjustes.pCarpetas.psAppDataAllUsers).entryList({QStringLiteral("*.tmp")}).isEmpty());
}

TEST_F(TestReminder, ChooseASoundWithNoSoundSelectedStopsTheTest) {
    A_La_Pagina_De_Accion();
    Clic("RadioButtonTresAbrirVentana");
    // The click toggles the box; a second click is made only if it ended off, so the box is on
    // whatever its starting state was.
    Clic("CheckBoxTresTocarSonido");
    if (!Control<QCheckBox>("CheckBoxTresTocarSonido")->isChecked())
        Clic("CheckBoxTresTocarSonido");
    Clic("RadioButtonTresSeleccionarSonido");
    // Index -1 clears the combo box, so a specific sound is asked for while none is selected.
    Control<QComboBox>("ComboBoxTresSeleccionaUnSonido")->setCurrentIndex(-1);
    Clic("BitBtnTresTestTask");
    EXPECT_EQ(Cajas(), QStringList{QStringLiteral("Please choose a sound")});
    EXPECT_TRUE(Boton()->isEnabled());
    // Nothing to wait for: the program would have been started within the click. The stand-in
    // writes its line once it runs, which it does well within this time.
    QTest::qWait(300);
    EXPECT_TRUE(Inicios().isEmpty());
}

// The notification's menu talks only to the alert windows: over a bus of the test's own.
class TestNotification : public TestReminder {
public:
    // The bus member already exists when SetUp runs; the listener is made and connected on it
    // here, and every message it receives is appended to paRecibidos.
    void SetUp() override {
        TestReminder::SetUp();
        pOyente = Crear_Mensajes_Sistema();
        ASSERT_TRUE(pOyente->Conectado());
        QObject::connect(pOyente.get(), &TMensajesSistema::Recibido,
                         [this](TMensaje rMensaje, bool) { paRecibidos << rMensaje; });
    }
    // The listener is dropped after the base teardown, and before the bus member is destroyed with
    // the fixture.
    void TearDown() override {
        TestReminder::TearDown();
        pOyente.reset();
    }
    // Clicks the test button and expects exactly one visible alert; with none, value(0) gives a
    // null pointer that callers check.
    TDesktopAlert* Probar() {
        Clic("BitBtnTresTestTask");
        const QList<TDesktopAlert*> alertas = Alertas_Visibles();
        EXPECT_EQ(alertas.size(), 1);
        return alertas.value(0);
    }
    // Looks up the menu by object name and an action by its exact text; a miss records a non-fatal
    // failure and returns null.
    QAction* Item(TDesktopAlert* rAlerta, const char* rsMenu, const QString& rsTexto) {
        auto* menu = rAlerta->findChild<QMenu*>(QLatin1String(rsMenu));
        if (menu)
            for (QAction* item : menu->actions())
                if (item->text() == rsTexto)
                    return item;
        ADD_FAILURE() << "no " << rsTexto.toStdString() << " in " << rsMenu;
        return nullptr;
    }

    TBusPrivado pBus;
    std::unique_ptr<TMensajesSistema> pOyente;
    QList<TMensaje> paRecibidos;
};

TEST_F(TestNotification, SnoozeOnlyClosesTheAlertWindowsMuteSilencesThemOpenShowsTheList) {
    A_La_Pagina_De_Accion();
    Clic("RadioButtonTresMostrarMensaje");
    Escribir("EditTresTituloTarea", QStringLiteral("Pay the rent"));
    Escribir("MemoTresMensaje", QStringLiteral("Before\n\nthe 5th"));
    TDesktopAlert* alerta = Probar();
    ASSERT_NE(alerta, nullptr);
    // Blank lines of the message are left out of the alert's lines.
    EXPECT_EQ(alerta->Lineas_Mensaje(), (QStringList{"Before", "the 5th"}));
    EXPECT_FALSE(Boton()->isEnabled());
    EXPECT_NE(alerta->findChild<QMenu*>(QStringLiteral("PopupMenuAlertaTest")), nullptr);

    QAction* snooze = Item(alerta, "mHoras", QStringLiteral("Snooze 2 Hours"));
    ASSERT_NE(snooze, nullptr);
    // A snooze from the test notification only sends the close message: no reminder file is saved
    // and no .tmp copy remains.
    snooze->trigger();
    ESPERAR(paRecibidos.contains(TMensaje::NerlaOrganizerClose));
    EXPECT_TRUE(Archivos_De_Tareas().isEmpty());
    EXPECT_TRUE(QDir(pAjustes.pCarpetas.psAppDataAllUsers).entryList({QStringLiteral("*.tmp")}).isEmpty());

    // The spy must be connected before the trigger, since only emissions made after that are
    // counted.
    QSignalSpy abrir(pVentana.get(), &Organizer::TfrmAgregarTarea::Abrir_Organizer);
    Item(alerta, "PopupMenuAlertaTest", QStringLiteral("Open Nerla Organizer"))->trigger();
    EXPECT_EQ(abrir.count(), 1);
    Item(alerta, "PopupMenuAlertaTest", QStringLiteral("Mute"))->trigger();
    ESPERAR(paRecibidos.contains(TMensaje::NerlaOrganizerMute));

    alerta->close();
    // In message mode the button comes back only once the alert is closed, and no window process
    // is ever started.
    ESPERAR(Boton()->isEnabled());
    EXPECT_TRUE(Inicios().isEmpty());
    EXPECT_TRUE(Cajas().isEmpty());
}

TEST_F(TestNotification, BothModesKeepTheButtonUntilTheNotificationClosesAndTheWindowInterval) {
    // Spanish, so the snooze menu carries the Spanish day item.
    A_La_Pagina_De_Accion(1);
    Clic("RadioButtonTresAmbas");
    Escribir("EditTresTituloTarea", QStringLiteral("Pagar"));
    TDesktopAlert* alerta = Probar();
    ASSERT_NE(alerta, nullptr);
    EXPECT_NE(Item(alerta, "mDias", QStringLiteral("Posponer 14 Días")), nullptr);
    ESPERAR(Inicios().size() == 1);
    // The window's interval is over (its timer has run out) ...
    ESPERAR(!Control<QTimer>("Timer")->isActive());
    EXPECT_FALSE(Boton()->isEnabled()); // ... and the notification still shows
    alerta->close();
    ESPERAR(Boton()->isEnabled());
}

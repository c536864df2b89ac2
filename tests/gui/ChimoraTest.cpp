// The alert window driven offscreen, by its controls: what it shows, what it writes back and what
// it posts.
#include "ApoyoChimora.h"
#include "Contraste.h"
#include "Esperar.h"

#include "FixturasAudio.h"
#include "chimora/Cascada.h"
#include "chimora/MismaTarea.h"
#include "chimora/TextoMostrado.h"
#include "common/BloqueoCarpetaTareas.h"
#include "common/FechaOle.h"
#include "common/NerlaConfig.h"
#include "common/NumeroSinPunto.h"
#include "common/audio/MediaPlayer.h"
#include "common/audio/ReproductorSonido.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTextEdit>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using Chimora::TfrmMain;
using TMensaje = TMensajesSistema::TMensaje;

namespace {
// Builds the lines of a plain reminder: a name, one message line, language 0 and both sound keys
// set to 1 or 0 by rbSonido. The extra lines come after them, so the expected file contents
// elsewhere can be written as Basica plus the keys the window should append.
QStringList Basica(const QStringList& raExtra = {}, bool rbSonido = false) {
    const QString sonido = rbSonido ? QStringLiteral("1") : QStringLiteral("0");
    return QStringList{QStringLiteral("TaskName1=Pay the rent"), QStringLiteral("Mensaje1=Before the 5th"),
                       QStringLiteral("Lenguaje=0"), QStringLiteral("TocarSonido=") + sonido,
                       QStringLiteral("RepetirSonido=") + sonido} +
           raExtra;
}

// Reads the message memo as plain text. A missing control gives an empty string, so the comparison
// fails instead of dereferencing null.
QString Mensaje(const TfrmMain& rVentana) {
    auto* memo = Control<QTextEdit>(rVentana, "MemoMensaje");
    return memo ? memo->toPlainText() : QString();
}

// Reads a whole file, or gives an empty array if it cannot be opened. Tests compare these bytes
// before and after an action to prove that nothing was written.
QByteArray Bytes(const QString& rsArchivo) {
    QFile archivo(rsArchivo);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

// Creates a FIFO that only the owner can read or write. Returns true only when mkfifo returns 0,
// so an existing path counts as failure.
bool Crear_Fifo(const QString& rsRuta) {
    return mkfifo(QFile::encodeName(rsRuta).constData(), 0600) == 0;
}

// Lists every entry in a folder, hidden and system ones included (FIFOs, dangling links), but not
// "." or "..". A count therefore sees anything a window leaves behind.
QStringList Contenido(const QString& rsCarpeta) {
    return QDir(rsCarpeta).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden);
}

// Named rows print their name when a case fails.
template <class T> std::string Nombre_De_Fila(const ::testing::TestParamInfo<T>& rInfo) {
    // gtest builds case names from this value, so every row's nombre is a snake_case identifier
    // that is unique within its suite.
    return rInfo.param.nombre;
}
} // namespace

// Adds nothing to ChimoraPrueba, so pCarpeta, Abrir, Tarea, Clic, Lineas and Mensajes used below
// all come from there.
class ChimoraTest : public ChimoraPrueba {};

// One launch of the window from its command line, and whether it should decide to show a reminder.
struct CasoLineaDeOrdenes {
    const char* nombre;
    QStringList argumentos; // the launch token is written as "{token}"
    // The value Inicializar must return for these arguments.
    bool muestra;
};
void PrintTo(const CasoLineaDeOrdenes& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.nombre;
}
// Needs the ChimoraPrueba fixture only so that constructing a TfrmMain has what it needs; no task
// file is created.
class ChimoraCommandLine : public ChimoraPrueba, public ::testing::WithParamInterface<CasoLineaDeOrdenes> {};

// Only three arguments whose third is exactly the launch token lead to a reminder. Two arguments,
// a different token, or the token with a trailing space all return false, so the token is compared
// as is, without trimming.
TEST_P(ChimoraCommandLine, DecidesWhetherAReminderIsShown) {
    QStringList argumentos = GetParam().argumentos;
    // Swaps the placeholder inside each argument for the real token at run time, so the rows never
    // spell the token out.
    argumentos.replaceInStrings(QStringLiteral("{token}"), QString::fromLatin1(NerlaConfig::LaunchToken));
    TfrmMain ventana(argumentos);
    EXPECT_EQ(ventana.Inicializar(), GetParam().muestra);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChimoraCommandLine,
                         ::testing::Values(CasoLineaDeOrdenes{"two_arguments", {"a.od", "s.mp3"}, false},
                                           CasoLineaDeOrdenes{"wrong_token", {"a.od", "s.mp3", "0000"}, false},
                                           CasoLineaDeOrdenes{
                                               "token_with_a_space", {"a.od", "s.mp3", "{token} "}, false},
                                           CasoLineaDeOrdenes{"exact_token", {"a.od", "s.mp3", "{token}"}, true}),
                         Nombre_De_Fila<CasoLineaDeOrdenes>);

// An unknown family and an empty one must both fall back to the application's default family, in
// both memos.
TEST_F(ChimoraTest, AFontThatIsNotInstalledOrNoneIsTheDesktops) {
    const QString escritorio = QApplication::font().family();
    for (const QString& fuente : {QStringLiteral("No Such Font 123"), QString()}) {
        // The third argument is the default snooze length ("10"); the fourth is the font family
        // being tried.
        auto v = Abrir(Tarea(Basica()), QString(), QStringLiteral("10"), fuente);
        EXPECT_EQ(Control<QTextEdit>(*v, "MemoMensaje")->font().family(), escritorio) << fuente.toStdString();
        EXPECT_EQ(Control<QTextEdit>(*v, "MemoHeader")->font().family(), escritorio) << fuente.toStdString();
    }
}

// Mensaje2 is absent, yet Mensaje1 and Mensaje3 are both shown, joined by a newline. A gap in the
// numbering is skipped rather than ending the message.
TEST_F(ChimoraTest, ShowsTheReminderWithItsLanguage) {
    auto v = Abrir(Tarea(Basica({QStringLiteral("Mensaje3=Call Ana")})));
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Pay the rent"));
    // The header starts with an empty line and then shows the task name.
    EXPECT_EQ(Control<QTextEdit>(*v, "MemoHeader")->toPlainText(), QStringLiteral("\nPay the rent"));
    EXPECT_EQ(Mensaje(*v), QStringLiteral("Before the 5th\nCall Ana"));
    EXPECT_EQ(Control<QPushButton>(*v, "BitBtnSnooze")->text(), QStringLiteral("Snooze"));
    EXPECT_TRUE(Control<QPushButton>(*v, "BitBtnSnooze")->isEnabled());
    // TocarSonido=0 in Basica, so no sound is wanted and Mute stays disabled.
    EXPECT_FALSE(Control<QPushButton>(*v, "BitBtnMute")->isEnabled()); // no sound wanted

    // A Spanish task with sound wanted but a sound path that does not exist. With no Mensaje
    // lines, the message starts with the task name, and the missing sound adds its own translated
    // line.
    auto es =
        Abrir(Tarea({QStringLiteral("TaskName1=Pagar"), QStringLiteral("Lenguaje=1"), QStringLiteral("TocarSonido=1")},
                    QStringLiteral("es.od")),
              pCarpeta.filePath(QStringLiteral("missing.mp3")));
    EXPECT_EQ(Mensaje(*es), QStringLiteral("Pagar\nArchivo de sonido no encontrado"));
    EXPECT_EQ(Control<QPushButton>(*es, "BitBtnCerrar")->text(), QStringLiteral("Cerrar"));
    // The unit list is minutes, hours and days at indexes 0, 1 and 2; index 2 is checked because
    // it carries an accented letter.
    EXPECT_EQ(Control<QComboBox>(*es, "ComboBoxSnoozeTipo")->itemText(2), QStringLiteral("Días"));
    // Mute is enabled because the file asks for sound, even though the sound file cannot be found.
    EXPECT_TRUE(Control<QPushButton>(*es, "BitBtnMute")->isEnabled());
}

// One start-up case for the two snooze combos: the stored SnoozeTime in minutes, the default
// length passed at launch, and the expected unit index and number text.
struct CasoPreseleccion {
    const char* nombre;
    const char* snoozeTime; // nullptr: the key is absent
    const char* porDefecto; // argument 4
    int unidad;
    const char* numero;
};
void PrintTo(const CasoPreseleccion& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.nombre;
}
class ChimoraPreselection : public ChimoraPrueba, public ::testing::WithParamInterface<CasoPreseleccion> {};

// A stored SnoozeTime of 20160 minutes is 14 × 1440, so it shows as days (index 2) with "14", and
// 600 is 10 × 60, so hours "10". Lengths that the lists do not hold fall to another entry: for
// example 660 (11 hours) shows hours "1" and 28800 (20 days) shows days "1".
TEST_P(ChimoraPreselection, PreselectsTheLastSnoozeLength) {
    const CasoPreseleccion& c = GetParam();
    QStringList lineas = Basica();
    // nullptr rows leave the key out altogether, which must behave like "-1".
    if (c.snoozeTime)
        lineas << QStringLiteral("SnoozeTime=") + QLatin1String(c.snoozeTime);
    // The default is the third Abrir argument; it only matters when no usable SnoozeTime is
    // stored.
    auto v = Abrir(Tarea(lineas), QString(), QLatin1String(c.porDefecto));
    EXPECT_EQ(Control<QComboBox>(*v, "ComboBoxSnoozeTipo")->currentIndex(), c.unidad);
    EXPECT_EQ(Control<QComboBox>(*v, "ComboBoxSnoozeNumero")->currentText(), QLatin1String(c.numero));
}

INSTANTIATE_TEST_SUITE_P(Cases, ChimoraPreselection,
                         ::testing::Values(CasoPreseleccion{"absent_uses_the_default", nullptr, "60", 1, "1"},
                                           CasoPreseleccion{"minus_one_uses_the_default", "-1", "60", 1, "1"},
                                           CasoPreseleccion{"default_in_minutes", nullptr, "40", 0, "40"},
                                           // an unreadable default is 10 minutes
                                           CasoPreseleccion{"default_in_letters", nullptr, "abc", 0, "10"},
                                           CasoPreseleccion{"seven_minutes", "7", "10", 0, "7"},
                                           CasoPreseleccion{"twelve_minutes_not_listed", "12", "10", 0, "10"},
                                           CasoPreseleccion{"ninety_minutes_one_hour", "90", "10", 1, "1"},
                                           CasoPreseleccion{"ten_hours", "600", "10", 1, "10"},
                                           CasoPreseleccion{"eleven_hours_not_listed", "660", "10", 1, "1"},
                                           CasoPreseleccion{"fourteen_days", "20160", "10", 2, "14"},
                                           CasoPreseleccion{"twenty_days_not_listed", "28800", "10", 2, "1"}),
                         Nombre_De_Fila<CasoPreseleccion>);

// Changing the unit after choosing a number. entradas is the length of the number list for the new
// unit: 10 for hours, 15 for minutes, 14 for days.
struct CasoCambioDeUnidad {
    const char* nombre;
    const char* unidad;
    const char* elegido;
    const char* nuevaUnidad;
    const char* esperado;
    int entradas;
};
void PrintTo(const CasoCambioDeUnidad& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.nombre;
}
class ChimoraUnitChange : public ChimoraPrueba, public ::testing::WithParamInterface<CasoCambioDeUnidad> {};

// The chosen number is kept if the new unit's list contains it, otherwise the first entry "1" is
// chosen. So 5 minutes becomes 5 hours, but 15 minutes becomes 1 hour because the hours list has
// only 10 entries.
TEST_P(ChimoraUnitChange, KeepsTheNumberWhenTheNewListHasIt) {
    const CasoCambioDeUnidad& c = GetParam();
    auto v = Abrir(Tarea(Basica()));
    auto* tipo = Control<QComboBox>(*v, "ComboBoxSnoozeTipo");
    auto* numero = Control<QComboBox>(*v, "ComboBoxSnoozeNumero");
    // Each selection is asserted as non-fatal so that a missing item stops the case before stale
    // combo state is read.
    ASSERT_NO_FATAL_FAILURE(Elegir(tipo, QLatin1String(c.unidad)));
    ASSERT_NO_FATAL_FAILURE(Elegir(numero, QLatin1String(c.elegido)));
    ASSERT_NO_FATAL_FAILURE(Elegir(tipo, QLatin1String(c.nuevaUnidad)));
    EXPECT_EQ(numero->currentText(), QLatin1String(c.esperado));
    EXPECT_EQ(numero->count(), c.entradas);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChimoraUnitChange,
                         ::testing::Values(CasoCambioDeUnidad{"five_minutes_to_hours", "Mins", "5", "Hours", "5", 10},
                                           CasoCambioDeUnidad{"fifteen_minutes_to_hours", "Mins", "15", "Hours", "1",
                                                              10},
                                           CasoCambioDeUnidad{"seven_hours_to_minutes", "Hours", "7", "Mins", "7", 15},
                                           CasoCambioDeUnidad{"fifty_minutes_to_days", "Mins", "50", "Days", "1", 14}),
                         Nombre_De_Fila<CasoCambioDeUnidad>);

// Choosing 2 hours and Snooze must append SnoozeTime=120 (2 × 60 minutes) and a SnoozeRun due time
// after the existing lines. The window then posts a single ReadFiles and hides.
TEST_F(ChimoraTest, SnoozeAppendsItsKeysPostsReadFilesAndCloses) {
    const QString archivo = Tarea(Basica());
    auto v = Abrir(archivo);
    ASSERT_NO_FATAL_FAILURE(Elegir(Control<QComboBox>(*v, "ComboBoxSnoozeTipo"), QStringLiteral("Hours")));
    ASSERT_NO_FATAL_FAILURE(Elegir(Control<QComboBox>(*v, "ComboBoxSnoozeNumero"), QStringLiteral("2")));
    Clic(*v, "BitBtnSnooze");

    // The expected due time is a fixed moment, formatted with Float_To_Str_Sin_Punto the way the
    // file stores it. This only matches if the time the window takes as now is fixed during the
    // test.
    const QString vence = Float_To_Str_Sin_Punto(FechaOle::Desde(2011, 3, 1, 11, 0));
    EXPECT_EQ(Lineas(archivo), Basica({QStringLiteral("SnoozeTime=120"), QStringLiteral("SnoozeRun=") + vence}));
    EXPECT_EQ(Mensajes(), QList<TMensaje>{TMensaje::NerlaOrganizerReadFiles});
    EXPECT_FALSE(v->isVisible());
}

// Close writes only when a snooze is pending. It sets SnoozeRun to 0 and posts ReadFiles. A file
// whose SnoozeRun is already 0 keeps its exact bytes, and no post is made.
TEST_F(ChimoraTest, CloseClearsOnlyASnoozePendingWhenShown) {
    const QString pendiente = Tarea(Basica({QStringLiteral("SnoozeRun=40603375")}), QStringLiteral("p.od"));
    auto v = Abrir(pendiente);
    Clic(*v, "BitBtnCerrar");
    EXPECT_EQ(Lineas(pendiente), Basica({QStringLiteral("SnoozeRun=0")}));
    EXPECT_EQ(Mensajes(), QList<TMensaje>{TMensaje::NerlaOrganizerReadFiles});
    EXPECT_FALSE(v->isVisible());

    // Forgets the first window's post so the second half checks only its own.
    paRecibidos.clear();
    const QString sinSnooze = Tarea(Basica({QStringLiteral("SnoozeRun=0")}), QStringLiteral("s.od"));
    const QByteArray bytes = Bytes(sinSnooze);
    // Guards the byte comparison below: an unreadable file would give two empty arrays and pass
    // without testing anything.
    ASSERT_FALSE(bytes.isEmpty());
    auto w = Abrir(sinSnooze);
    Clic(*w, "BitBtnCerrar");
    EXPECT_EQ(Bytes(sinSnooze), bytes);
    EXPECT_TRUE(Mensajes().isEmpty());
}

// An auto-delete reminder keeps its name while it is shown and leaves the list (renamed to the
// removed-task name) only when the user answers it with Close or Open; Snooze keeps it listed.
struct CasoRespuesta {
    const char* nombre;
    QStringList extra;        // lines besides the basic reminder and AutoDelete=1
    QList<const char*> clics; // controls clicked in turn
    // false means only the name plus "b" exists at the end, that is, the reminder has left the
    // list.
    bool listada;             // the file ends as "<file>" (else as "<file>b")
    QList<TMensaje> mensajes;
    // Whether the alert is still visible after the last click.
    bool abierta;
    QString linea; // a line the file ends with, if any
};
void PrintTo(const CasoRespuesta& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.nombre;
}
class ChimoraAnswer : public ChimoraPrueba, public ::testing::WithParamInterface<CasoRespuesta> {};

// Showing an auto-delete reminder must neither rewrite nor rename the file, nor post anything.
// Only the clicks decide whether it ends under its own name or under the name plus "b".
TEST_P(ChimoraAnswer, AnAutoDeleteReminderLeavesTheListOnlyWhenAnswered) {
    const CasoRespuesta& c = GetParam();
    const QString archivo = Tarea(Basica(QStringList{QStringLiteral("AutoDelete=1")} + c.extra));
    const QByteArray bytes = Bytes(archivo);
    auto v = Abrir(archivo);
    EXPECT_EQ(Bytes(archivo), bytes) << "showing writes nothing";
    EXPECT_FALSE(QFile::exists(archivo + QLatin1Char('b')));
    EXPECT_TRUE(Mensajes().isEmpty());

    for (const char* control : c.clics) {
        // The picture is a QLabel, not a button, so it gets a plain left mouse click.
        if (QLatin1String(control) == QLatin1String("ImageLogo"))
            QTest::mouseClick(Control<QLabel>(*v, control), Qt::LeftButton);
        else
            Clic(*v, control);
    }
    // Exactly one of the two names must exist at the end; the next two checks test both sides.
    const QString final = c.listada ? archivo : archivo + QLatin1Char('b');
    EXPECT_TRUE(QFile::exists(final));
    EXPECT_FALSE(QFile::exists(c.listada ? archivo + QLatin1Char('b') : archivo));
    // An empty linea means the row does not care how the file ends.
    if (!c.linea.isEmpty()) {
        EXPECT_EQ(Lineas(final).last(), c.linea);
    }
    EXPECT_EQ(Mensajes(), c.mensajes);
    EXPECT_EQ(v->isVisible(), c.abierta);
    // Whatever the clicks did, no error line may have been added to the message.
    EXPECT_FALSE(Mensaje(*v).contains(QStringLiteral("Error"))) << Mensaje(*v).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChimoraAnswer,
    ::testing::Values(
        CasoRespuesta{"close", {}, {"BitBtnCerrar"}, false, {TMensaje::NerlaOrganizerReadFiles}, false, {}},
        CasoRespuesta{"open",
                      {},
                      {"BitBtnOpen"},
                      false,
                      {TMensaje::NerlaOrganizerReadFiles, TMensaje::NerlaOrganizerMessage},
                      true,
                      {}},
        CasoRespuesta{"picture",
                      {},
                      {"ImageLogo"},
                      false,
                      {TMensaje::NerlaOrganizerReadFiles, TMensaje::NerlaOrganizerMessage},
                      true,
                      {}},
        // Once Open has taken it off the list, Close has nothing left to write.
        CasoRespuesta{
            "open_twice_and_close",
            {QStringLiteral("SnoozeRun=40603375")},
            {"BitBtnOpen", "BitBtnOpen", "BitBtnCerrar"},
            false,
            {TMensaje::NerlaOrganizerReadFiles, TMensaje::NerlaOrganizerMessage, TMensaje::NerlaOrganizerMessage},
            false,
            QStringLiteral("SnoozeRun=40603375")},
        CasoRespuesta{"close_with_a_snooze_pending",
                      {QStringLiteral("SnoozeRun=40603375")},
                      {"BitBtnCerrar"},
                      false,
                      {TMensaje::NerlaOrganizerReadFiles},
                      false,
                      QStringLiteral("SnoozeRun=0")},
        CasoRespuesta{"snooze", {}, {"BitBtnSnooze"}, true, {TMensaje::NerlaOrganizerReadFiles}, false, {}},
        CasoRespuesta{
            "open_and_snooze",
            {},
            {"BitBtnOpen", "BitBtnSnooze"},
            true,
            {TMensaje::NerlaOrganizerReadFiles, TMensaje::NerlaOrganizerMessage, TMensaje::NerlaOrganizerReadFiles},
            false,
            {}}),
    Nombre_De_Fila<CasoRespuesta>);

// Another holder of the task folder's lock is simulated by this process taking the lock file
// first. The sound must still start, and Close must report W6 rather than write while the lock is
// held.
TEST_F(ChimoraTest, AHeldFolderLockNeitherDelaysTheSoundNorHidesAFailedClose) {
    const QString captura = pCarpeta.filePath(QStringLiteral("salida.wav"));
    FixturasAudio::Usar_Salida(FixturasAudio::Salida_A_Wav(captura, true));
    const QString archivo = Tarea(Basica({QStringLiteral("AutoDelete=1")}, true));
    const QByteArray bytes = Bytes(archivo);
    // O_CLOEXEC keeps the descriptor out of any child the window may start, so only this
    // descriptor holds the lock.
    const int bloqueo = ::open(QFile::encodeName(TBloqueoCarpetaTareas::Archivo_Bloqueo(archivo)).constData(),
                               O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(bloqueo, 0);
    // A blocking exclusive flock; it returns at once because nobody else holds the file yet.
    ASSERT_EQ(::flock(bloqueo, LOCK_EX), 0);

    auto v = Abrir(archivo, FixturasAudio::Sonido(QStringLiteral("wav")));
    // The sound reaches the output while another program still holds the lock.
    ASSERT_TRUE(FixturasAudio::Esperar([&] { return !FixturasAudio::Muestras_Wav(captura).isEmpty(); }));
    EXPECT_EQ(Bytes(archivo), bytes);

    // The failed Close leaves the window open with the error line and the file untouched.
    Clic(*v, "BitBtnCerrar"); // waits for the lock, then gives up
    EXPECT_TRUE(Mensaje(*v).contains(QStringLiteral("\nError W6\n"))) << Mensaje(*v).toStdString();
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(Bytes(archivo), bytes);

    ::close(bloqueo);
    // After the error has been shown, the next Close ends the window without trying the write
    // again: the file keeps its bytes, is not renamed and nothing is posted.
    Clic(*v, "BitBtnCerrar"); // the user has read it: this Close ends the window
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(Bytes(archivo), bytes);
    EXPECT_FALSE(QFile::exists(archivo + QLatin1Char('b')));
    EXPECT_TRUE(Mensajes().isEmpty());
}

// A name ending in .TMP is a test reminder: it is deleted as soon as it is shown, Snooze and Open
// are disabled, and Close neither writes, renames nor posts.
TEST_F(ChimoraTest, TestFilesAreShownDeletedAndNeverWritten) {
    const QString archivo = Tarea(Basica({QStringLiteral("AutoDelete=1")}), QStringLiteral("prueba.TMP"));
    auto v = Abrir(archivo);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Pay the rent"));
    EXPECT_FALSE(Control<QPushButton>(*v, "BitBtnSnooze")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(*v, "BitBtnOpen")->isEnabled());
    // The file is already gone while the window is still up.
    EXPECT_FALSE(QFile::exists(archivo));
    EXPECT_FALSE(QFile::exists(archivo + QLatin1Char('b')));
    Clic(*v, "BitBtnCerrar");
    EXPECT_FALSE(v->isVisible());
    EXPECT_TRUE(Mensajes().isEmpty());
}

// Errors while showing become the message text instead of stopping the window: a missing file
// gives "Error W2" followed by its path.
TEST_F(ChimoraTest, FailuresToShowBecomeLinesOfTheMessage) {
    const QString perdido = pCarpeta.filePath(QStringLiteral("gone.od"));
    auto sinArchivo = Abrir(perdido);
    EXPECT_EQ(Mensaje(*sinArchivo), QStringLiteral("Error W2\n") + perdido);
    EXPECT_FALSE(Control<QPushButton>(*sinArchivo, "BitBtnSnooze")->isEnabled());
    // No language key was read, so the buttons keep the captions they were designed with.
    EXPECT_EQ(Control<QPushButton>(*sinArchivo, "BitBtnSnooze")->text(),
              QStringLiteral("Posponer")); // design captions stay

    // An unreadable SnoozeTime gives W1 with the conversion error text. AutoDelete=1 is then
    // ignored on Close, as the next comment states.
    const QString malo = Tarea(
        Basica({QStringLiteral("SnoozeTime=abc"), QStringLiteral("AutoDelete=1"), QStringLiteral("TocarSonido=1")}),
        QStringLiteral("malo.od"));
    auto w1 = Abrir(malo);
    EXPECT_TRUE(Mensaje(*w1).contains(QStringLiteral("Error W1\n'abc' is not a valid integer")));
    Clic(*w1, "BitBtnCerrar");
    EXPECT_TRUE(QFile::exists(malo)); // a reminder that could not be shown is never taken off the list
}

// The task file is gone, or has become something that is not a regular file, between the display
// and the button: Snooze and Close report it as missing and touch nothing.
struct CasoArchivoPerdido {
    // One way the task file stops being a readable file after the window has shown it.
    const char* nombre;
    bool fifo; // replaced by a FIFO that nobody writes, else removed
};
void PrintTo(const CasoArchivoPerdido& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.nombre;
}
class ChimoraMissingFile : public ChimoraPrueba, public ::testing::WithParamInterface<CasoArchivoPerdido> {};

// Snooze reports W3 and Close reports W5, both with the path. The window stays up so the error can
// be read, and a second Close ends it.
TEST_P(ChimoraMissingFile, SnoozeAndCloseReportItAndWriteNothing) {
    const QString archivo = Tarea(Basica({QStringLiteral("SnoozeRun=40603375")}), QStringLiteral("borrado.od"));
    auto v = Abrir(archivo);
    // Removal happens after showing, so the window has already read the reminder.
    ASSERT_TRUE(QFile::remove(archivo));
    if (GetParam().fifo) {
        ASSERT_TRUE(Crear_Fifo(archivo));
    }
    // With the FIFO, returning from this click at all shows that the write path did not open the
    // FIFO and block.
    Clic(*v, "BitBtnSnooze");
    EXPECT_TRUE(Mensaje(*v).endsWith(QStringLiteral("Error W3\n") + archivo));
    EXPECT_TRUE(v->isVisible());
    Clic(*v, "BitBtnCerrar");
    EXPECT_TRUE(Mensaje(*v).endsWith(QStringLiteral("Error W5\n") + archivo));
    EXPECT_TRUE(v->isVisible()) << "the user reads the error first";
    Clic(*v, "BitBtnCerrar");
    // ESPERAR_HASTA gives the window up to 1000 ms to hide.
    ESPERAR_HASTA(!v->isVisible(), 1000);
    // The FIFO remains only in its own case; in the deleted case nothing was recreated.
    EXPECT_EQ(QFileInfo::exists(archivo), GetParam().fifo);
    // The folder holds nothing but the FIFO, or nothing at all: no renamed file and no other
    // leftover file.
    EXPECT_EQ(Contenido(pCarpeta.path()).size(), GetParam().fifo ? 1 : 0);
    EXPECT_TRUE(Mensajes().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ChimoraMissingFile,
                         ::testing::Values(CasoArchivoPerdido{"deleted", false}, CasoArchivoPerdido{"fifo", true}),
                         Nombre_De_Fila<CasoArchivoPerdido>);

// A task file that is not a regular file is never opened (a FIFO would block the window, a device
// would never end): it is reported as missing, nothing is written and Close still ends the window.
struct CasoTareaNoRegular {
    const char* nombre;
    // Makes the non-regular thing at rsRuta; rsCarpeta is the place for the helper targets that
    // the link rows need.
    void (*preparar)(const QString& rsRuta, const QString& rsCarpeta);
};
void PrintTo(const CasoTareaNoRegular& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.nombre;
}
class ChimoraTaskNotARegularFile : public ChimoraPrueba, public ::testing::WithParamInterface<CasoTareaNoRegular> {};

// Nothing is read, so the title falls back to "Organizer" and the message is the W2 line. The
// folder listing before and after must match exactly.
TEST_P(ChimoraTaskNotARegularFile, IsReportedLikeAMissingFileAndCloseEndsIt) {
    const QString ruta = pCarpeta.filePath(QStringLiteral("z.od"));
    GetParam().preparar(ruta, pCarpeta.path());
    const QStringList antes = Contenido(pCarpeta.path());
    auto v = Abrir(ruta);
    EXPECT_EQ(Mensaje(*v), QStringLiteral("Error W2\n") + ruta);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Organizer"));
    Clic(*v, "BitBtnCerrar");
    ESPERAR_HASTA(!v->isVisible(), 1000);
    EXPECT_EQ(Contenido(pCarpeta.path()), antes);
    EXPECT_TRUE(Mensajes().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChimoraTaskNotARegularFile,
    ::testing::Values(CasoTareaNoRegular{"fifo", [](const QString& r, const QString&) { ASSERT_TRUE(Crear_Fifo(r)); }},
                      CasoTareaNoRegular{"link_to_fifo",
                                         [](const QString& r, const QString& c) {
                                             // The link's target is a FIFO, so the file type must
                                             // be judged after following the link.
                                             ASSERT_TRUE(Crear_Fifo(c + QStringLiteral("/tubo")));
                                             ASSERT_TRUE(QFile::link(c + QStringLiteral("/tubo"), r));
                                         }},
                      CasoTareaNoRegular{"link_to_dev_zero",
                                         [](const QString& r, const QString&) {
                                             // /dev/zero never reaches end of file, so reading it
                                             // would never finish.
                                             ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), r));
                                         }},
                      CasoTareaNoRegular{"folder",
                                         [](const QString& r, const QString&) { ASSERT_TRUE(QDir().mkdir(r)); }}),
    Nombre_De_Fila<CasoTareaNoRegular>);

// A symbolic link to a regular file is followed both for reading and for writing. Close's
// SnoozeRun=0 lands in the target, and the link stays a link instead of being replaced by a
// regular file.
TEST_F(ChimoraTest, ALinkToARegularTaskFileIsShownAndWrittenThroughTheLink) {
    const QString archivo = Tarea(Basica({QStringLiteral("SnoozeRun=40603375")}), QStringLiteral("real.od"));
    const QString enlace = pCarpeta.filePath(QStringLiteral("enlace.od"));
    ASSERT_TRUE(QFile::link(archivo, enlace));
    auto v = Abrir(enlace);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Pay the rent"));
    Clic(*v, "BitBtnCerrar");
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(Mensajes(), QList<TMensaje>{TMensaje::NerlaOrganizerReadFiles});
    EXPECT_TRUE(Lineas(archivo).contains(QStringLiteral("SnoozeRun=0")));
    EXPECT_TRUE(QFileInfo(enlace).isSymLink());
}

// A general Close post from another program hides the window within 5 s without acting as the
// Close button. The pending SnoozeRun is not cleared and the auto-delete file is not renamed.
TEST_F(ChimoraTest, MessagesFromOtherProgramsCloseWithoutWriting) {
    const QString archivo = Tarea(Basica({QStringLiteral("SnoozeRun=40603375"), QStringLiteral("AutoDelete=1")}));
    const QByteArray bytes = Bytes(archivo);
    auto v = Abrir(archivo);
    pOyente->Publicar(TMensaje::NerlaOrganizerClose);
    ESPERAR_HASTA(!v->isVisible(), 5000);
    EXPECT_EQ(Bytes(archivo), bytes);
    EXPECT_FALSE(QFile::exists(archivo + QLatin1Char('b')));
}

// Close and Mute for one task file reach only the window of that file, whatever form of its path
// the sender uses; the others keep their sound and stay open.
TEST_F(ChimoraTest, MessagesForOneTaskFileReachOnlyItsWindow) {
    // Sound output here is not captured; only whether each player reports that it is playing
    // matters.
    FixturasAudio::Usar_Salida(QStringLiteral("fakesink sync=true"));
    const QString sonido = FixturasAudio::Sonido(QStringLiteral("wav"));
    // a is a plain reminder and b is an auto-delete one, so b can later be taken off the list by
    // Open.
    const QString archivoA = Tarea(Basica({}, true), QStringLiteral("a.od"));
    const QString archivoB = Tarea(Basica({QStringLiteral("AutoDelete=1")}, true), QStringLiteral("b.od"));
    const QByteArray bytesA = Bytes(archivoA);
    auto a = Abrir(archivoA, sonido);
    auto b = Abrir(archivoB, sonido);
    // Reads the playing state of the window's internal player, found by its object name.
    auto tocando = [](const TfrmMain& rVentana) {
        return Control<TReproductorSonido>(rVentana, "MediaPlayerInterno")->MediaPlayer().Tocando();
    };
    ESPERAR(tocando(*a) && tocando(*b));

    // Muting by a's exact path must stop a's sound only.
    ASSERT_TRUE(pOyente->Publicar(TMensajesSistema::TMensajeTarea::NerlaOrganizerMuteTask, archivoA));
    ESPERAR(!tocando(*a));
    ASSERT_TRUE(pOyente->Publicar(TMensajesSistema::TMensajeTarea::NerlaOrganizerCloseTask,
                                  pCarpeta.path() + QStringLiteral("/./x/../a.od")));
    ESPERAR(!a->isVisible());
    // Closing on request writes nothing to a.
    EXPECT_EQ(Bytes(archivoA), bytesA);
    // A post for no window, once here, comes behind everything posted before it.
    QSignalSpy marca(pOyente.get(), &TMensajesSistema::NerlaOrganizerMuteTask);
    ASSERT_TRUE(pOyente->Publicar(TMensajesSistema::TMensajeTarea::NerlaOrganizerMuteTask,
                                  pCarpeta.filePath(QStringLiteral("ninguna.od"))));
    // Waits until the marker's own path arrives; the mute above was posted first, so b's checks
    // below no longer race with it.
    ESPERAR(!marca.isEmpty() && marca.last().at(0).toString().endsWith(QStringLiteral("/ninguna.od")));
    EXPECT_TRUE(b->isVisible());
    EXPECT_TRUE(tocando(*b));

    // Open took b off the list; its notification still names it by its listed name.
    Clic(*b, "BitBtnOpen");
    // Open renamed b to its name plus "b", so the window no longer has a file at the path sent
    // next.
    ASSERT_TRUE(QFile::exists(archivoB + QLatin1Char('b')));
    ASSERT_TRUE(pOyente->Publicar(TMensajesSistema::TMensajeTarea::NerlaOrganizerCloseTask, archivoB));
    ESPERAR(!b->isVisible());
}

// One comparison of a window's own task path with a path received in a message.
struct CasoMismaTarea {
    const char* nombre;
    const char* propia;   // in the test's folder, which holds a.od, b.od, the folder x, the link
    const char* recibida; // "enlace" to that folder and the link "e.od" to a.od
    // The own path then no longer exists, and only the removed-task name does.
    bool renombrada;      // a.od has become a.odb
    bool misma;
};
void PrintTo(const CasoMismaTarea& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.nombre;
}
class ChimoraSameTask : public ChimoraPrueba, public ::testing::WithParamInterface<CasoMismaTarea> {};

// Misma_Tarea must match paths that reach the same file through ".", "..", a linked folder or a
// linked file, and must match a task that has been taken off the list either way round. Different
// files, a prefix of the name, another folder and an empty path do not match.
TEST_P(ChimoraSameTask, ComparesTheResolvedPathsAndTheRemovedTaskName) {
    const CasoMismaTarea& c = GetParam();
    Tarea(Basica(), QStringLiteral("a.od"));
    Tarea(Basica(), QStringLiteral("b.od"));
    ASSERT_TRUE(QDir(pCarpeta.path()).mkdir(QStringLiteral("x")));
    ASSERT_TRUE(QFile::link(pCarpeta.path(), pCarpeta.filePath(QStringLiteral("enlace"))));
    ASSERT_TRUE(QFile::link(pCarpeta.filePath(QStringLiteral("a.od")), pCarpeta.filePath(QStringLiteral("e.od"))));
    if (c.renombrada) {
        ASSERT_TRUE(
            QFile::rename(pCarpeta.filePath(QStringLiteral("a.od")), pCarpeta.filePath(QStringLiteral("a.odb"))));
    }
    // An empty name gives an empty path instead of the folder followed by a slash, which the
    // empty_path row relies on.
    const auto ruta = [this](const char* rsNombre) {
        return *rsNombre ? pCarpeta.path() + QLatin1Char('/') + QLatin1String(rsNombre) : QString();
    };
    EXPECT_EQ(Chimora::Misma_Tarea(ruta(c.propia), ruta(c.recibida)), c.misma);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChimoraSameTask,
    ::testing::Values(CasoMismaTarea{"the_same_path", "a.od", "a.od", false, true},
                      CasoMismaTarea{"with_dot_and_dot_dot", "a.od", "./x/../a.od", false, true},
                      CasoMismaTarea{"through_a_linked_folder", "a.od", "enlace/a.od", false, true},
                      CasoMismaTarea{"through_a_link_to_the_file", "e.od", "a.od", false, true},
                      CasoMismaTarea{"already_taken_off_the_list", "a.od", "a.od", true, true},
                      CasoMismaTarea{"sent_with_the_removed_name", "a.od", "a.odb", false, true},
                      CasoMismaTarea{"removed_and_through_the_linked_folder", "a.od", "enlace/a.od", true, true},
                      CasoMismaTarea{"another_task", "a.od", "b.od", false, false},
                      CasoMismaTarea{"a_prefix", "a.od", "a.o", false, false},
                      CasoMismaTarea{"another_folder", "a.od", "x/a.od", false, false},
                      CasoMismaTarea{"empty_path", "a.od", "", false, false}),
    Nombre_De_Fila<CasoMismaTarea>);

// Space and Return pressed on the focused Close button right after the window appears must not
// close it.
TEST_F(ChimoraTest, KeysTypedAsTheWindowAppearsDoNothing) {
    const QString archivo = Tarea(Basica());
    auto v = Abrir(archivo);
    auto* cerrar = Control<QPushButton>(*v, "BitBtnCerrar");
    v->activateWindow();
    cerrar->setFocus();
    QTest::keyClick(cerrar, Qt::Key_Space);
    QTest::keyClick(cerrar, Qt::Key_Return);
    EXPECT_TRUE(v->isVisible());
}

// A sound set to repeat keeps looping until a mute signal from outside this process stops it; the
// alert stays up and Mute stays enabled.
TEST_F(ChimoraTest, RepeatingSoundPlaysUntilAnotherProgramMutesIt) {
    const QString captura = pCarpeta.filePath(QStringLiteral("salida.wav"));
    FixturasAudio::Usar_Salida(FixturasAudio::Salida_A_Wav(captura, true));
    const QString sonido = FixturasAudio::Sonido(QStringLiteral("wav")); // 0.4 s
    auto v = Abrir(Tarea(Basica({}, true)), sonido);
    auto* reproductor = Control<TReproductorSonido>(*v, "MediaPlayerInterno");
    EXPECT_TRUE(reproductor->Loop_Sound());

    // At least two rounds of 0.4 s reach the output.
    ASSERT_TRUE(FixturasAudio::Esperar([&] { return FixturasAudio::Muestras_Wav(captura).size() > 44100 * 0.9; }));
    ASSERT_TRUE(reproductor->MediaPlayer().Tocando());

    // Sends the mute as a session-bus signal the way another program would; QProcess::execute
    // waits for dbus-send to finish.
    QProcess::execute(QStringLiteral("dbus-send"),
                      {QStringLiteral("--session"), QStringLiteral("--type=signal"), QStringLiteral("/"),
                       QStringLiteral("org.nerla.Organizer.NerlaOrganizerMute")});
    // Gives the player up to 5000 ms to stop after the signal.
    ASSERT_TRUE(FixturasAudio::Esperar([&] { return !reproductor->MediaPlayer().Tocando(); }, 5000));
    // Muting also turns looping off, so the sound cannot start again.
    EXPECT_FALSE(reproductor->Loop_Sound());
    EXPECT_TRUE(v->isVisible()); // mute leaves the alert open
    EXPECT_TRUE(Control<QPushButton>(*v, "BitBtnMute")->isEnabled());
}

// A file that is not a sound adds a line that begins with the "Sound" legend after the message,
// and the player does not start.
TEST_F(ChimoraTest, AnUnplayableSoundBecomesALineWithTheSoundLegend) {
    auto v = Abrir(Tarea(Basica({}, true)), FixturasAudio::Archivo_Que_No_Es_Sonido());
    EXPECT_TRUE(Mensaje(*v).startsWith(QStringLiteral("Before the 5th\nSound: "))) << Mensaje(*v).toStdString();
    EXPECT_FALSE(Control<TReproductorSonido>(*v, "MediaPlayerInterno")->MediaPlayer().Tocando());
}

// A sound name that is not a regular file would hold the player's open for ever: it is a sound
// that cannot be played, and Close still ends the window at once.
struct CasoSonidoNoRegular {
    const char* nombre;
    bool espaniol;
    // The translated word expected before the colon, which follows Lenguaje.
    const char* leyenda;
};
void PrintTo(const CasoSonidoNoRegular& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.nombre;
}
class ChimoraSoundNotARegularFile : public ChimoraPrueba, public ::testing::WithParamInterface<CasoSonidoNoRegular> {};

// A FIFO named as the sound file gets the "not a regular file" line in the message's language.
// Mute stays enabled, since sound was wanted, and Close still ends the window within 1 s.
TEST_P(ChimoraSoundNotARegularFile, IsASoundThatCannotBePlayed) {
    const QString sonido = pCarpeta.filePath(QStringLiteral("s.mp3"));
    ASSERT_TRUE(Crear_Fifo(sonido));
    QStringList lineas = Basica({}, true);
    // Only the language line changes; the sound keys stay 1 as set by Basica.
    lineas.replaceInStrings(QStringLiteral("Lenguaje=0"),
                            GetParam().espaniol ? QStringLiteral("Lenguaje=1") : QStringLiteral("Lenguaje=0"));
    auto v = Abrir(Tarea(lineas), sonido);
    EXPECT_EQ(Mensaje(*v), QStringLiteral("Before the 5th\n") + QLatin1String(GetParam().leyenda) +
                               QStringLiteral(": The sound file is not a regular file"));
    EXPECT_TRUE(Control<QPushButton>(*v, "BitBtnMute")->isEnabled());
    Clic(*v, "BitBtnCerrar");
    ESPERAR_HASTA(!v->isVisible(), 1000);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChimoraSoundNotARegularFile,
                         ::testing::Values(CasoSonidoNoRegular{"fifo_english", false, "Sound"},
                                           CasoSonidoNoRegular{"fifo_spanish", true, "Sonido"}),
                         Nombre_De_Fila<CasoSonidoNoRegular>);

struct CasoDesplazamiento {
    const char* nombre;
    // How many Mensaje lines to write; each one holds texto.
    int lineas;
    QString texto;
    // Whether the vertical scroll bar must be forced on.
    bool barra;
};
void PrintTo(const CasoDesplazamiento& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.nombre;
}
class ChimoraScrolling : public ChimoraPrueba, public ::testing::WithParamInterface<CasoDesplazamiento> {};

// The vertical scroll bar is forced on from ten displayed lines: 9 short lines leave it off, 10
// turn it on. One line that wraps counts as the lines it wraps to.
TEST_P(ChimoraScrolling, TheMessageScrollsFromTenDisplayedLinesOn) {
    const CasoDesplazamiento& c = GetParam();
    QStringList extra;
    for (int i = 1; i <= c.lineas; ++i)
        extra << QStringLiteral("Mensaje%1=%2").arg(i).arg(c.texto);
    // No sound keys, so only the message length can change the result.
    auto v = Abrir(Tarea(QStringList{QStringLiteral("TaskName1=Many"), QStringLiteral("Lenguaje=0")} + extra));
    EXPECT_EQ(Control<QTextEdit>(*v, "MemoMensaje")->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn, c.barra);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChimoraScrolling,
                         ::testing::Values(CasoDesplazamiento{"nine_lines", 9, QStringLiteral("short"), false},
                                           CasoDesplazamiento{"ten_lines", 10, QStringLiteral("short"), true},
                                           CasoDesplazamiento{"twelve_lines", 12, QStringLiteral("short"), true},
                                           // one line that wraps to well over ten
                                           CasoDesplazamiento{"one_long_line", 1, QStringLiteral("word ").repeated(200),
                                                              true}),
                         Nombre_De_Fila<CasoDesplazamiento>);

// A million characters without a space, as the name or as the message: the window shows the
// beginning, cut, and Close ends it at once; the task file stays as it was.
struct CasoTextoEnorme {
    const char* nombre;
    // true puts the huge text in TaskName1, false only in Mensaje1.
    bool enElNombre;
};
void PrintTo(const CasoTextoEnorme& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.nombre;
}
class ChimoraHugeText : public ChimoraPrueba, public ::testing::WithParamInterface<CasoTextoEnorme> {};

// 1000000 / 3 = 333333 repetitions, so the text is 999999 characters with no space. The message,
// the header and the title show at most MaxCaracteresMostrados of them, followed by "…" (U+2026).
TEST_P(ChimoraHugeText, IsShownCutAndCloseStillEndsTheWindow) {
    const QString enorme = QStringLiteral("Ab9").repeated(1000000 / 3);
    const QString corto = QStringLiteral("Standup");
    const QString nombre = GetParam().enElNombre ? enorme : corto;
    const QString archivo = Tarea(
        {QStringLiteral("TaskName1=") + nombre, QStringLiteral("Lenguaje=0"), QStringLiteral("Mensaje1=") + enorme});
    const QByteArray bytes = Bytes(archivo);
    auto v = Abrir(archivo);

    // The cut is taken from the start of the text; the ellipsis is added after the kept
    // characters.
    const QString parte = enorme.left(Chimora::MaxCaracteresMostrados) + QChar(0x2026);
    EXPECT_EQ(Mensaje(*v), parte);
    EXPECT_EQ(Control<QTextEdit>(*v, "MemoHeader")->toPlainText(),
              QStringLiteral("\n") + (GetParam().enElNombre ? parte : corto));
    EXPECT_EQ(v->windowTitle(), GetParam().enElNombre ? parte : corto);
    // The cut text is still far longer than ten lines, so the bar is on.
    EXPECT_EQ(Control<QTextEdit>(*v, "MemoMensaje")->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // Forces layout and painting now, so that slow handling of the long text would show up here
    // rather than being skipped offscreen.
    v->grab(); // lays out and paints all there is to see

    Clic(*v, "BitBtnCerrar");
    ESPERAR_HASTA(!v->isVisible(), 1000);
    // The file must keep its bytes, and nothing is posted.
    EXPECT_EQ(Bytes(archivo), bytes);
    EXPECT_TRUE(Mensajes().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ChimoraHugeText,
                         ::testing::Values(CasoTextoEnorme{"in_the_name", true},
                                           CasoTextoEnorme{"in_the_message", false}),
                         Nombre_De_Fila<CasoTextoEnorme>);

// On a .tmp reminder Open is disabled, yet the picture still posts one Message and the window
// stays up.
TEST_F(ChimoraTest, ThePictureOpensTheMainWindowEvenWhileOpenIsDisabled) {
    auto v = Abrir(Tarea(Basica(), QStringLiteral("prueba.tmp")));
    ASSERT_FALSE(Control<QPushButton>(*v, "BitBtnOpen")->isEnabled());
    QTest::mouseClick(Control<QLabel>(*v, "ImageLogo"), Qt::LeftButton);
    EXPECT_EQ(Mensajes(), QList<TMensaje>{TMensaje::NerlaOrganizerMessage});
    EXPECT_TRUE(v->isVisible());
}

// On a reminder without AutoDelete, Open posts only Message, with no ReadFiles, since nothing left
// the list.
TEST_F(ChimoraTest, OpenAsksForTheMainWindowAndLeavesTheAlertOpen) {
    auto v = Abrir(Tarea(Basica()));
    Clic(*v, "BitBtnOpen");
    EXPECT_EQ(Mensajes(), QList<TMensaje>{TMensaje::NerlaOrganizerMessage});
    EXPECT_TRUE(v->isVisible());
}

// The second file has Tarea's default name plus "b", so when Snooze tries to give the file its
// listed name back, that name is taken. Snooze must report W4 in the window and stay open.
TEST_F(ChimoraTest, SnoozeSurvivesARemovedTaskFileThatCannotBeRenamedBack) {
    // Both names exist, so the auto-delete file cannot take the task file's name back.
    const QString archivo = Tarea(Basica());
    Tarea(Basica(), QStringLiteral("tarea.odb"));
    auto v = Abrir(archivo);
    // The rename failure must end up in the message and not escape as an exception from the click.
    EXPECT_NO_THROW(Clic(*v, "BitBtnSnooze"));
    EXPECT_TRUE(Mensaje(*v).contains(QStringLiteral("Error W4\n")));
    EXPECT_TRUE(v->isVisible());
}

// The window and the header take the band colour (242, 248, 254), while the message memo keeps a
// different base colour.
TEST_F(ChimoraTest, OnlyTheBandsAndTheHeaderTakeTheBandColour) {
    auto v = Abrir(Tarea(Basica()));
    const QColor banda(242, 248, 254);
    EXPECT_EQ(v->palette().color(QPalette::Window), banda);
    EXPECT_EQ(Control<QTextEdit>(*v, "MemoHeader")->palette().color(QPalette::Base), banda);
    EXPECT_NE(Control<QTextEdit>(*v, "MemoMensaje")->palette().color(QPalette::Base), banda);
}

// --- themes, places, keys, screen readers -----------------------------------------------------

class ChimoraTheme : public ChimoraPrueba, public ::testing::WithParamInterface<CasoTema> {
protected:
    // Installs the light or dark palette of the row after the base setup, and keeps the previous
    // one so that TearDown can restore it before the base teardown. Without this, later tests
    // would run under the theme.
    void SetUp() override {
        ChimoraPrueba::SetUp();
        pPaletaAnterior = QApplication::palette();
        QApplication::setPalette(Paleta_De_Tema(GetParam().oscuro));
    }
    void TearDown() override {
        QApplication::setPalette(pPaletaAnterior);
        ChimoraPrueba::TearDown();
    }
    QPalette pPaletaAnterior;
};

TEST_P(ChimoraTheme, EveryTextKeepsItsContrast) {
    auto v = Abrir(Tarea(Basica()));
    // The header keeps the light band colour under any theme; its text must stay readable on it.
    EXPECT_GE(Contraste_Del_Texto(Control<QTextEdit>(*v, "MemoHeader")->viewport()->grab().toImage()), ContrasteMinimo);
    EXPECT_GE(Contraste_Del_Texto(Control<QTextEdit>(*v, "MemoMensaje")->viewport()->grab().toImage()),
              ContrasteMinimo);
    // Only buttons and combo boxes are checked, using their button text colour against their
    // button colour.
    for (const QWidget* control : v->findChildren<QWidget*>()) {
        if (qobject_cast<const QPushButton*>(control) == nullptr && qobject_cast<const QComboBox*>(control) == nullptr)
            continue;
        const QPalette& p = control->palette();
        EXPECT_GE(Contraste(p.color(QPalette::ButtonText), p.color(QPalette::Button)), ContrasteMinimo)
            << control->objectName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ChimoraTheme, Ambos_Temas(), Nombre_De_Tema);

// One call to the cascade placement: the work area, the frame size, the place index and the
// expected top-left corner.
struct CasoCascada {
    const char* nombre;
    QRect area;
    QSize marco;
    int lugar;
    QPoint esperada;
};
void PrintTo(const CasoCascada& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.nombre;
}
// No fixture is needed because Posicion_En_Cascada is called with its arguments only, with no
// window or screen.
class ChimoraCascade : public ::testing::TestWithParam<CasoCascada> {};

TEST_P(ChimoraCascade, PlacesEachWindowOnTheScreen) {
    const CasoCascada& c = GetParam();
    // Each step moves 32 pixels right and down (282 − 250). For the monitor at x 1920, (1280 −
    // 504) / 2 = 388 puts place 0 at 2308, and place 1 at 2340. Its y is (1024 − 285) / 2 = 369,
    // rounded down, plus 32 = 401.
    const QPoint punto = Chimora::Posicion_En_Cascada(c.area, c.marco, c.lugar);
    EXPECT_EQ(punto, c.esperada);
    // The whole frame must lie inside the area unless the frame is wider or taller than the area
    // itself.
    EXPECT_TRUE(c.area.contains(QRect(punto, c.marco)) || c.marco.width() > c.area.width() ||
                c.marco.height() > c.area.height());
}

// A work area of 1000 x 600 below a panel 30 high; the frame 500 x 300 is centred at (250, 180),
// the first run holds 5 windows (y 180 to 308), the next ones 10 (y 30 to 318).
INSTANTIATE_TEST_SUITE_P(
    Cases, ChimoraCascade,
    ::testing::Values(CasoCascada{"first_centred", {0, 30, 1000, 600}, {500, 300}, 0, {250, 180}},
                      CasoCascada{"second_one_step_down_right", {0, 30, 1000, 600}, {500, 300}, 1, {282, 212}},
                      CasoCascada{"last_of_the_first_run", {0, 30, 1000, 600}, {500, 300}, 4, {378, 308}},
                      CasoCascada{"second_run_from_the_top_left", {0, 30, 1000, 600}, {500, 300}, 5, {32, 30}},
                      CasoCascada{"third_run_further_right", {0, 30, 1000, 600}, {500, 300}, 15, {64, 30}},
                      CasoCascada{"runs_start_over_at_the_corner", {0, 30, 600, 400}, {500, 300}, 8, {0, 30}},
                      CasoCascada{"screen_right_of_another", {1920, 0, 1280, 1024}, {504, 285}, 1, {2340, 401}},
                      CasoCascada{"frame_larger_than_the_screen", {0, 0, 400, 200}, {504, 285}, 3, {0, 0}}),
    Nombre_De_Fila<CasoCascada>);

namespace {
// The primary screen's available area, which leaves out panels.
QRect Area_De_La_Pantalla() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The lock file of one cascade place in the runtime folder. The folder is created in case it does
// not exist yet, so a test can open or replace the file itself.
QString Archivo_De_Lugar(int riLugar) {
    const QString carpeta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    QDir().mkpath(carpeta);
    return carpeta + QStringLiteral("/nerla-alerta-%1.lock").arg(riLugar);
}
} // namespace

// Six windows open at once must take six different places, all on screen, with the first two one
// PasoCascada apart on both axes. Closing the third frees its place, and the next window takes
// that place again.
TEST_F(ChimoraTest, SixAlertWindowsCascadeAndAClosedOnesPlaceIsTakenAgain) {
    const QString archivo = Tarea(Basica());
    // Keeping every window alive keeps every place held while the positions are compared.
    std::vector<std::unique_ptr<TfrmMain>> ventanas;
    for (int i = 0; i < 6; ++i)
        ventanas.push_back(Abrir_En_Su_Lugar(archivo));
    QList<QPoint> puntos;
    for (const auto& v : ventanas) {
        EXPECT_FALSE(puntos.contains(v->pos())) << "two alert windows at one spot";
        EXPECT_TRUE(Area_De_La_Pantalla().contains(v->geometry())) << "off the screen";
        puntos << v->pos();
    }
    EXPECT_EQ(puntos.at(1) - puntos.at(0), QPoint(Chimora::PasoCascada, Chimora::PasoCascada));

    // Destroying the third window releases its place while the others still hold theirs.
    ventanas[2].reset();
    EXPECT_EQ(Abrir_En_Su_Lugar(archivo)->pos(), puntos.at(2));
}

// Another process holding place 0's lock file pushes the next window to place 1; once that process
// is killed, place 0 is free again.
TEST_F(ChimoraTest, APlaceHeldByAnotherProcessIsSkippedUntilThatProcessIsKilled) {
    const QString archivo = Tarea(Basica());
    // The window is a temporary and is destroyed at the end of this statement, so place 0 is free
    // again but its lock file remains.
    const QPoint primera = Abrir_En_Su_Lugar(archivo)->pos();

    QProcess otro;
    // sh opens the file on descriptor 9 and takes flock -n without waiting. It prints "held" only
    // if that worked, then exec keeps the same process, and so the descriptor, alive for 60 s.
    // "sh" becomes $0 and the path becomes $1.
    otro.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"),
                                           QStringLiteral("exec 9>\"$1\" && flock -n 9 && "
                                                          "echo held && exec sleep 60"),
                                           QStringLiteral("sh"), Archivo_De_Lugar(0)});
    // Waits for "held"; if the lock could not be taken nothing is printed and this assertion
    // fails.
    ASSERT_TRUE(otro.waitForReadyRead(10000));
    EXPECT_EQ(Abrir_En_Su_Lugar(archivo)->pos(), primera + QPoint(Chimora::PasoCascada, Chimora::PasoCascada));

    otro.kill(); // SIGKILL: the kernel lets the place go
    ASSERT_TRUE(otro.waitForFinished(10000));
    EXPECT_EQ(Abrir_En_Su_Lugar(archivo)->pos(), primera);
}

// When a place's lock file has been replaced by a symbolic link, that place is skipped and the
// link's missing target is never created.
TEST_F(ChimoraTest, APlaceWhoseFileIsALinkIsSkippedAndTheLinkNotFollowed) {
    const QString archivo = Tarea(Basica());
    // The first window is destroyed at the end of this statement, leaving place 0 free.
    const QPoint primera = Abrir_En_Su_Lugar(archivo)->pos();
    const QString destino = pCarpeta.filePath(QStringLiteral("ajeno"));
    ASSERT_TRUE(QFile::remove(Archivo_De_Lugar(0))); // the free place's file, left by the first window
    ASSERT_TRUE(QFile::link(destino, Archivo_De_Lugar(0)));
    EXPECT_EQ(Abrir_En_Su_Lugar(archivo)->pos(), primera + QPoint(Chimora::PasoCascada, Chimora::PasoCascada));
    EXPECT_FALSE(QFile::exists(destino));
}

// Escape does nothing right after the window appears. Pressed again until the window hides, it
// must take at least 1500 ms and then act like Close: SnoozeRun becomes 0 and one ReadFiles is
// posted.
TEST_F(ChimoraTest, EscapeClosesLikeCloseOnceTheWindowHasBeenUpAMoment) {
    const QString archivo = Tarea(Basica({QStringLiteral("SnoozeRun=40600")}));
    QElapsedTimer desdeQueAparecio;
    desdeQueAparecio.start();
    auto v = Abrir(archivo);
    auto* memo = Control<QTextEdit>(*v, "MemoMensaje");
    QTest::keyClick(memo, Qt::Key_Escape);
    EXPECT_TRUE(v->isVisible()) << "Escape typed into another program closed the alert";

    // Keeps sending Escape until the window hides or Esperar_Hasta gives up.
    EXPECT_TRUE(Esperar_Hasta([&] {
        QTest::keyClick(memo, Qt::Key_Escape);
        return !v->isVisible();
    }));
    EXPECT_GE(desdeQueAparecio.elapsed(), 1500);
    EXPECT_TRUE(Lineas(archivo).contains(QStringLiteral("SnoozeRun=0"))) << "Escape did not answer as Close";
    EXPECT_EQ(Mensajes(), QList<TMensaje>{TMensaje::NerlaOrganizerReadFiles});
}

// Screen readers must see a dialog whose name is the task name and whose description is the
// message.
TEST_F(ChimoraTest, ScreenReadersFindADialogNamedAfterTheReminder) {
    auto v = Abrir(Tarea(Basica()));
    QAccessibleInterface* accesible = QAccessible::queryAccessibleInterface(v.get());
    ASSERT_NE(accesible, nullptr);
    EXPECT_EQ(accesible->role(), QAccessible::Dialog);
    EXPECT_EQ(accesible->text(QAccessible::Name), QStringLiteral("Pay the rent"));
    EXPECT_EQ(accesible->text(QAccessible::Description), QStringLiteral("Before the 5th"));
}

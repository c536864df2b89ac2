// The alert window driven offscreen: what it shows, what it writes back and what it posts.
#include "ApoyoChimora.h"

#include "FechaOle.h"
#include "FixturasAudio.h"
#include "MediaPlayer.h"
#include "NerlaConfig.h"
#include "NumeroSinPunto.h"
#include "ReproductorSonido.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

using TMensaje = TMensajesSistema::TMensaje;

namespace {
QStringList Basica(const QStringList& raExtra = {}, bool rbSonido = false) {
    const QString sonido = rbSonido ? QStringLiteral("1") : QStringLiteral("0");
    return QStringList{QStringLiteral("TaskName1=Pay the rent"), QStringLiteral("Mensaje1=Before the 5th"),
                       QStringLiteral("Lenguaje=0"), QStringLiteral("TocarSonido=") + sonido,
                       QStringLiteral("RepetirSonido=") + sonido} +
           raExtra;
}
} // namespace

class ChimoraTest : public ChimoraPrueba {};

TEST_F(ChimoraTest, CommandLineDecidesWhetherAReminderIsShown) {
    const QString token = QString::fromLatin1(NerlaConfig::LaunchToken);
    struct Caso {
        QStringList argumentos;
        bool muestra;
    };
    const Caso casos[] = {
        {{QStringLiteral("a.od"), QStringLiteral("s.mp3")}, false},
        {{QStringLiteral("a.od"), QStringLiteral("s.mp3"), QStringLiteral("0000")}, false},
        {{QStringLiteral("a.od"), QStringLiteral("s.mp3"), token + QLatin1Char(' ')}, false},
        {{QStringLiteral("a.od"), QStringLiteral("s.mp3"), token}, true},
    };
    for (const Caso& c : casos) {
        TfrmMain ventana(c.argumentos);
        EXPECT_EQ(ventana.Inicializar(), c.muestra) << c.argumentos.join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(ChimoraTest, DefaultSnoozeAndFontFallBackWhenTheArgumentsAreUnusable) {
    TfrmMain ventana({QStringLiteral("a.od"), QString(), QString::fromLatin1(NerlaConfig::LaunchToken),
                      QStringLiteral("abc"), QStringLiteral("No Such Font 123")});
    ASSERT_TRUE(ventana.Inicializar());
    EXPECT_EQ(ventana.piDefaultSnoozeTime, 10);
    EXPECT_EQ(ventana.MemoMensaje->font().family(), QStringLiteral("Arial"));
}

TEST_F(ChimoraTest, ShowsTheReminderWithItsLanguage) {
    auto v = Abrir(Tarea(Basica({QStringLiteral("Mensaje3=Call Ana")})));
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Pay the rent"));
    EXPECT_EQ(v->MemoHeader->toPlainText(), QStringLiteral("\nPay the rent"));
    EXPECT_EQ(v->MemoMensaje->toPlainText(), QStringLiteral("Before the 5th\nCall Ana"));
    EXPECT_EQ(v->BitBtnSnooze->text(), QStringLiteral("Snooze"));
    EXPECT_TRUE(v->BitBtnSnooze->isEnabled());
    EXPECT_FALSE(v->BitBtnMute->isEnabled()); // no sound wanted

    auto es =
        Abrir(Tarea({QStringLiteral("TaskName1=Pagar"), QStringLiteral("Lenguaje=1"), QStringLiteral("TocarSonido=1")},
                    QStringLiteral("es.od")),
              pCarpeta.filePath(QStringLiteral("missing.mp3")));
    EXPECT_EQ(es->MemoMensaje->toPlainText(), QStringLiteral("Pagar\nArchivo de sonido no encontrado"));
    EXPECT_EQ(es->BitBtnCerrar->text(), QStringLiteral("Cerrar"));
    EXPECT_EQ(es->ComboBoxSnoozeTipo->itemText(2), QStringLiteral("Días"));
    EXPECT_TRUE(es->BitBtnMute->isEnabled());
}

TEST_F(ChimoraTest, PreselectsTheLastSnoozeLength) {
    struct Caso {
        const char* snoozeTime;
        const char* porDefecto;
        int unidad;
        const char* numero;
    };
    const Caso casos[] = {
        {nullptr, "60", 1, "1"}, {"-1", "60", 1, "1"},     {"7", "10", 0, "7"},
        {"12", "10", 0, "10"},   {"90", "10", 1, "1"},     {"600", "10", 1, "10"},
        {"660", "10", 1, "1"},   {"20160", "10", 2, "14"}, {"28800", "10", 2, "1"},
    };
    for (const Caso& c : casos) {
        QStringList lineas = Basica();
        if (c.snoozeTime)
            lineas << QStringLiteral("SnoozeTime=") + QLatin1String(c.snoozeTime);
        auto v = Abrir(Tarea(lineas), QString(), QLatin1String(c.porDefecto));
        EXPECT_EQ(v->ComboBoxSnoozeTipo->currentIndex(), c.unidad) << (c.snoozeTime ? c.snoozeTime : "absent");
        EXPECT_EQ(v->ComboBoxSnoozeNumero->currentText(), QLatin1String(c.numero))
            << (c.snoozeTime ? c.snoozeTime : "absent");
    }
}

TEST_F(ChimoraTest, ChangingTheUnitKeepsTheNumberWhenTheNewListHasIt) {
    auto v = Abrir(Tarea(Basica()));
    struct Paso {
        int unidad;
        const char* elegido;
        int nuevaUnidad;
        const char* esperado;
        int entradas;
    };
    const Paso pasos[] = {{0, "5", 1, "5", 10}, {0, "15", 1, "1", 10}, {1, "7", 0, "7", 15}, {0, "50", 2, "1", 14}};
    for (const Paso& p : pasos) {
        v->ComboBoxSnoozeTipo->setCurrentIndex(p.unidad);
        v->ComboBoxSnoozeTipoChange(p.unidad);
        v->ComboBoxSnoozeNumero->setCurrentText(QLatin1String(p.elegido));
        v->ComboBoxSnoozeTipo->setCurrentIndex(p.nuevaUnidad);
        v->ComboBoxSnoozeTipoChange(p.nuevaUnidad);
        EXPECT_EQ(v->ComboBoxSnoozeNumero->currentText(), QLatin1String(p.esperado)) << p.elegido;
        EXPECT_EQ(v->ComboBoxSnoozeNumero->count(), p.entradas);
    }
}

TEST_F(ChimoraTest, SnoozeAppendsItsKeysPostsReadFilesAndCloses) {
    const QString archivo = Tarea(Basica());
    auto v = Abrir(archivo);
    v->ComboBoxSnoozeTipo->setCurrentIndex(1);
    v->ComboBoxSnoozeTipoChange(1);
    v->ComboBoxSnoozeNumero->setCurrentText(QStringLiteral("2"));
    v->BitBtnSnoozeClick();

    const QString vence = Float_To_Str_Sin_Punto(FechaOle::Desde(2011, 3, 1, 11, 0));
    EXPECT_EQ(Lineas(archivo), Basica({QStringLiteral("SnoozeTime=120"), QStringLiteral("SnoozeRun=") + vence}));
    EXPECT_EQ(Mensajes(), QList<TMensaje>{TMensaje::NerlaOrganizerReadFiles});
    EXPECT_FALSE(v->isVisible());
}

TEST_F(ChimoraTest, CloseClearsOnlyASnoozePendingWhenShown) {
    const QString pendiente = Tarea(Basica({QStringLiteral("SnoozeRun=40603375")}), QStringLiteral("p.od"));
    auto v = Abrir(pendiente);
    v->BitBtnCerrarClick();
    EXPECT_EQ(Lineas(pendiente), Basica({QStringLiteral("SnoozeRun=0")}));
    EXPECT_EQ(Mensajes(), QList<TMensaje>{TMensaje::NerlaOrganizerReadFiles});
    EXPECT_FALSE(v->isVisible());

    paRecibidos.clear();
    const QString sinSnooze = Tarea(Basica({QStringLiteral("SnoozeRun=0")}), QStringLiteral("s.od"));
    QFile antes(sinSnooze);
    ASSERT_TRUE(antes.open(QIODevice::ReadOnly));
    const QByteArray bytes = antes.readAll();
    antes.close();
    auto w = Abrir(sinSnooze);
    w->BitBtnCerrarClick();
    QFile despues(sinSnooze);
    ASSERT_TRUE(despues.open(QIODevice::ReadOnly));
    EXPECT_EQ(despues.readAll(), bytes);
    EXPECT_TRUE(Mensajes().isEmpty());
}

TEST_F(ChimoraTest, AutoDeleteRemovesTheFileFromTheListAndSnoozeBringsItBack) {
    const QString archivo = Tarea(Basica({QStringLiteral("AutoDelete=1")}));
    auto v = Abrir(archivo);
    EXPECT_FALSE(QFile::exists(archivo));
    EXPECT_TRUE(QFile::exists(archivo + QLatin1Char('b')));
    EXPECT_EQ(Mensajes(), QList<TMensaje>{TMensaje::NerlaOrganizerReadFiles});

    v->BitBtnSnoozeClick();
    EXPECT_TRUE(QFile::exists(archivo));
    EXPECT_FALSE(QFile::exists(archivo + QLatin1Char('b')));
    EXPECT_TRUE(Lineas(archivo).contains(QStringLiteral("SnoozeTime=10")));
}

TEST_F(ChimoraTest, TestFilesAreShownDeletedAndNeverWritten) {
    const QString archivo = Tarea(Basica({QStringLiteral("AutoDelete=1")}), QStringLiteral("prueba.TMP"));
    auto v = Abrir(archivo);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Pay the rent"));
    EXPECT_FALSE(v->BitBtnSnooze->isEnabled());
    EXPECT_FALSE(v->BitBtnOpen->isEnabled());
    EXPECT_FALSE(QFile::exists(archivo));
    EXPECT_FALSE(QFile::exists(archivo + QLatin1Char('b')));
    v->BitBtnCerrarClick();
    EXPECT_TRUE(Mensajes().isEmpty());
}

TEST_F(ChimoraTest, FailuresBecomeLinesOfTheMessage) {
    const QString perdido = pCarpeta.filePath(QStringLiteral("gone.od"));
    auto sinArchivo = Abrir(perdido);
    EXPECT_EQ(sinArchivo->MemoMensaje->toPlainText(), QStringLiteral("Error W2\n") + perdido);
    EXPECT_FALSE(sinArchivo->BitBtnSnooze->isEnabled());
    EXPECT_EQ(sinArchivo->BitBtnSnooze->text(), QStringLiteral("Posponer")); // design captions stay

    const QString malo = Tarea(
        Basica({QStringLiteral("SnoozeTime=abc"), QStringLiteral("AutoDelete=1"), QStringLiteral("TocarSonido=1")}),
        QStringLiteral("malo.od"));
    auto w1 = Abrir(malo);
    EXPECT_TRUE(w1->MemoMensaje->toPlainText().contains(QStringLiteral("Error W1\n'abc' is not a valid integer")));
    EXPECT_TRUE(QFile::exists(malo)); // the auto-delete step never ran

    const QString borrado = Tarea(Basica({QStringLiteral("SnoozeRun=40603375")}), QStringLiteral("borrado.od"));
    auto w3 = Abrir(borrado);
    ASSERT_TRUE(QFile::remove(borrado));
    w3->BitBtnSnoozeClick();
    EXPECT_TRUE(w3->MemoMensaje->toPlainText().endsWith(QStringLiteral("Error W3\n") + borrado));
    EXPECT_TRUE(w3->isVisible());
    w3->BitBtnCerrarClick();
    EXPECT_TRUE(w3->MemoMensaje->toPlainText().endsWith(QStringLiteral("Error W5\n") + borrado));
    EXPECT_FALSE(w3->isVisible());
    EXPECT_FALSE(QFile::exists(borrado));
}

TEST_F(ChimoraTest, MessagesFromOtherProgramsCloseWithoutWriting) {
    const QString archivo = Tarea(Basica({QStringLiteral("SnoozeRun=40603375")}));
    auto v = Abrir(archivo);
    pOyente->Publicar(TMensaje::NerlaOrganizerClose);
    QTRY_VERIFY_WITH_TIMEOUT(!v->isVisible(), 5000);
    EXPECT_TRUE(Lineas(archivo).contains(QStringLiteral("SnoozeRun=40603375")));
}

TEST_F(ChimoraTest, KeysTypedAsTheWindowAppearsDoNothing) {
    const QString archivo = Tarea(Basica());
    auto v = Abrir(archivo);
    v->activateWindow();
    v->BitBtnCerrar->setFocus();
    QTest::keyClick(v->BitBtnCerrar, Qt::Key_Space);
    QTest::keyClick(v->BitBtnCerrar, Qt::Key_Return);
    EXPECT_TRUE(v->isVisible());
}

TEST_F(ChimoraTest, RepeatingSoundPlaysUntilAnotherProgramMutesIt) {
    FixturasAudio::Preparar_GStreamer();
    const QString captura = pCarpeta.filePath(QStringLiteral("salida.wav"));
    FixturasAudio::Usar_Salida(FixturasAudio::Salida_A_Wav(captura, true));
    const QString sonido = FixturasAudio::Sonido(QStringLiteral("wav")); // 0.4 s
    auto v = Abrir(Tarea(Basica({}, true)), sonido);
    EXPECT_TRUE(v->Reproductor().Loop_Sound());

    // At least two rounds of 0.4 s reach the output.
    ASSERT_TRUE(FixturasAudio::Esperar([&] { return FixturasAudio::Muestras_Wav(captura).size() > 44100 * 0.9; }));
    ASSERT_TRUE(v->Reproductor().MediaPlayer().Tocando());

    QProcess::execute(QStringLiteral("dbus-send"),
                      {QStringLiteral("--session"), QStringLiteral("--type=signal"), QStringLiteral("/"),
                       QStringLiteral("org.nerla.Organizer.NerlaOrganizerMute")});
    ASSERT_TRUE(FixturasAudio::Esperar([&] { return !v->Reproductor().MediaPlayer().Tocando(); }, 5000));
    EXPECT_FALSE(v->Reproductor().Loop_Sound());
    EXPECT_TRUE(v->isVisible()); // mute leaves the alert open
    EXPECT_TRUE(v->BitBtnMute->isEnabled());
}

TEST_F(ChimoraTest, AnUnplayableSoundBecomesALineWithTheSoundLegend) {
    FixturasAudio::Preparar_GStreamer();
    auto v = Abrir(Tarea(Basica({}, true)), FixturasAudio::Archivo_Que_No_Es_Sonido());
    EXPECT_TRUE(v->MemoMensaje->toPlainText().startsWith(QStringLiteral("Before the 5th\nSound: ")))
        << v->MemoMensaje->toPlainText().toStdString();
    EXPECT_FALSE(v->Reproductor().MediaPlayer().Tocando());
}

TEST_F(ChimoraTest, TheMessageScrollsFromTenDisplayedLinesOn) {
    const QString largo = QStringLiteral("word ").repeated(200); // wraps to well over ten lines
    struct Caso {
        int lineas;
        QString texto;
        bool barra;
    };
    const Caso casos[] = {{9, QStringLiteral("short"), false},
                          {10, QStringLiteral("short"), true},
                          {12, QStringLiteral("short"), true},
                          {1, largo, true}};
    for (const Caso& c : casos) {
        QStringList extra;
        for (int i = 1; i <= c.lineas; ++i)
            extra << QStringLiteral("Mensaje%1=%2").arg(i).arg(c.texto);
        auto v = Abrir(Tarea(QStringList{QStringLiteral("TaskName1=Many"), QStringLiteral("Lenguaje=0")} + extra));
        EXPECT_EQ(v->MemoMensaje->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn, c.barra)
            << c.lineas << " x " << c.texto.size();
    }
}

TEST_F(ChimoraTest, ThePictureOpensTheMainWindowEvenWhileOpenIsDisabled) {
    auto v = Abrir(Tarea(Basica(), QStringLiteral("prueba.tmp")));
    ASSERT_FALSE(v->BitBtnOpen->isEnabled());
    QTest::mouseClick(v->ImageLogo, Qt::LeftButton);
    EXPECT_EQ(Mensajes(), QList<TMensaje>{TMensaje::NerlaOrganizerMessage});
    EXPECT_TRUE(v->isVisible());
}

TEST_F(ChimoraTest, SnoozeSurvivesARemovedTaskFileThatCannotBeRenamedBack) {
    // Both names exist, so the auto-delete file cannot take the task file's name back.
    const QString archivo = Tarea(Basica());
    Tarea(Basica(), QStringLiteral("tarea.odb"));
    auto v = Abrir(archivo);
    EXPECT_NO_THROW(v->BitBtnSnoozeClick());
    EXPECT_TRUE(v->MemoMensaje->toPlainText().contains(QStringLiteral("Error W4\n")));
    EXPECT_TRUE(v->isVisible());
}

TEST_F(ChimoraTest, OnlyTheBandsAndTheHeaderTakeTheBandColour) {
    auto v = Abrir(Tarea(Basica()));
    const QColor banda(242, 248, 254);
    EXPECT_EQ(v->palette().color(QPalette::Window), banda);
    EXPECT_EQ(v->MemoHeader->palette().color(QPalette::Base), banda);
    EXPECT_NE(v->MemoMensaje->palette().color(QPalette::Base), banda);
}

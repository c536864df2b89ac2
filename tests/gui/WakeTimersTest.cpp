// The wake timers dialog against a stand-in "powercfg" on PATH that prints a prepared output,
// notes its arguments and can take its time.
#include "EntornoPrueba.h"
#include "ImprimirTexto.h"
#include "organizer/gui/base/uMensajes.h"
#include "organizer/gui/options/uWakeTimers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using Organizer::TCajaMensaje;
using Organizer::TfrmWakeTimers;

namespace {

// The script installed as powercfg appends its arguments as one line to the file named by
// NERLA_POWERCFG_LOG. When NERLA_POWERCFG_ESPERA is set, it becomes a sleep of that many seconds.
// Otherwise, for a -query call, it prints the file named by NERLA_POWERCFG_SALIDA.
const char* const Guion = R"(#!/bin/sh
printf '%s\n' "$*" >> "$NERLA_POWERCFG_LOG"
# exec: the kill must reach the sleeping process itself, not leave it behind.
[ -n "$NERLA_POWERCFG_ESPERA" ] && exec sleep "$NERLA_POWERCFG_ESPERA"
if [ "$1" = "-query" ]; then cat "$NERLA_POWERCFG_SALIDA"; fi
exit 0
)";

// The tool's query output: a setting before ours (its index lines must not be taken), ours with
// its list of possible indexes, then the current mains and battery indexes.
QByteArray Salida(const char* rsAc, const char* rsDc, const char* rsGuid = "bd3b718a-0680-4d9d-8ab2-e1d2b4ac806d") {
    // The mains and battery lines end in "0x0000000" plus the digit given, so Salida("1", "0")
    // yields 0x00000001 and 0x00000000, and "2" gives an index outside the listed 000 and 001; the
    // earlier setting's 0x00002a30 lines must be skipped.
    return QByteArray("Power Scheme GUID: 381b4222-f694-41f0-9685-ff5bb260df2e  (Balanced)\r\n"
                      "  Subgroup GUID: 238c9fa8-0aad-41ed-83f4-97be242c8f20  (Sleep)\r\n"
                      "    GUID Alias: SUB_SLEEP\r\n"
                      "    Power Setting GUID: 9d7815a6-7ee4-497e-8888-515a05f02364  (Hibernate after)\r\n"
                      "      Current AC Power Setting Index: 0x00002a30\r\n"
                      "      Current DC Power Setting Index: 0x00002a30\r\n"
                      "    Power Setting GUID: ") +
           rsGuid +
           "  (Allow wake timers)\r\n"
           "      GUID Alias: RTCWAKE\r\n"
           "      Possible Setting Index: 000\r\n"
           "      Possible Setting Friendly Name: Disable\r\n"
           "      Possible Setting Index: 001\r\n"
           "      Possible Setting Friendly Name: Enable\r\n"
           "    Current AC Power Setting Index: 0x0000000" +
           rsAc + "\r\n    Current DC Power Setting Index: 0x0000000" + rsDc + "\r\n\r\n";
}

// Each case gets a data folder and a bin folder holding the script, and a responder that records
// every message box instead of showing it.
class WakeTimers : public ::testing::Test {
protected:
    // Carpeta_De_Prueba is a new folder for each case, so the log starts empty; the PATH and
    // variables set here are put back before the next case by the per-case listener.
    void SetUp() override {
        psDatos = Carpeta_De_Prueba() + QStringLiteral("/datos/");
        const QString bin = Carpeta_De_Prueba() + QStringLiteral("/bin/");
        ASSERT_TRUE(QDir().mkpath(psDatos));
        ASSERT_TRUE(QDir().mkpath(bin));
        QFile guion(bin + "powercfg");
        ASSERT_TRUE(guion.open(QIODevice::WriteOnly));
        guion.write(Guion);
        guion.close();
        // The owner's execute bit lets the script be run by name through PATH.
        ASSERT_TRUE(guion.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        psLog = Carpeta_De_Prueba() + QStringLiteral("/powercfg.log");
        psSalida = Carpeta_De_Prueba() + QStringLiteral("/salida.txt");
        // bin goes first, so this powercfg is found before any other.
        qputenv("PATH", QFile::encodeName(bin) + ":" + qgetenv("PATH"));
        qputenv("NERLA_POWERCFG_LOG", QFile::encodeName(psLog));
        qputenv("NERLA_POWERCFG_SALIDA", QFile::encodeName(psSalida));
        // Every box is answered with 1 and appended to paCajas, so cases can check texts and types
        // afterwards.
        Organizer::Fijar_Respondedor_Cajas([this](const TCajaMensaje& rCaja) {
            paCajas << rCaja;
            return 1;
        });
    }
    // The responder's lambda captures this fixture, which does not outlive the case.
    void TearDown() override { Organizer::Fijar_Respondedor_Cajas({}); }

    // This must come before Abrir, since the dialog queries on opening; the file is closed when
    // salida goes out of scope.
    void Preparar_Salida(const QByteArray& rSalida) {
        QFile salida(psSalida);
        ASSERT_TRUE(salida.open(QIODevice::WriteOnly));
        salida.write(rSalida);
    }
    // Opens the dialog and waits until its first reading is done (a box or the labels filled).
    void Abrir(int riLenguaje = 0) {
        pDialogo = std::make_unique<TfrmWakeTimers>(psDatos);
        ASSERT_TRUE(pDialogo->Inicializar(riLenguaje));
        pDialogo->show();
        // The 30 seconds are longer than the 10-second limit the never-ending query case depends
        // on.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !paCajas.isEmpty() || !Estado("LabelEstadoConectado").isEmpty(); }, 30000));
    }
    // A missing label yields "" and also records a failure naming it.
    QString Estado(const char* rsEtiqueta) {
        auto* etiqueta = pDialogo->findChild<QLabel*>(QLatin1String(rsEtiqueta));
        EXPECT_TRUE(etiqueta) << rsEtiqueta;
        return etiqueta ? etiqueta->text() : QString();
    }
    // There is one entry per script call, in call order, and the list is empty when the script
    // never ran, because the log then does not exist.
    QStringList Llamadas() {
        QFile log(psLog);
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QStringList Textos_Cajas() {
        QStringList textos;
        for (const TCajaMensaje& caja : paCajas)
            textos << caja.psTexto;
        return textos;
    }

    QString psDatos, psLog, psSalida;
    std::unique_ptr<TfrmWakeTimers> pDialogo;
    QList<TCajaMensaje> paCajas;
};

// Mains 1 and battery 0 read as Enabled and Disabled, the query is the only call, and
// readsetting.txt in the data folder is gone afterwards.
TEST_F(WakeTimers, ReadsACAndBatteryAfterTheSettingLine) {
    Preparar_Salida(Salida("1", "0"));
    Abrir();
    EXPECT_TRUE(paCajas.isEmpty()) << Textos_Cajas().join(" | ").toStdString();
    EXPECT_EQ(Estado("LabelEstadoConectado"), "Enabled");
    EXPECT_EQ(Estado("LabelEstadoBateria"), "Disabled");
    EXPECT_EQ(Llamadas(), QStringList({"-query SCHEME_CURRENT SUB_SLEEP"}));
    EXPECT_FALSE(QFileInfo::exists(psDatos + "readsetting.txt")) << "the temporary file is deleted";
}

// Language 1 is Spanish; the indexes are the reverse of the previous case, showing each label is
// read from its own line.
TEST_F(WakeTimers, InSpanish) {
    Preparar_Salida(Salida("0", "1"));
    Abrir(1);
    EXPECT_EQ(pDialogo->windowTitle(), "Temporizadores de Reactivación");
    EXPECT_EQ(Estado("LabelEstadoConectado"), "Deshabilitado");
    EXPECT_EQ(Estado("LabelEstadoBateria"), "Habilitado");
    EXPECT_EQ(Estado("LabelNota2"), "permitir que el programa despierte a la computadora");
}

// nombre names the instance and its printout, pSalida is what the query prints, and psMensaje is
// the only box text expected.
struct TCasoError {
    const char* nombre;
    QByteArray pSalida;
    const char* psMensaje;
};
// This lets gtest print a case by its name rather than its bytes.
void PrintTo(const TCasoError& rCaso, std::ostream* fSalida) {
    *fSalida << rCaso.nombre;
}

class WakeTimersError : public WakeTimers, public ::testing::WithParamInterface<TCasoError> {};

// Every case here must show exactly one box, of type Error, and leave both labels empty.
TEST_P(WakeTimersError, ShowsItsNumberAndLeavesTheLabelsAlone) {
    Preparar_Salida(GetParam().pSalida);
    Abrir();
    EXPECT_EQ(Textos_Cajas(), QStringList({GetParam().psMensaje}));
    EXPECT_EQ(paCajas.value(0).psTipo, "Error");
    EXPECT_EQ(Estado("LabelEstadoConectado"), "");
    EXPECT_EQ(Estado("LabelEstadoBateria"), "");
    EXPECT_FALSE(QFileInfo::exists(psDatos + "readsetting.txt"));
}

// The cases cover a setting GUID other than the dialog's (603), index 2 (602), the setting with no
// current index lines, and one with a mains line but no battery line; the last two use bare LF
// lines. Names come from nombre, so each must be a unique identifier.
INSTANTIATE_TEST_SUITE_P(
    Cases, WakeTimersError,
    ::testing::Values(TCasoError{"WithoutTheSetting", Salida("1", "0", "00000000-0000-0000-0000-000000000000"),
                                 "Error 603. Unable to read settings"},
                      TCasoError{"AnotherIndex", Salida("2", "0"), "Error 602. Unable to read settings"},
                      TCasoError{"WithoutIndexLines",
                                 "Power Setting GUID: bd3b718a-0680-4d9d-8ab2-e1d2b4ac806d  (Allow wake timers)\n"
                                 "  Possible Setting Index: 000\n",
                                 "Error 602. Unable to read settings"},
                      TCasoError{"WithoutABatteryLine",
                                 "Power Setting GUID: bd3b718a-0680-4d9d-8ab2-e1d2b4ac806d  (Allow wake timers)\n"
                                 "  Current AC Power Setting Index: 0x00000001",
                                 "Error 602. Unable to read settings"}),
    [](const ::testing::TestParamInfo<TCasoError>& rInfo) { return std::string(rInfo.param.nombre); });

// A query that runs past its 10 seconds is killed and reported as a failed command.
TEST_F(WakeTimers, AQueryThatNeverEndsIsError600) {
    Preparar_Salida(Salida("1", "1"));
    // The script now sleeps 30 seconds before printing anything; this is set after SetUp and
    // before Abrir opens the dialog.
    qputenv("NERLA_POWERCFG_ESPERA", "30");
    Abrir();
    ASSERT_EQ(paCajas.size(), 1);
    // Only the prefix is checked; the rest of the text is not fixed here.
    EXPECT_TRUE(paCajas[0].psTexto.startsWith("Error 600. ")) << paCajas[0].psTexto.toStdString();
    EXPECT_EQ(Estado("LabelEstadoConectado"), "");
    EXPECT_FALSE(QFileInfo::exists(psDatos + "readsetting.txt"));
}

TEST_F(WakeTimers, WithoutTheToolItIsError600) {
    // The whole PATH is replaced, so no powercfg can be found.
    qputenv("PATH", "/nonexistent");
    Abrir();
    ASSERT_EQ(paCajas.size(), 1);
    EXPECT_TRUE(paCajas[0].psTexto.startsWith("Error 600. ")) << paCajas[0].psTexto.toStdString();
}

TEST_F(WakeTimers, EnableSetsBothIndexesActivatesAndConfirms) {
    Preparar_Salida(Salida("1", "1"));
    Abrir();
    ASSERT_TRUE(paCajas.isEmpty());
    // Enable must confirm with an Information box and set both labels to Enabled.
    QTest::mouseClick(pDialogo->findChild<QPushButton*>("BitBtnEnableWakeTimers"), Qt::LeftButton);
    EXPECT_EQ(Textos_Cajas(), QStringList({"Wake Timers Enabled"}));
    EXPECT_EQ(paCajas.value(0).psTipo, "Information");
    EXPECT_EQ(Estado("LabelEstadoConectado"), "Enabled");
    EXPECT_EQ(Estado("LabelEstadoBateria"), "Enabled");
    // The expected commands use the dialog's own constant instead of repeating the GUID.
    const QString guid = TfrmWakeTimers::psGuidWakeTimers;
    // The make-it-effective command is not waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Llamadas().size() == 5; }, 10000)) << Llamadas().join(" | ").toStdString();
    const QStringList llamadas = Llamadas();
    // Five calls in all: the opening query, then the mains and battery sets in that order;
    // -setactive is only looked for anywhere in the list.
    EXPECT_EQ(llamadas.mid(1, 2), QStringList({"-setacvalueindex SCHEME_CURRENT SUB_SLEEP " + guid + " 1",
                                               "-setdcvalueindex SCHEME_CURRENT SUB_SLEEP " + guid + " 1"}));
    EXPECT_TRUE(llamadas.contains("-setactive SCHEME_CURRENT"));

    // Clearing the list means only Disable's box is compared next.
    paCajas.clear();
    QTest::mouseClick(pDialogo->findChild<QPushButton*>("BitBtnDisableWakeTimers"), Qt::LeftButton);
    EXPECT_EQ(Textos_Cajas(), QStringList({"Wake Timers Disabled"}));
    // The log still holds Enable's calls, so the mains set to 0 is looked for anywhere.
    EXPECT_TRUE(Llamadas().contains("-setacvalueindex SCHEME_CURRENT SUB_SLEEP " + guid + " 0"));
}

} // namespace

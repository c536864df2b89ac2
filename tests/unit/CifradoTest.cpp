#include "common/Cifrado.h"
#include "common/NerlaConfig.h"

#include <QProcess>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Reference bytes come from the openssl command line, never from the code under test.
QByteArray Openssl(const QStringList& rArgumentos, const QByteArray& rEntrada) {
    QProcess proceso;
    proceso.start(QStringLiteral("openssl"), rArgumentos);
    EXPECT_TRUE(proceso.waitForStarted()) << "openssl is needed for the reference vectors";
    proceso.write(rEntrada);
    proceso.closeWriteChannel();
    EXPECT_TRUE(proceso.waitForFinished());
    EXPECT_EQ(proceso.exitCode(), 0) << proceso.readAllStandardError().toStdString();
    return proceso.readAllStandardOutput();
}

QByteArray Utf16Le(const QString& rsTexto) {
    QByteArray bytes;
    for (QChar c : rsTexto)
        bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return bytes;
}

QString ClaveHex() {
    QByteArray clave = Utf16Le(QString::fromUtf8(NerlaConfig::PassPhrase)).left(16);
    clave.append(16 - clave.size(), '\0');
    return QString::fromLatin1(clave.toHex());
}

QByteArray Aes(const char* rsModo, const QByteArray& rDatos) {
    QStringList argumentos{QStringLiteral("enc"), QString::fromLatin1(rsModo), QStringLiteral("-nopad"),
                           QStringLiteral("-K"), ClaveHex()};
    if (QByteArray(rsModo) != "-aes-128-ecb")
        argumentos << QStringLiteral("-iv") << ClaveHex();
    return Openssl(argumentos, rDatos);
}

QString Base64(const QByteArray& rBytes) {
    return QString::fromLatin1(Openssl({QStringLiteral("base64"), QStringLiteral("-A")}, rBytes));
}

} // namespace

TEST(Cipher, PadWithZerosFillsToAWholeNonZeroMultiple) {
    EXPECT_EQ(PadWithZeros(QString(), 16), QString(16, QChar(0)));
    EXPECT_EQ(PadWithZeros(QStringLiteral("8205"), 16), QStringLiteral("8205") + QString(12, QChar(0)));
    EXPECT_EQ(PadWithZeros(QString(16, QLatin1Char('x')), 16), QString(16, QLatin1Char('x')));
    EXPECT_EQ(PadWithZeros(QString(17, QLatin1Char('x')), 16).size(), 32);
}

TEST(Cipher, MatchesOpensslOnTheFirstHalfOfTheBuffer) {
    const QString lineas[] = {
        QString(),                              // 16 NULs
        QStringLiteral("TaskName1=Prueba"),     // exactly 16: not extended
        QStringLiteral("TaskName1=Pruebas"),    // 17: n = 32
        QStringLiteral("Mensaje1=Hola mundo!"), // 20: bytes 32..63 stay plain
        QStringLiteral("TaskName1=Mañana"),
        QStringLiteral("Mensaje1=a=b ≠ c 😀 ") + QString(30, QLatin1Char('z')),
    };
    for (const QString& linea : lineas) {
        QString relleno = linea;
        const qsizetype n = linea.isEmpty() ? 16 : (linea.size() + 15) / 16 * 16;
        relleno.resize(n, QChar(0));
        const QByteArray plano = Utf16Le(relleno);
        const QByteArray esperado = Aes("-aes-128-cbc", plano.left(n)) + plano.mid(n);
        ASSERT_EQ(esperado.size(), 2 * n);

        const QString almacenada = Encriptar(linea);
        EXPECT_EQ(almacenada, Base64(esperado)) << linea.toStdString();
        EXPECT_EQ(almacenada.size(), 4 * ((2 * n + 2) / 3)) << linea.toStdString();
        EXPECT_EQ(DesEncriptar(almacenada), linea) << linea.toStdString();
    }
    EXPECT_EQ(Encriptar(QString()).size(), 44);
    EXPECT_TRUE(Encriptar(QString()).endsWith(QStringLiteral("=")) && !Encriptar(QString()).endsWith("=="));
    EXPECT_TRUE(Encriptar(QStringLiteral("TaskName1=Pruebas")).endsWith(QStringLiteral("==")));
}

// No writer makes a line whose character count is not a multiple of 16, but one must still read:
// its tail is XORed with the AES encryption of the last cipher block (the IV when there is none).
TEST(Cipher, DeciphersATailShorterThanABlock) {
    for (const QString& linea : {QStringLiteral("Lenguaje=1"), QStringLiteral("TaskName1=Cola corta!")}) {
        const QByteArray plano = Utf16Le(linea);
        const qsizetype n = linea.size();
        const qsizetype completos = n / 16 * 16;
        QByteArray cifrado = completos > 0 ? Aes("-aes-128-cbc", plano.left(completos)) : QByteArray();
        const QByteArray anterior = completos > 0 ? cifrado.right(16) : QByteArray::fromHex(ClaveHex().toLatin1());
        const QByteArray flujo = Aes("-aes-128-ecb", anterior);
        for (qsizetype i = completos; i < n; ++i)
            cifrado.append(char(plano[i] ^ flujo[i - completos]));
        cifrado += plano.mid(n);
        EXPECT_EQ(DesEncriptar(Base64(cifrado)), linea) << linea.toStdString();
    }
}

TEST(Cipher, DamagedInputGivesTextWithoutFailing) {
    const QString malas[] = {
        QString(),
        QStringLiteral("QUJD"),         // three bytes: the odd one is dropped
        QStringLiteral("abc"),          // not a whole group of four
        QStringLiteral("!!!!@@@@####"), // nothing of the alphabet
        QStringLiteral("===="),
        QStringLiteral("Lenguaje=0"), // a line edited by hand
        QStringLiteral("ÿÿÿÿ€€€€"),   // outside Latin-1
        QString(4001, QLatin1Char('A')),
    };
    for (const QString& mala : malas)
        EXPECT_NO_THROW(DesEncriptar(mala)) << mala.toStdString();
    EXPECT_EQ(DesEncriptar(QString()), QString());
    EXPECT_NE(DesEncriptar(QStringLiteral("Lenguaje=0")), QStringLiteral("Lenguaje=0"));
}

// Characters outside the Base64 alphabet (a line edited by hand, a stray "=") are skipped, so a
// stored line with some of them inserted still reads as the line.
TEST(Cipher, CharactersOutsideTheAlphabetAreSkipped) {
    const QString linea = QStringLiteral("Mensaje1=Mañana a las 8");
    const QString almacenada = Encriptar(linea);
    for (const QString& intruso : {QStringLiteral("===="), QStringLiteral("    "), QStringLiteral("\t-_\xE9")}) {
        for (const qsizetype posicion : {qsizetype(0), qsizetype(8), almacenada.size() - 4}) {
            QString alterada = almacenada;
            alterada.insert(posicion, intruso);
            EXPECT_EQ(DesEncriptar(alterada), linea) << alterada.toStdString();
        }
    }
}

// The window and the alert thread decipher at the same time; each line must still start its own
// chain from the IV.
TEST(Cipher, ThreadsDecipherAtTheSameTime) {
    std::vector<QString> lineas;
    std::vector<QString> almacenadas;
    for (int i = 0; i < 50; ++i) {
        lineas.push_back(QStringLiteral("Mensaje%1=").arg(i) + QString(i, QLatin1Char('x')));
        almacenadas.push_back(Encriptar(lineas.back()));
    }
    std::atomic<int> errores = 0;
    std::vector<std::unique_ptr<QThread>> hilos;
    for (int h = 0; h < 4; ++h) {
        hilos.emplace_back(QThread::create([&] {
            for (int vuelta = 0; vuelta < 200; ++vuelta)
                for (size_t i = 0; i < lineas.size(); ++i)
                    if (DesEncriptar(almacenadas[i]) != lineas[i] || Encriptar(lineas[i]) != almacenadas[i])
                        ++errores;
        }));
        hilos.back()->start();
    }
    for (auto& hilo : hilos)
        ASSERT_TRUE(hilo->wait(60000));
    EXPECT_EQ(errores.load(), 0);
}

// A thread's deciphering context is reused from line to line (and file to file) without being
// set up again; what it deciphered before, whole, damaged or cut short, must never show in the
// next line. Each row runs in a thread of its own, so the row's line is the first one it sees.
struct TLineaAnterior {
    const char* psNombre;
    QString psAlmacenada;
    friend void PrintTo(const TLineaAnterior& rFila, std::ostream* rSalida) { *rSalida << rFila.psNombre; }
};

class CipherAfterALine : public testing::TestWithParam<TLineaAnterior> {};

TEST_P(CipherAfterALine, TheNextLineReadsTheSame) {
    const QString lineas[] = {QStringLiteral("TaskName1=Prueba"), QStringLiteral("Mensaje1=Mañana a las 8, sin falta"),
                              QStringLiteral("Lenguaje=1")};
    int errores = 0;
    std::unique_ptr<QThread> hilo(QThread::create([&] {
        for (const QString& linea : lineas) {
            DesEncriptar(GetParam().psAlmacenada);
            if (DesEncriptar(Encriptar(linea)) != linea)
                ++errores;
        }
    }));
    hilo->start();
    ASSERT_TRUE(hilo->wait(60000));
    EXPECT_EQ(errores, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cipher, CipherAfterALine,
    testing::Values(TLineaAnterior{"Nothing", QString()}, TLineaAnterior{"OneBlock", Encriptar(QStringLiteral("x"))},
                    TLineaAnterior{"ManyBlocks", Encriptar(QString(300, QLatin1Char('z')))},
                    // 20 bytes deciphered: one block and a tail, which goes through the other context.
                    TLineaAnterior{"TailShorterThanABlock", QStringLiteral("QUJDREVGR0hJSktMTU5PUFFSU1Q=")},
                    TLineaAnterior{"OutsideTheAlphabet", QStringLiteral("!!!!@@@@####")},
                    TLineaAnterior{"StrayEquals", QStringLiteral("QU=JDREVGR0hJSktMTU5PUFFSU1RVVldYWVpBQkNERUZH")},
                    TLineaAnterior{"EditedByHand", QStringLiteral("Lenguaje=0")}),
    [](const testing::TestParamInfo<TLineaAnterior>& rFila) { return std::string(rFila.param.psNombre); });

#include "Cifrado.h"

#include "NerlaConfig.h"

#include <QByteArray>
#include <array>
#include <memory>
#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace {

constexpr int kBloque = 16;
using TBloque = std::array<unsigned char, kBloque>;

QByteArray Utf16Le(const QString& rsTexto) {
    QByteArray bytes(rsTexto.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < rsTexto.size(); ++i) {
        const char16_t c = rsTexto.at(i).unicode();
        bytes[2 * i] = char(c & 0xFF);
        bytes[2 * i + 1] = char(c >> 8);
    }
    return bytes;
}

QString DesdeUtf16Le(const QByteArray& rBytes) {
    QString texto(rBytes.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const auto bajo = static_cast<unsigned char>(rBytes[2 * i]);
        const auto alto = static_cast<unsigned char>(rBytes[2 * i + 1]);
        texto[i] = QChar(char16_t(bajo | (alto << 8)));
    }
    return texto;
}

// Key and IV are the same 16 bytes: the pass phrase in UTF-16LE, zero-padded (only its first
// eight characters count). The working copies are wiped when the line is done.
class TClave {
public:
    TClave() {
        QString texto = PadWithZeros(QString::fromUtf8(NerlaConfig::PassPhrase), 2 * kBloque);
        QByteArray bytes = Utf16Le(texto);
        std::copy_n(bytes.constData(), kBloque, paBytes.begin());
        OPENSSL_cleanse(bytes.data(), size_t(bytes.size()));
        OPENSSL_cleanse(texto.data(), size_t(texto.size()) * sizeof(QChar));
    }
    ~TClave() { OPENSSL_cleanse(paBytes.data(), paBytes.size()); }
    TClave(const TClave&) = delete;
    TClave& operator=(const TClave&) = delete;
    const unsigned char* Datos() const { return paBytes.data(); }

private:
    TBloque paBytes{};
};

struct TLiberarContexto {
    void operator()(EVP_CIPHER_CTX* rpContexto) const { EVP_CIPHER_CTX_free(rpContexto); }
};
using TContexto = std::unique_ptr<EVP_CIPHER_CTX, TLiberarContexto>;

// Runs whole blocks through AES-128 (CBC from the IV, or ECB) with padding off, in place.
void Aplicar_Aes(const EVP_CIPHER* rpCifra, bool rbCifrar, unsigned char* fpDatos, int riLargo) {
    if (riLargo == 0)
        return;
    const TClave clave;
    TContexto contexto(EVP_CIPHER_CTX_new());
    int escritos = 0;
    if (!contexto ||
        EVP_CipherInit_ex(contexto.get(), rpCifra, nullptr, clave.Datos(), clave.Datos(), rbCifrar ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(contexto.get(), 0) != 1 ||
        EVP_CipherUpdate(contexto.get(), fpDatos, &escritos, fpDatos, riLargo) != 1 || escritos != riLargo)
        throw ECifradoNoDisponible("AES-128 is not available from OpenSSL");
}

} // namespace

QString PadWithZeros(const QString& rsCadena, int riSize) {
    if (riSize <= 0)
        return rsCadena;
    const qsizetype largo = rsCadena.isEmpty() ? riSize : (rsCadena.size() + riSize - 1) / riSize * riSize;
    QString resultado = rsCadena;
    resultado.resize(largo, QChar(0));
    return resultado;
}

QString Encriptar(const QString& rsCadena) {
    const QString relleno = PadWithZeros(rsCadena, kBloque);
    QByteArray bytes = Utf16Le(relleno);
    // Only the first n of the 2n bytes are enciphered; n is a multiple of 16 here.
    Aplicar_Aes(EVP_aes_128_cbc(), true, reinterpret_cast<unsigned char*>(bytes.data()), int(relleno.size()));
    return QString::fromLatin1(bytes.toBase64());
}

QString DesEncriptar(const QString& rsCadena) {
    return DesEncriptar_Bytes(rsCadena.toLatin1());
}

QString DesEncriptar_Bytes(QByteArrayView rsCadena) {
    // Decoded in whole groups of four characters; a final odd byte is dropped.
    const QByteArrayView grupos = rsCadena.first(rsCadena.size() / 4 * 4);
    QByteArray bytes = QByteArray::fromBase64(QByteArray::fromRawData(grupos.data(), grupos.size()));
    bytes.truncate(bytes.size() / 2 * 2);
    const int n = int(bytes.size() / 2);
    auto* datos = reinterpret_cast<unsigned char*>(bytes.data());

    const int completos = n / kBloque * kBloque;
    TBloque encadenado;
    if (completos > 0)
        std::copy_n(datos + completos - kBloque, kBloque, encadenado.begin());
    Aplicar_Aes(EVP_aes_128_cbc(), false, datos, completos);

    // A tail shorter than a block: XOR with the AES encryption of the last cipher block (the IV
    // when there is none). No writer makes such a line, but a damaged one must still read.
    if (const int cola = n - completos; cola > 0) {
        if (completos == 0) {
            const TClave clave;
            std::copy_n(clave.Datos(), kBloque, encadenado.begin());
        }
        Aplicar_Aes(EVP_aes_128_ecb(), true, encadenado.data(), kBloque);
        for (int i = 0; i < cola; ++i)
            datos[completos + i] ^= encadenado[i];
        OPENSSL_cleanse(encadenado.data(), encadenado.size());
    }

    QString texto = DesdeUtf16Le(bytes);
    qsizetype fin = texto.size();
    while (fin > 0 && texto.at(fin - 1).isNull())
        --fin;
    texto.truncate(fin);
    return texto;
}

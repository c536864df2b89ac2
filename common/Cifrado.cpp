#include "common/Cifrado.h"

#include "common/NerlaConfig.h"

#include <QByteArray>
#include <QtEndian>
#include <array>
#include <limits>
#include <memory>
#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace {

constexpr int kBloque = 16;
using TBloque = std::array<unsigned char, kBloque>;

[[noreturn]] void Aes_No_Disponible() {
    throw ECifradoNoDisponible("AES-128 is not available from OpenSSL");
}

QByteArray Utf16Le(const QString& rsTexto) {
    QByteArray bytes(rsTexto.size() * 2, Qt::Uninitialized);
    qToLittleEndian<char16_t>(rsTexto.utf16(), rsTexto.size(), bytes.data());
    return bytes;
}

// Key and IV are the same 16 bytes: the pass phrase in UTF-16LE, zero-padded (only its first
// eight characters count). The pass phrase is fixed when the programs are built, so the bytes
// are derived once; the working copies of the derivation are wiped.
const TBloque& Clave() {
    static const TBloque clave = [] {
        TBloque bytes{};
        QString texto = PadWithZeros(QString::fromUtf8(NerlaConfig::PassPhrase), 2 * kBloque);
        QByteArray utf16 = Utf16Le(texto);
        std::copy_n(utf16.constData(), kBloque, bytes.begin());
        OPENSSL_cleanse(utf16.data(), size_t(utf16.size()));
        OPENSSL_cleanse(texto.data(), size_t(texto.size()) * sizeof(QChar));
        return bytes;
    }();
    return clave;
}

// The algorithms are looked up once: a lookup by name in OpenSSL's provider store costs more
// than deciphering a whole line. A fetched algorithm is immutable and shared by every thread;
// it is kept for the life of the process. Null when OpenSSL offers no such algorithm.
const EVP_CIPHER* Aes_Cbc() {
    static const EVP_CIPHER* const cifra = EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr);
    return cifra;
}
const EVP_CIPHER* Aes_Ecb() {
    static const EVP_CIPHER* const cifra = EVP_CIPHER_fetch(nullptr, "AES-128-ECB", nullptr);
    return cifra;
}

struct TLiberarContexto {
    void operator()(EVP_CIPHER_CTX* rpContexto) const { EVP_CIPHER_CTX_free(rpContexto); }
};
using TContexto = std::unique_ptr<EVP_CIPHER_CTX, TLiberarContexto>;

// A context keyed once, padding off. Contexts hold chaining state, so each thread has its own
// (the window and the alert thread decipher at the same time).
TContexto Nuevo_Contexto(const EVP_CIPHER* rpCifra, bool rbCifrar) {
    TContexto contexto(EVP_CIPHER_CTX_new());
    if (!rpCifra || !contexto ||
        EVP_CipherInit_ex2(contexto.get(), rpCifra, Clave().data(), Clave().data(), rbCifrar ? 1 : 0, nullptr) != 1 ||
        EVP_CIPHER_CTX_set_padding(contexto.get(), 0) != 1)
        Aes_No_Disponible();
    return contexto;
}

// Enciphers whole blocks with AES-128-CBC from the IV, in place. Every line starts a new chain:
// re-initialising with only the IV keeps the key schedule and the padding setting.
void Cifrar_Cbc(unsigned char* fpDatos, int riLargo) {
    if (riLargo == 0)
        return;
    thread_local TContexto contexto;
    if (!contexto)
        contexto = Nuevo_Contexto(Aes_Cbc(), true);
    int escritos = 0;
    if (EVP_CipherInit_ex2(contexto.get(), nullptr, nullptr, Clave().data(), 1, nullptr) != 1 ||
        EVP_CipherUpdate(contexto.get(), fpDatos, &escritos, fpDatos, riLargo) != 1 || escritos != riLargo)
        Aes_No_Disponible();
}

// Deciphers whole blocks of one line with AES-128-CBC from the IV, in place. A reader deciphers
// hundreds of thousands of short lines, and with OpenSSL 3 setting the IV again costs more than
// deciphering a line (the provider re-reads the padding and IV length through parameter lists).
// So the thread's context is keyed once and never re-initialised: it runs one chain through
// every line it is given. CBC takes the chain value only into a line's first block (P0 = D(C0)
// XOR chain), so that block, XORed with (chain XOR IV), is exactly what a fresh chain from the
// IV gives; the later blocks chain on the line's own cipher blocks either way.
class TDescifradorCbc {
public:
    void Descifrar(unsigned char* fpDatos, int riLargo) {
        if (riLargo == 0)
            return;
        if (!pContexto) {
            pContexto = Nuevo_Contexto(Aes_Cbc(), false);
            paEncadenado = Clave();
        }
        // The chain this update leaves in the context: the line's last cipher block.
        TBloque siguiente;
        std::copy_n(fpDatos + riLargo - kBloque, kBloque, siguiente.begin());
        int escritos = 0;
        if (EVP_CipherUpdate(pContexto.get(), fpDatos, &escritos, fpDatos, riLargo) != 1 || escritos != riLargo) {
            // The chain the context holds is unknown now: the next line starts a new context.
            pContexto.reset();
            Aes_No_Disponible();
        }
        const TBloque& iv = Clave();
        for (int i = 0; i < kBloque; ++i)
            fpDatos[i] ^= paEncadenado[i] ^ iv[i];
        paEncadenado = siguiente;
    }

private:
    TContexto pContexto;
    TBloque paEncadenado{}; // the chain value the context holds: the IV of its next update
};

void Descifrar_Cbc(unsigned char* fpDatos, int riLargo) {
    // Contexts hold chaining state, so each thread has its own.
    thread_local TDescifradorCbc descifrador;
    descifrador.Descifrar(fpDatos, riLargo);
}

// One block through AES-128 encryption (ECB), in place. Only damaged lines need it, but a
// hostile file may hold millions of them; ECB keeps no state between blocks, so the thread's
// context is keyed once.
void Cifrar_Bloque(unsigned char* fpBloque) {
    thread_local TContexto contexto;
    if (!contexto)
        contexto = Nuevo_Contexto(Aes_Ecb(), true);
    int escritos = 0;
    if (EVP_CipherUpdate(contexto.get(), fpBloque, &escritos, fpBloque, kBloque) != 1 || escritos != kBloque)
        Aes_No_Disponible();
}

// Standard Base64 in whole groups with at most two final "=", as every writer makes it, decoded
// by OpenSSL into fpBytes (room for rsBase64.size() / 4 * 3 bytes); the decoded length, or -1 for
// anything else, which is left to Qt's lenient decoder: it skips what is not of the alphabet, and
// a damaged line must still read as some text.
qsizetype Decodificar_Base64_Estricto(QByteArrayView rsBase64, unsigned char* fpBytes) {
    const qsizetype largo = rsBase64.size();
    if (largo == 0 || largo % 4 != 0 || largo > std::numeric_limits<int>::max())
        return -1;
    // OpenSSL reads "=" as zero bits wherever it stands, and keeps the bytes of the final ones.
    const int relleno = rsBase64.endsWith("==") ? 2 : rsBase64.endsWith('=') ? 1 : 0;
    if (rsBase64.first(largo - relleno).contains('='))
        return -1;
    // Any other character outside the alphabet fails, or is trimmed and shortens the result.
    if (EVP_DecodeBlock(fpBytes, reinterpret_cast<const unsigned char*>(rsBase64.data()), int(largo)) != largo / 4 * 3)
        return -1;
    return largo / 4 * 3 - relleno;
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
    Cifrar_Cbc(reinterpret_cast<unsigned char*>(bytes.data()), int(relleno.size()));
    return QString::fromLatin1(bytes.toBase64());
}

QString DesEncriptar(const QString& rsCadena) {
    return DesEncriptar_Bytes(rsCadena.toLatin1());
}

QString DesEncriptar_Bytes(QByteArrayView rsCadena) {
    QString texto;
    DesEncriptar_Bytes(rsCadena, texto);
    return texto;
}

void DesEncriptar_Bytes(QByteArrayView rsCadena, QString& fsTexto) {
    // Decoded in whole groups of four characters; a final odd byte is dropped.
    const QByteArrayView base64 = rsCadena.first(rsCadena.size() / 4 * 4);
    // The deciphered bytes are the text in UTF-16LE, so they are decoded straight into the text's
    // own buffer (reused from the last line when it is large enough): no copy of the line is made.
    const qsizetype largoMaximo = (base64.size() / 4 * 3 + 1) / 2;
    if (fsTexto.isDetached() && fsTexto.capacity() >= largoMaximo) {
        fsTexto.resize(largoMaximo);
    } else {
        // Room for the usual lines, else exactly the size: resize() would round a huge one up to
        // a power of two.
        fsTexto = QString(std::max<qsizetype>(largoMaximo, 256), Qt::Uninitialized);
        fsTexto.resize(largoMaximo);
    }
    auto* datos = reinterpret_cast<unsigned char*>(fsTexto.data());
    qsizetype decodificados = Decodificar_Base64_Estricto(base64, datos);
    if (decodificados < 0) {
        const QByteArray bytes = QByteArray::fromBase64(QByteArray::fromRawData(base64.data(), base64.size()));
        std::copy_n(bytes.constData(), bytes.size(), datos);
        decodificados = bytes.size();
    }
    const int n = int(decodificados / 2);

    const int completos = n / kBloque * kBloque;
    TBloque encadenado;
    if (completos > 0)
        std::copy_n(datos + completos - kBloque, kBloque, encadenado.begin());
    Descifrar_Cbc(datos, completos);

    // A tail shorter than a block: XOR with the AES encryption of the last cipher block (the IV
    // when there is none). No writer makes such a line, but a damaged one must still read.
    if (const int cola = n - completos; cola > 0) {
        if (completos == 0)
            encadenado = Clave();
        Cifrar_Bloque(encadenado.data());
        for (int i = 0; i < cola; ++i)
            datos[completos + i] ^= encadenado[i];
        OPENSSL_cleanse(encadenado.data(), encadenado.size());
    }

    // The text ends before its trailing NUL characters.
    qsizetype largo = n;
    while (largo > 0 && datos[2 * largo - 2] == 0 && datos[2 * largo - 1] == 0)
        --largo;
    qFromLittleEndian<char16_t>(datos, largo, fsTexto.data());
    fsTexto.truncate(largo);
}

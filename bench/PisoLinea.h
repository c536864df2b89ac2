#pragma once
#include "common/NerlaConfig.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <openssl/evp.h>
#include <stdexcept>

// The floor of deciphering one stored line: Base64-decode it and AES-decipher its first half with
// one OpenSSL context keyed once, only the IV set again for each line; no text conversion, no
// parsing. The floors of the benchmarks build on it.
class TPisoLinea {
public:
    TPisoLinea() {
        for (int i = 0; i < 8 && NerlaConfig::PassPhrase[i] != '\0'; ++i)
            paClave[2 * i] = static_cast<unsigned char>(NerlaConfig::PassPhrase[i]);
        if (!pContexto || EVP_DecryptInit_ex(pContexto.get(), EVP_aes_128_cbc(), nullptr, paClave, paClave) != 1 ||
            EVP_CIPHER_CTX_set_padding(pContexto.get(), 0) != 1)
            throw std::runtime_error("AES-128-CBC is not available");
    }

    // Returns a byte of the result so that nothing is optimised away.
    unsigned char Linea(const unsigned char* rpBase64, int riLargo) {
        const int decodificados = EVP_DecodeBlock(paBuffer, rpBase64, std::min(riLargo, kBase64Maximo));
        const int n = decodificados / 2 / 16 * 16;
        int escritos = 0;
        if (decodificados < 0 || EVP_DecryptInit_ex(pContexto.get(), nullptr, nullptr, nullptr, paClave) != 1 ||
            EVP_DecryptUpdate(pContexto.get(), paBuffer, &escritos, paBuffer, n) != 1)
            throw std::runtime_error("a stored line does not decipher");
        return paBuffer[0];
    }

    // Every line of a file's bytes, CR LF after each.
    unsigned char Archivo(const char* rpBytes, long riLargo) {
        unsigned char suma = 0;
        long inicio = 0;
        while (inicio < riLargo) {
            const void* cr = std::memchr(rpBytes + inicio, '\r', size_t(riLargo - inicio));
            const long fin = cr ? static_cast<const char*>(cr) - rpBytes : riLargo;
            suma ^= Linea(reinterpret_cast<const unsigned char*>(rpBytes) + inicio, int(fin - inicio));
            inicio = fin + 2;
        }
        return suma;
    }

private:
    static constexpr int kBase64Maximo = 4096 / 3 * 4;
    struct TLiberar {
        void operator()(EVP_CIPHER_CTX* rpContexto) const { EVP_CIPHER_CTX_free(rpContexto); }
    };
    std::unique_ptr<EVP_CIPHER_CTX, TLiberar> pContexto{EVP_CIPHER_CTX_new()};
    unsigned char paClave[16] = {};
    unsigned char paBuffer[4096];
};

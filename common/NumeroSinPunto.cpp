#include "common/NumeroSinPunto.h"

#include <QVarLengthArray>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr int kDigitos = 15;

// Fixed notation with kDigitos significant digits. to_chars rounds correctly and, unlike printf,
// never follows the process locale (Qt sets it from the environment at start-up); the digits are
// then laid out without the exponent.
std::string Texto_Decimal(double rdValor) {
    if (!std::isfinite(rdValor))
        return std::isnan(rdValor) ? "NAN" : (rdValor < 0 ? "-INF" : "INF");
    if (rdValor == 0)
        return "0";
    char cientifico[40];
    const auto fin = std::to_chars(cientifico, cientifico + sizeof cientifico - 1, std::fabs(rdValor),
                                   std::chars_format::scientific, kDigitos - 1)
                         .ptr;
    *fin = '\0';
    std::string digitos;
    const char* p = cientifico;
    for (; *p != 'e'; ++p)
        if (*p != '.')
            digitos += *p;
    const int exponente = std::atoi(p + 1);
    while (digitos.size() > 1 && digitos.back() == '0')
        digitos.pop_back();

    std::string texto = rdValor < 0 ? "-" : "";
    if (exponente < 0) {
        texto += "0." + std::string(size_t(-exponente - 1), '0') + digitos;
    } else if (size_t(exponente) + 1 >= digitos.size()) {
        texto += digitos + std::string(size_t(exponente) + 1 - digitos.size(), '0');
    } else {
        texto += digitos.substr(0, size_t(exponente) + 1) + "." + digitos.substr(size_t(exponente) + 1);
    }
    return texto;
}

bool Es_Decimal(std::string_view rsTexto) {
    size_t i = (!rsTexto.empty() && (rsTexto[0] == '+' || rsTexto[0] == '-')) ? 1 : 0;
    size_t cifras = 0;
    bool punto = false;
    for (; i < rsTexto.size(); ++i) {
        if (rsTexto[i] >= '0' && rsTexto[i] <= '9')
            ++cifras;
        else if (rsTexto[i] == '.' && !punto)
            punto = true;
        else
            return false;
    }
    return cifras > 0;
}

} // namespace

QString Float_To_Str_Sin_Punto(double rdValor) {
    QString texto = QString::fromStdString(Texto_Decimal(rdValor));
    if (texto.size() >= 6)
        texto.remove(5, 1);
    return texto;
}

bool Cabe_Sin_Punto(double rdValor) {
    if (!std::isfinite(rdValor) || rdValor == -1)
        return false;
    // The writer deletes the 6th character: only the "." may go.
    const std::string texto = Texto_Decimal(rdValor);
    return texto.size() < 6 || texto[5] == '.';
}

double Str_To_Float_Sin_Punto(const QString& rsCadena) {
    return Str_To_Float_Sin_Punto(QStringView(rsCadena));
}

double Str_To_Float_Sin_Punto(QStringView rsCadena) {
    // The text with its point back after the fifth character, in Latin-1 on the stack (a loader
    // reads several of these in every file). Non-Latin-1 characters become '?', which is never
    // part of a number.
    QVarLengthArray<char, 64> conPunto;
    for (qsizetype i = 0; i < rsCadena.size(); ++i) {
        if (i == 5)
            conPunto.append('.');
        const char16_t u = rsCadena[i].unicode();
        conPunto.append(u <= 0xFF ? char(u) : '?');
    }
    const std::string_view texto(conPunto.constData(), size_t(conPunto.size()));
    if (!Es_Decimal(texto))
        return -1;
    const size_t inicio = texto[0] == '+' ? 1 : 0;
    double valor = 0;
    const auto [fin, error] = std::from_chars(texto.data() + inicio, texto.data() + texto.size(), valor);
    if (error != std::errc() || fin != texto.data() + texto.size())
        return -1;
    return valor;
}

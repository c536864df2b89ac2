/*
 * Converts between sound-folder file names and shown names; both directions read N through
 * Numero_Interno, which accepts only 1..50 written plainly, so s7.mp3 becomes "Sound 7" and back,
 * while any other file keeps its name.
 */
#include "common/NombresSonido.h"

namespace NombresSonido {

namespace {
// The decimal text of 1..50 exactly as the built-in names write it ("7", never "07" or "+7").
int Numero_Interno(QStringView rsTexto) {
    // Text over two characters or with a leading zero cannot be 1..50 as written, so "07", "0",
    // "100" and "" all give 0.
    if (rsTexto.isEmpty() || rsTexto.size() > 2 || rsTexto.front() == u'0')
        return 0;
    int numero = 0;
    for (QChar c : rsTexto) {
        if (c < u'0' || c > u'9')
            return 0;
        numero = numero * 10 + (c.unicode() - u'0');
    }
    return numero <= piMaxSonidosInternos ? numero : 0;
}
} // namespace

QString Leyenda_Sonido(int riLenguaje) {
    return riLenguaje == 1 ? QStringLiteral("Sonido") : QStringLiteral("Sound");
}

int Numero_De_Archivo_Interno(const QString& rsArchivo) {
    if (!rsArchivo.startsWith(u's', Qt::CaseInsensitive) || !rsArchivo.endsWith(u".mp3", Qt::CaseInsensitive))
        return 0;
    // Skips the "s" and the four characters of ".mp3": "s12.mp3", 7 long, gives mid(1, 2) = "12".
    return Numero_Interno(QStringView(rsArchivo).mid(1, rsArchivo.size() - 5));
}

int Numero_De_Nombre_Interno(const QString& rsNombre, const QString& rsLeyenda, Qt::CaseSensitivity rCaso) {
    // Exactly one space must follow the legend: "Sound  7" leaves " 7", which Numero_Interno
    // refuses.
    const QString prefijo = rsLeyenda + u' ';
    if (!rsNombre.startsWith(prefijo, rCaso))
        return 0;
    return Numero_Interno(QStringView(rsNombre).mid(prefijo.size()));
}

QString Nombre_Para_Mostrar(const QString& rsArchivo, const QString& rsLeyenda) {
    if (const int numero = Numero_De_Archivo_Interno(rsArchivo))
        return rsLeyenda + u' ' + QString::number(numero);
    const qsizetype punto = rsArchivo.lastIndexOf(u'.');
    if (punto < 0)
        return rsArchivo;
    return rsArchivo.left(punto) + rsArchivo.mid(punto).toLower();
}

QString Convertir_Sound_X_a_sX_mp3(const QString& rsNombre, const QString& rsLeyenda) {
    if (const int numero = Numero_De_Nombre_Interno(rsNombre, rsLeyenda, Qt::CaseInsensitive))
        return u's' + QString::number(numero) + QStringLiteral(".mp3");
    return rsNombre;
}

} // namespace NombresSonido

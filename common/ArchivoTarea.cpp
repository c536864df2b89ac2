/*
 * Reads and writes task files whose stored lines are deciphered or enciphered one at a time. Every
 * reader starts from Leer_Bytes, which turns each refusal of the bounded reader into its own
 * exception, then splits the bytes with Recorrer_Lineas. Writers encipher every line first, join
 * them with CR LF and hand the whole file to Grabar_Archivo_Privado, so a cipher failure writes
 * nothing. A missing cipher is rethrown as an EArchivoTarea naming the file.
 */
#include "common/ArchivoTarea.h"

#include "common/Cifrado.h"
#include "common/LineasTarea.h"
#include "common/NumeroSinPunto.h"
#include "common/Reloj.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

namespace {

// The text reads "<action> <path>: <cause>".
[[noreturn]] void Fallo(const QString& rsAccion, const QString& rsArchivo, const QString& rsCausa) {
    throw EArchivoTarea(rsAccion + QLatin1Char(' ') + rsArchivo + QStringLiteral(": ") + rsCausa);
}

QString Con_Separador(const QString& rsCarpeta) {
    return rsCarpeta.endsWith(QLatin1Char('/')) ? rsCarpeta : rsCarpeta + QLatin1Char('/');
}

// With the 16 MiB bound the text ends "larger than 16 MiB"; the integer division drops any
// remainder below a whole MiB.
[[noreturn]] void Fallo_Grande(const QString& rsArchivo) {
    throw EArchivoTareaDemasiadoGrande(
        QStringLiteral("Cannot read the task file ") + rsArchivo + QStringLiteral(": larger than ") +
        QString::number(kTamanoMaximoArchivoTarea / (qint64{1024} * 1024)) + QStringLiteral(" MiB"));
}

// The bytes of a regular file of at most kTamanoMaximoArchivoTarea bytes, or the error that says
// why there are none.
QByteArray Leer_Bytes(const QString& rsArchivo) {
    using R = TLecturaAcotada::TResultado;
    TLecturaAcotada lectura = Leer_Archivo_Acotado(rsArchivo, kTamanoMaximoArchivoTarea);
    switch (lectura.pResultado) {
    case R::Leido:
        break;
    case R::NoExiste:
        throw EArchivoTareaNoEncontrado(rsArchivo);
    case R::NoRegular:
        throw EArchivoTareaNoRegular(rsArchivo, Tipo_De_Archivo(lectura.pModo));
    case R::Grande:
        // Fallo_Grande and Fallo never return, so no case falls through into the next one.
        Fallo_Grande(rsArchivo);
    case R::Error:
        Fallo(QStringLiteral("Cannot read the task file"), rsArchivo, qt_error_string(lectura.piError));
    }
    return std::move(lectura.pBytes);
}

} // namespace

EArchivoTarea::EArchivoTarea(const QString& rsTexto) : std::runtime_error(rsTexto.toStdString()) {}

// what() holds the UTF-8 bytes that toStdString made in the constructor, so decoding them as UTF-8
// gives the original text back.
QString EArchivoTarea::Texto() const {
    return QString::fromUtf8(what());
}

EArchivoTareaNoEncontrado::EArchivoTareaNoEncontrado(const QString& rsArchivo)
    : EArchivoTarea(QStringLiteral("File not found: ") + rsArchivo) {}

// The tag lets a subclass pass its whole text, without the "File not found: " prefix, while still
// being caught as not found.
EArchivoTareaNoEncontrado::EArchivoTareaNoEncontrado(TTextoPropio, const QString& rsTexto) : EArchivoTarea(rsTexto) {}

EArchivoTareaNoRegular::EArchivoTareaNoRegular(const QString& rsArchivo, const QString& rsTipo)
    : EArchivoTareaNoEncontrado(TTextoPropio{}, QStringLiteral("Cannot open the task file ") + rsArchivo +
                                                    QStringLiteral(": it is ") + rsTipo +
                                                    QStringLiteral(", not a regular file")) {}

QStringList Leer_Lineas_Almacenadas(const QString& rsArchivo) {
    const QByteArray bytes = Leer_Bytes(rsArchivo);
    QStringList lineas;
    // Stored lines are Base64 (ASCII); Latin-1 keeps any other byte as it was.
    Recorrer_Lineas(QByteArrayView(bytes), [&](QByteArrayView rLinea) { lineas << QString::fromLatin1(rLinea); });
    return lineas;
}

namespace {
// Runs rAccion on every stored line of the file; a cipher that is missing becomes an error of
// this file, so the callers report it like any other unreadable task.
template <class TAccion> void Para_Cada_Linea_Descifrada(const QString& rsArchivo, TAccion rAccion) {
    const QByteArray bytes = Leer_Bytes(rsArchivo);
    try {
        // Only the deciphering runs inside the try: the errors of Leer_Bytes are already
        // EArchivoTarea and pass through unchanged.
        Recorrer_Lineas(QByteArrayView(bytes), rAccion);
    } catch (const ECifradoNoDisponible& e) {
        Fallo(QStringLiteral("Cannot read the task file"), rsArchivo, QString::fromUtf8(e.what()));
    }
}
} // namespace

TValoresTarea Leer_Valores_Archivo_Tarea(const QString& rsArchivo) {
    TValoresTarea valores;
    QString linea; // one buffer for every line of the file
    Para_Cada_Linea_Descifrada(rsArchivo, [&](QByteArrayView rLinea) {
        // A line too short for one Base64 group deciphers to nothing.
        if (rLinea.size() >= 4) {
            // Deciphers into the one reused buffer, so a file of many lines does not allocate a
            // new string for each.
            DesEncriptar_Bytes(rLinea, linea);
            valores.Tomar_Linea(linea);
        }
    });
    return valores;
}

void Grabar_Lineas_Almacenadas(const QString& rsArchivo, const QStringList& rLineas) {
    QByteArray bytes;
    // Every line, the last included, gets CR LF; an empty list writes an empty file.
    for (const QString& linea : rLineas)
        bytes += linea.toLatin1() + "\r\n";

    // The return value is ignored: when the folder could not be made, the write below fails and
    // its error names the cause.
    Crear_Carpeta_Privada(QFileInfo(rsArchivo).absolutePath());
    // The temporary is "<name>.XXXXXX" in the same folder, so it never ends in ".od".
    QString error;
    if (!Grabar_Archivo_Privado(rsArchivo, bytes, &error))
        Fallo(QStringLiteral("Cannot write the task file"), rsArchivo, error);
}

QStringList Leer_Lineas_Archivo_Tarea(const QString& rsArchivo) {
    QStringList lineas;
    Para_Cada_Linea_Descifrada(rsArchivo, [&](QByteArrayView rLinea) { lineas << DesEncriptar_Bytes(rLinea); });
    return lineas;
}

void Grabar_Lineas_Archivo_Tarea(const QString& rsArchivo, const QStringList& rLineas) {
    QStringList almacenadas;
    almacenadas.reserve(rLineas.size());
    // All lines are enciphered before anything is written, so a missing cipher leaves the old file
    // untouched.
    try {
        for (const QString& linea : rLineas)
            almacenadas << Encriptar(linea);
    } catch (const ECifradoNoDisponible& e) {
        Fallo(QStringLiteral("Cannot write the task file"), rsArchivo, QString::fromUtf8(e.what()));
    }
    Grabar_Lineas_Almacenadas(rsArchivo, almacenadas);
}

void Grabar_Archivo_Tarea(const QString& rsArchivo, const TTipoTarea& rTarea) {
    Grabar_Lineas_Archivo_Tarea(rsArchivo, Lineas_De_Tarea(rTarea));
}

bool Es_Archivo_De_Prueba(const QString& rsArchivo) {
    // right(3) of a shorter path is the whole path, so only paths whose last three characters are
    // "tmp" in any case match.
    return rsArchivo.right(3).compare(QLatin1String("TMP"), Qt::CaseInsensitive) == 0;
}

bool Checar_si_el_Archivo_ya_fue_Liberado(const QString& rsArchivo, int riIntentos, int riPausaMs) {
    // riIntentos of 0 or less returns false without a single try; with the defaults there are at
    // most 19 pauses, about 3.8 seconds.
    for (int intento = 1; intento <= riIntentos; ++intento) {
        QFile archivo(rsArchivo);
        if (archivo.open(QIODevice::ReadOnly))
            return true;
        // No pause after the last failed try, since nothing follows it.
        if (intento < riIntentos)
            QThread::msleep(static_cast<unsigned long>(riPausaMs));
    }
    return false;
}

QString Nombre_Nuevo_Archivo_Tarea(const QString& rsCarpeta) {
    const QString base =
        Con_Separador(rsCarpeta) + QStringLiteral("data") + Float_To_Str_Sin_Punto(Reloj::Ahora()) + QLatin1Char('-');
    // The start is random and the numbers wrap: a start of 97 tries 97, 98, 99, 0 and on up to 96.
    const int primero = int(QRandomGenerator::global()->bounded(100));
    // Two saves in the same instant would otherwise be able to draw the same name.
    for (int k = 0;; ++k) {
        for (int i = 0; i < 100; ++i) {
            QString nombre = base + QString::number((primero + i) % 100);
            if (k > 0)
                nombre += QLatin1Char('-') + QString::number(k);
            nombre += QStringLiteral(".od");
            if (!QFileInfo::exists(nombre))
                return nombre;
        }
    }
}

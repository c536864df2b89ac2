#include "ArchivoTarea.h"

#include "Cifrado.h"
#include "LineasTarea.h"
#include "NumeroSinPunto.h"
#include "Reloj.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QThread>

namespace {

constexpr QFile::Permissions kSoloUsuarioArchivo = QFile::ReadOwner | QFile::WriteOwner;

[[noreturn]] void Fallo(const QString& rsAccion, const QString& rsArchivo, const QString& rsCausa) {
    throw EArchivoTarea(rsAccion + QLatin1Char(' ') + rsArchivo + QStringLiteral(": ") + rsCausa);
}

QString Con_Separador(const QString& rsCarpeta) {
    return rsCarpeta.endsWith(QLatin1Char('/')) ? rsCarpeta : rsCarpeta + QLatin1Char('/');
}

} // namespace

EArchivoTarea::EArchivoTarea(const QString& rsTexto) : std::runtime_error(rsTexto.toStdString()) {}

QString EArchivoTarea::Texto() const {
    return QString::fromUtf8(what());
}

EArchivoTareaNoEncontrado::EArchivoTareaNoEncontrado(const QString& rsArchivo)
    : EArchivoTarea(QStringLiteral("File not found: ") + rsArchivo) {}

namespace {

QByteArray Leer_Bytes(const QString& rsArchivo) {
    QFile archivo(rsArchivo);
    if (!archivo.open(QIODevice::ReadOnly)) {
        if (!QFileInfo::exists(rsArchivo))
            throw EArchivoTareaNoEncontrado(rsArchivo);
        Fallo(QStringLiteral("Cannot open the task file"), rsArchivo, archivo.errorString());
    }
    QByteArray bytes = archivo.readAll();
    if (archivo.error() != QFileDevice::NoError)
        Fallo(QStringLiteral("Cannot read the task file"), rsArchivo, archivo.errorString());
    return bytes;
}

} // namespace

QStringList Leer_Lineas_Almacenadas(const QString& rsArchivo) {
    // Stored lines are Base64 (ASCII); Latin-1 keeps any other byte as it was.
    return Partir_Lineas(QString::fromLatin1(Leer_Bytes(rsArchivo)));
}

void Grabar_Lineas_Almacenadas(const QString& rsArchivo, const QStringList& rLineas) {
    QByteArray bytes;
    for (const QString& linea : rLineas)
        bytes += linea.toLatin1() + "\r\n";

    Crear_Carpeta_Privada(QFileInfo(rsArchivo).absolutePath());
    // The temporary is "<name>.XXXXXX" in the same folder, so it never ends in ".od".
    QSaveFile archivo(rsArchivo);
    if (!archivo.open(QIODevice::WriteOnly) || !archivo.setPermissions(kSoloUsuarioArchivo) ||
        archivo.write(bytes) != bytes.size() || !archivo.commit())
        Fallo(QStringLiteral("Cannot write the task file"), rsArchivo, archivo.errorString());
}

QStringList Leer_Lineas_Archivo_Tarea(const QString& rsArchivo) {
    // The same lines as Leer_Lineas_Almacenadas, deciphered straight from the file's bytes: every
    // loader pass reads thousands of files, and a text copy of each stored line would cost more
    // than its deciphering.
    const QByteArray bytes = Leer_Bytes(rsArchivo);
    QStringList lineas;
    Recorrer_Lineas(QByteArrayView(bytes), [&](QByteArrayView rsLinea) { lineas << DesEncriptar_Almacenada(rsLinea); });
    return lineas;
}

void Grabar_Lineas_Archivo_Tarea(const QString& rsArchivo, const QStringList& rLineas) {
    QStringList almacenadas;
    almacenadas.reserve(rLineas.size());
    for (const QString& linea : rLineas)
        almacenadas << Encriptar(linea);
    Grabar_Lineas_Almacenadas(rsArchivo, almacenadas);
}

void Grabar_Archivo_Tarea(const QString& rsArchivo, const TTipoTarea& rTarea) {
    Grabar_Lineas_Archivo_Tarea(rsArchivo, Lineas_De_Tarea(rTarea));
}

bool Es_Archivo_De_Prueba(const QString& rsArchivo) {
    return rsArchivo.right(3).compare(QLatin1String("TMP"), Qt::CaseInsensitive) == 0;
}

bool Checar_si_el_Archivo_ya_fue_Liberado(const QString& rsArchivo, int riIntentos, int riPausaMs) {
    for (int intento = 1; intento <= riIntentos; ++intento) {
        QFile archivo(rsArchivo);
        if (archivo.open(QIODevice::ReadOnly))
            return true;
        if (intento < riIntentos)
            QThread::msleep(static_cast<unsigned long>(riPausaMs));
    }
    return false;
}

QString Nombre_Nuevo_Archivo_Tarea(const QString& rsCarpeta) {
    const QString base =
        Con_Separador(rsCarpeta) + QStringLiteral("data") + Float_To_Str_Sin_Punto(Reloj::Ahora()) + QLatin1Char('-');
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

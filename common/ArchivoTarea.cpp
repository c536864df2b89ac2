#include "common/ArchivoTarea.h"

#include "common/Cifrado.h"
#include "common/LineasTarea.h"
#include "common/NumeroSinPunto.h"
#include "common/Reloj.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr QFile::Permissions kSoloUsuarioArchivo = QFile::ReadOwner | QFile::WriteOwner;

[[noreturn]] void Fallo(const QString& rsAccion, const QString& rsArchivo, const QString& rsCausa) {
    throw EArchivoTarea(rsAccion + QLatin1Char(' ') + rsArchivo + QStringLiteral(": ") + rsCausa);
}

QString Con_Separador(const QString& rsCarpeta) {
    return rsCarpeta.endsWith(QLatin1Char('/')) ? rsCarpeta : rsCarpeta + QLatin1Char('/');
}

QString Tipo_De_Archivo(mode_t rModo) {
    if (S_ISDIR(rModo))
        return QStringLiteral("a folder");
    if (S_ISFIFO(rModo))
        return QStringLiteral("a FIFO");
    if (S_ISSOCK(rModo))
        return QStringLiteral("a socket");
    if (S_ISCHR(rModo))
        return QStringLiteral("a character device");
    if (S_ISBLK(rModo))
        return QStringLiteral("a block device");
    return QStringLiteral("not a regular file");
}

class TDescriptor {
public:
    explicit TDescriptor(int riDescriptor) : piDescriptor(riDescriptor) {}
    ~TDescriptor() {
        if (piDescriptor >= 0)
            ::close(piDescriptor);
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int Valor() const { return piDescriptor; }

private:
    int piDescriptor;
};

[[noreturn]] void Fallo_Al_Abrir(const QString& rsArchivo, int riError) {
    struct stat estado {};
    if (riError == ENOENT)
        throw EArchivoTareaNoEncontrado(rsArchivo);
    // A socket cannot be opened at all (ENXIO); name what is there instead of the bare errno.
    if (::stat(QFile::encodeName(rsArchivo).constData(), &estado) == 0 && !S_ISREG(estado.st_mode))
        throw EArchivoTareaNoRegular(rsArchivo, Tipo_De_Archivo(estado.st_mode));
    Fallo(QStringLiteral("Cannot open the task file"), rsArchivo, qt_error_string(riError));
}

[[noreturn]] void Fallo_Grande(const QString& rsArchivo) {
    throw EArchivoTareaDemasiadoGrande(
        QStringLiteral("Cannot read the task file ") + rsArchivo + QStringLiteral(": larger than ") +
        QString::number(kTamanoMaximoArchivoTarea / (1024 * 1024)) + QStringLiteral(" MiB"));
}

// The bytes of a regular file of at most kTamanoMaximoArchivoTarea bytes. O_NONBLOCK keeps the
// open of a FIFO from waiting for a writer; what is opened is checked before anything is read.
QByteArray Leer_Bytes(const QString& rsArchivo) {
    const TDescriptor archivo(
        ::open(QFile::encodeName(rsArchivo).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (archivo.Valor() < 0)
        Fallo_Al_Abrir(rsArchivo, errno);
    struct stat estado {};
    if (::fstat(archivo.Valor(), &estado) != 0)
        Fallo(QStringLiteral("Cannot read the task file"), rsArchivo, qt_error_string(errno));
    if (!S_ISREG(estado.st_mode))
        throw EArchivoTareaNoRegular(rsArchivo, Tipo_De_Archivo(estado.st_mode));
    if (estado.st_size > kTamanoMaximoArchivoTarea)
        Fallo_Grande(rsArchivo);

    // One spare byte shows the end of the file without a further allocation; a file that grows
    // while it is read is followed up to the limit and no further.
    QByteArray bytes(qsizetype(estado.st_size) + 1, Qt::Uninitialized);
    qsizetype leidos = 0;
    for (;;) {
        if (leidos == bytes.size()) {
            if (leidos > kTamanoMaximoArchivoTarea)
                Fallo_Grande(rsArchivo);
            bytes.resize(std::min<qsizetype>(kTamanoMaximoArchivoTarea + 1, 2 * leidos));
        }
        const ssize_t n = ::read(archivo.Valor(), bytes.data() + leidos, size_t(bytes.size() - leidos));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Fallo(QStringLiteral("Cannot read the task file"), rsArchivo, qt_error_string(errno));
        }
        if (n == 0)
            break;
        leidos += n;
    }
    bytes.truncate(leidos);
    return bytes;
}

} // namespace

EArchivoTarea::EArchivoTarea(const QString& rsTexto) : std::runtime_error(rsTexto.toStdString()) {}

QString EArchivoTarea::Texto() const {
    return QString::fromUtf8(what());
}

EArchivoTareaNoEncontrado::EArchivoTareaNoEncontrado(const QString& rsArchivo)
    : EArchivoTarea(QStringLiteral("File not found: ") + rsArchivo) {}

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
        Recorrer_Lineas(QByteArrayView(bytes), rAccion);
    } catch (const ECifradoNoDisponible& e) {
        Fallo(QStringLiteral("Cannot read the task file"), rsArchivo, QString::fromUtf8(e.what()));
    }
}
} // namespace

TValoresTarea Leer_Valores_Archivo_Tarea(const QString& rsArchivo) {
    TValoresTarea valores;
    Para_Cada_Linea_Descifrada(rsArchivo, [&](QByteArrayView rLinea) {
        // A line too short for one Base64 group deciphers to nothing.
        if (rLinea.size() >= 4)
            valores.Agregar_Linea(DesEncriptar_Bytes(rLinea));
    });
    return valores;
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
    QStringList lineas;
    Para_Cada_Linea_Descifrada(rsArchivo, [&](QByteArrayView rLinea) { lineas << DesEncriptar_Bytes(rLinea); });
    return lineas;
}

void Grabar_Lineas_Archivo_Tarea(const QString& rsArchivo, const QStringList& rLineas) {
    QStringList almacenadas;
    almacenadas.reserve(rLineas.size());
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

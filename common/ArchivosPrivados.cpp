#include "common/ArchivosPrivados.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringEncoder>
#include <QVarLengthArray>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr QFile::Permissions SoloDueno = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions SoloDuenoArchivo = QFile::ReadOwner | QFile::WriteOwner;
} // namespace

bool Crear_Carpeta_Privada(const QString& rsCarpeta) {
    const QString absoluta = QDir::cleanPath(QDir(rsCarpeta).absolutePath());
    if (QFileInfo(absoluta).isDir())
        return true;
    // Level by level, so every folder we create gets 0700 from the start (mkpath would use the umask).
    QString camino;
    for (const QString& parte : absoluta.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        camino += QLatin1Char('/') + parte;
        if (!QFileInfo(camino).isDir())
            QDir().mkdir(camino, SoloDueno);
    }
    return QFileInfo(absoluta).isDir();
}

bool Hacer_Privado(const QString& rsArchivo) {
    return QFile::setPermissions(rsArchivo, SoloDuenoArchivo);
}

bool Grabar_Archivo_Privado(const QString& rsArchivo, const QByteArray& rContenido, QString* fsError) {
    // Unbuffered, so a write that finds no room fails here, while the temporary can still be
    // dropped. Buffered, the error would show only inside commit(), which in Qt 6.4 still renames
    // the short temporary over the old file and reports success. The data is synced before the
    // rename for the same reason: a file system that allocates late reports a full disk only then.
    QSaveFile archivo(rsArchivo);
    bool escrito = archivo.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                   // On the open temporary: QSaveFile gives it the old file's mode (or the umask's) first.
                   archivo.setPermissions(SoloDuenoArchivo) && archivo.write(rContenido) == rContenido.size();
    QString error = archivo.errorString();
    if (escrito && ::fdatasync(archivo.handle()) != 0) {
        escrito = false;
        error = qt_error_string(errno);
    }
    if (escrito && archivo.commit())
        return true;
    if (escrito)
        error = archivo.errorString();
    archivo.cancelWriting();
    if (fsError)
        *fsError = error;
    return false;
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

namespace {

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

TLecturaAcotada Con_Resultado(TLecturaAcotada::TResultado rResultado, int riError = 0, mode_t rModo = 0) {
    TLecturaAcotada lectura;
    lectura.pResultado = rResultado;
    lectura.piError = riError;
    lectura.pModo = rModo;
    return lectura;
}

} // namespace

TLecturaAcotada Leer_Archivo_Acotado(const QString& rsArchivo, qint64 riMaximo) {
    using R = TLecturaAcotada::TResultado;
    // The path as QFile::encodeName gives it, on the stack for a usual path: a loader opens
    // thousands of files.
    QStringEncoder codificador(QStringEncoder::System, QStringEncoder::Flag::Stateless);
    QVarLengthArray<char, 512> nombre(codificador.requiredSpace(rsArchivo.size()) + 1);
    *codificador.appendToBuffer(nombre.data(), rsArchivo) = '\0';
    const TDescriptor archivo(::open(nombre.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat estado {};
    if (archivo.Valor() < 0) {
        const int error = errno;
        if (error == ENOENT)
            return Con_Resultado(R::NoExiste, error);
        // A socket cannot be opened at all (ENXIO); name what is there instead of the bare errno.
        if (::stat(nombre.constData(), &estado) == 0 && !S_ISREG(estado.st_mode))
            return Con_Resultado(R::NoRegular, error, estado.st_mode);
        return Con_Resultado(R::Error, error);
    }
    if (::fstat(archivo.Valor(), &estado) != 0)
        return Con_Resultado(R::Error, errno);
    if (!S_ISREG(estado.st_mode))
        return Con_Resultado(R::NoRegular, 0, estado.st_mode);
    if (estado.st_size > riMaximo)
        return Con_Resultado(R::Grande);

    // One spare byte shows the end of the file without a further allocation.
    TLecturaAcotada lectura = Con_Resultado(R::Leido);
    QByteArray& bytes = lectura.pBytes;
    // Allocated to the size, not through resize(), which rounds a large buffer up to a power of
    // two: a 16 MiB file would hold 32 MiB.
    bytes = QByteArray(qsizetype(estado.st_size) + 1, Qt::Uninitialized);
    qsizetype leidos = 0;
    for (;;) {
        if (leidos == bytes.size()) {
            if (leidos > riMaximo)
                return Con_Resultado(R::Grande);
            bytes.resize(qsizetype(std::min<qint64>(riMaximo + 1, 2 * qint64(leidos))));
        }
        const ssize_t n = ::read(archivo.Valor(), bytes.data() + leidos, size_t(bytes.size() - leidos));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Con_Resultado(R::Error, errno);
        }
        if (n == 0)
            break;
        // The first read gave the size fstat found and left the spare byte untouched: the file
        // is whole, and asking again would only return the end. A file that grew meanwhile
        // fills the spare byte and is followed as before.
        leidos += n;
        if (leidos == n && n == estado.st_size)
            break;
    }
    bytes.truncate(leidos);
    return lectura;
}

QString Causa_Lectura(const TLecturaAcotada& rLectura, qint64 riMaximo) {
    using R = TLecturaAcotada::TResultado;
    switch (rLectura.pResultado) {
    case R::NoRegular:
        return QStringLiteral("it is ") + Tipo_De_Archivo(rLectura.pModo) + QStringLiteral(", not a regular file");
    case R::Grande:
        return QStringLiteral("larger than ") + QString::number(riMaximo) + QStringLiteral(" bytes");
    case R::NoExiste:
    case R::Error:
        return qt_error_string(rLectura.piError);
    case R::Leido:
        break;
    }
    return QString();
}

int Borrar_Temporales_Huerfanos(const QString& rsCarpeta, const QStringList& raNombres) {
    // QSaveFile's temporary: the final name, ".", six random letters and digits.
    static const QRegularExpression kTemporal(QStringLiteral("^(.+)\\.[A-Za-z0-9]{6}$"));
    const QDateTime limite = QDateTime::currentDateTimeUtc().addSecs(-60);
    int borrados = 0;
    // Only the folder's own entries, links not followed: a link is never one of our temporaries.
    QDirIterator entradas(rsCarpeta, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    while (entradas.hasNext()) {
        entradas.next();
        const QFileInfo info = entradas.fileInfo();
        const QRegularExpressionMatch partes = kTemporal.match(info.fileName());
        if (!partes.hasMatch() || !QDir::match(raNombres, partes.captured(1)) || !info.isFile() ||
            info.lastModified().toUTC() > limite)
            continue;
        if (QFile::remove(info.absoluteFilePath()))
            ++borrados;
    }
    return borrados;
}

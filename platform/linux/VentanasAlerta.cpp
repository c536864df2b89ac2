#include "platform/VentanasAlerta.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// /proc/<pid>/cmdline is a few kilobytes at most for our programs; more is never needed.
constexpr qint64 MaximoLineaDeOrdenes = 1 << 20;

// More alert windows than this share the last place; the screen holds far fewer anyway.
constexpr int MaximoLugares = 64;

// The lock of place riLugar held by this process: the descriptor, or -1 when another process
// holds it or its file cannot be a lock (a link, a FIFO, anything but a regular file).
int Tomar_Lugar(const QString& rsCarpeta, int riLugar) {
    const QByteArray ruta = QFile::encodeName(rsCarpeta + QStringLiteral("/nerla-alerta-%1.lock").arg(riLugar));
    const int descriptor = ::open(ruta.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (descriptor < 0)
        return -1;
    struct stat datos {};
    if (::fstat(descriptor, &datos) != 0 || !S_ISREG(datos.st_mode) || ::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

} // namespace

QStringList Archivos_Con_Ventana_Abierta(const QString& rsPrograma) {
    QStringList archivos;
    const QStringList procesos = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : procesos) {
        bool numero = false;
        if (pid.toLongLong(&numero) <= 0 || !numero)
            continue;
        const QString base = QStringLiteral("/proc/") + pid;
        // Only this user's processes can be ours (and only theirs can be read).
        if (QFileInfo(base).ownerId() != ::getuid())
            continue;
        QFile lineaDeOrdenes(base + QStringLiteral("/cmdline"));
        if (!lineaDeOrdenes.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> argumentos = lineaDeOrdenes.read(MaximoLineaDeOrdenes).split('\0');
        if (argumentos.size() < 2)
            continue;
        const QString programa = QFileInfo(QFile::decodeName(argumentos.at(0))).fileName();
        if (programa.compare(rsPrograma, Qt::CaseInsensitive) == 0)
            archivos.append(QFile::decodeName(argumentos.at(1)));
    }
    return archivos;
}

// Each place is an flock on a file of the user's runtime folder: the kernel lets it go when the
// process ends, however it ends, so no place stays taken by a window that is gone.
TLugarVentanaAlerta::TLugarVentanaAlerta() {
    const QString carpeta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (carpeta.isEmpty())
        return;
    for (int lugar = 0; lugar < MaximoLugares; ++lugar) {
        piDescriptor = Tomar_Lugar(carpeta, lugar);
        if (piDescriptor >= 0) {
            piLugar = lugar;
            return;
        }
    }
    piLugar = MaximoLugares - 1;
}

TLugarVentanaAlerta::~TLugarVentanaAlerta() {
    if (piDescriptor >= 0)
        ::close(piDescriptor);
}

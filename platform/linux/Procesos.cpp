/*
 * Linux process helpers. They resolve a program the way exec would, map QProcess start failures
 * back to errno values, start programs detached, and check or end a process by pid through /proc.
 * Error numbers from Buscar_Ejecutable or Error_De_Arranque go into TProcesoIniciado, whose text
 * comes from Texto_Error_Sistema. Terminar_Proceso sends SIGTERM only after
 * Es_Proceso_Del_Programa finds the expected program name at that pid.
 */
#include "platform/Procesos.h"

#include "platform/linux/Ejecutable.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace {

// The program file of a live process; empty for a process that has ended (a zombie has no
// executable) or does not exist. Another user's process hides its program file but not its
// name, which is then returned with fbSoloNombre set.
QString Ejecutable_Del_Proceso(qint64 riPid, bool& fbSoloNombre) {
    const QByteArray base = "/proc/" + QByteArray::number(riPid);
    char destino[4096];
    // One byte is held back, and the returned length bounds the QByteArray, because readlink adds
    // no terminator.
    const ssize_t largo = ::readlink((base + "/exe").constData(), destino, sizeof destino - 1);
    fbSoloNombre = false;
    if (largo >= 0)
        return QFile::decodeName(QByteArray(destino, largo)).remove(QStringLiteral(" (deleted)"));
    // EACCES means the process exists but belongs to someone else; any other error, such as
    // ENOENT, means no live process.
    if (errno != EACCES)
        return QString();
    QFile comm(QFile::decodeName(base + "/comm"));
    if (!comm.open(QIODevice::ReadOnly))
        return QString();
    fbSoloNombre = true;
    return QString::fromUtf8(comm.readAll()).trimmed();
}

} // namespace

int Buscar_Ejecutable(const QString& rsPrograma, QString& fsRuta) {
    if (rsPrograma.isEmpty())
        return ENOENT;
    // A name containing a slash is taken as a path; otherwise it is looked up in PATH, as exec
    // does.
    fsRuta = rsPrograma.contains(QLatin1Char('/')) ? rsPrograma : QStandardPaths::findExecutable(rsPrograma);
    if (fsRuta.isEmpty())
        return ENOENT;
    if (::access(QFile::encodeName(fsRuta).constData(), X_OK) != 0)
        return errno;
    // access(X_OK) also succeeds on a searchable directory, so a directory is rejected here with
    // EACCES.
    return QFileInfo(fsRuta).isDir() ? EACCES : 0;
}

int Error_De_Arranque(const QProcess& rProceso) {
    const QString texto = rProceso.errorString();
    // Keeps the text after the last ": ": "execv: Argument list too long" gives "Argument list too
    // long".
    const QString causa = texto.mid(texto.lastIndexOf(QStringLiteral(": ")) + 2);
    // The error numbers of Linux end well below 200.
    for (int error = 1; error < 200; ++error) {
        if (Texto_Error_Sistema(error) == causa)
            return error;
    }
    return ENOEXEC;
}

TProcesoIniciado Iniciar_Programa(const QString& rsPrograma, const QStringList& raArgumentos) {
    TProcesoIniciado resultado;
    QString ruta;
    resultado.piError = Buscar_Ejecutable(rsPrograma, ruta);
    if (resultado.piError == 0) {
        QProcess proceso;
        proceso.setProgram(ruta);
        proceso.setArguments(raArgumentos);
        proceso.setStandardInputFile(QProcess::nullDevice());
        // On failure the pid is reset to 0 and the error number is recovered from the process
        // text.
        if (!proceso.startDetached(&resultado.piPid)) {
            resultado.piPid = 0;
            resultado.piError = Error_De_Arranque(proceso);
        }
    }
    if (resultado.piError != 0)
        resultado.psError = Texto_Error_Sistema(resultado.piError);
    return resultado;
}

bool Es_Proceso_Del_Programa(qint64 riPid, const QString& rsPrograma) {
    if (riPid <= 0)
        return false;
    bool soloNombre = false;
    const QString ejecutable = Ejecutable_Del_Proceso(riPid, soloNombre);
    if (ejecutable.isEmpty())
        return false;
    const QString buscado = QFileInfo(rsPrograma).fileName();
    // The kernel keeps only the first 15 characters of a process name.
    if (soloNombre)
        return buscado.left(15).compare(ejecutable, Qt::CaseInsensitive) == 0;
    // Only file names are compared, so the same name in another folder also matches.
    return QFileInfo(ejecutable).fileName().compare(buscado, Qt::CaseInsensitive) == 0;
}

bool Terminar_Proceso(qint64 riPid, const QString& rsPrograma) {
    return Es_Proceso_Del_Programa(riPid, rsPrograma) && ::kill(static_cast<pid_t>(riPid), SIGTERM) == 0;
}

QString Texto_Error_Sistema(int riCodigo) {
    char buffer[256];
    // The return value is used, not buffer, because this form of strerror_r may return a string of
    // its own instead of filling buffer.
    return QString::fromLocal8Bit(strerror_r(riCodigo, buffer, sizeof buffer));
}

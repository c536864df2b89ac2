#include "common/ListaArchivos.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct TCerrarCarpeta {
    void operator()(DIR* rpCarpeta) const { closedir(rpCarpeta); }
};

qint64 Ns(const timespec& rTiempo) {
    return qint64(rTiempo.tv_sec) * 1'000'000'000 + rTiempo.tv_nsec;
}

// The mask as Qt's folder listing reads it: filters separated by ";" (or by spaces when there is
// no ";"), each a wildcard pattern matched against the whole name without regard to case.
class TMascara {
public:
    explicit TMascara(const QString& rsTipo) {
        for (const QString& filtro : QDir::nameFiltersFromString(rsTipo))
            if (!filtro.isEmpty())
                paPatrones << QRegularExpression::fromWildcard(filtro, Qt::CaseInsensitive);
    }
    bool Coincide(const QString& rsNombre) const {
        return paPatrones.isEmpty() ||
               std::any_of(paPatrones.cbegin(), paPatrones.cend(),
                           [&](const QRegularExpression& rPatron) { return rPatron.match(rsNombre).hasMatch(); });
    }

private:
    QList<QRegularExpression> paPatrones;
};

// Whether an entry is listed: anything but a folder or a symbolic link to one. fFirma is what
// stat says of it (of what a link leads to), empty with fbFirmado false when stat fails: a broken link, or an entry
// gone since the folder was read, is still listed for the reader to find out. The type from the
// folder spares the stat of a folder.
bool Listable(int riCarpeta, const dirent& rEntrada, TFirmaArchivo& fFirma, bool& fbFirmado) {
    fbFirmado = false;
    fFirma = {};
    if (rEntrada.d_type == DT_DIR)
        return false;
    struct stat datos {};
    if (fstatat(riCarpeta, rEntrada.d_name, &datos, 0) != 0)
        return true;
    if (S_ISDIR(datos.st_mode))
        return false;
    fFirma = {quint64(datos.st_dev), quint64(datos.st_ino), qint64(datos.st_size), Ns(datos.st_mtim),
              Ns(datos.st_ctim)};
    fbFirmado = true;
    return true;
}

// True when QFile::decodeName(rsNombre) gives the name back when encoded: a name that is not
// valid UTF-8 would come back as other bytes, naming another file or none. A name in ASCII (as
// every writer makes them) always does.
bool Nombre_Legible(const QByteArray& rsNombre, const QString& rsDecodificado) {
    return std::all_of(rsNombre.cbegin(), rsNombre.cend(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; }) ||
           QFile::encodeName(rsDecodificado) == rsNombre;
}

struct TEntrada {
    QString psNombre;
    QString psMinusculas; // empty when the name is not all ASCII
    TFirmaArchivo pFirma;
    bool pbFirmado = false;
};

// Case-insensitive order; names that differ only in case are different files here and both
// stay, in a fixed order. A case-insensitive compare folds every character on each of the
// n log n calls, so names in ASCII (as every writer makes them) get a lower-case key once,
// which orders them the same way; others are compared as they are.
void Ordenar(std::vector<TEntrada>& fEntradas) {
    for (TEntrada& entrada : fEntradas) {
        const QString& nombre = entrada.psNombre;
        if (std::all_of(nombre.cbegin(), nombre.cend(), [](QChar c) { return c.unicode() < 0x80; }))
            entrada.psMinusculas = nombre.toLower();
    }
    std::sort(fEntradas.begin(), fEntradas.end(), [](const TEntrada& a, const TEntrada& b) {
        const int c = !a.psMinusculas.isEmpty() && !b.psMinusculas.isEmpty()
                          ? a.psMinusculas.compare(b.psMinusculas)
                          : a.psNombre.compare(b.psNombre, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.psNombre < b.psNombre;
    });
}

} // namespace

ECarpetaSinAcceso::ECarpetaSinAcceso(const QString& rsCarpeta, const QString& rsCausa)
    : EArchivoTarea(QStringLiteral("Cannot list the folder ") + rsCarpeta + QStringLiteral(": ") + rsCausa),
      psCarpeta(rsCarpeta) {}

QList<TArchivoListado> Listar_Archivos(const QString& rsPath, const QString& rsTipo, bool rbSorted,
                                       QList<QByteArray>& fIlegibles, bool* fpExiste) {
    QList<TArchivoListado> archivos;
    fIlegibles.clear();
    if (fpExiste)
        *fpExiste = false;
    // Listed by hand: QDir reports no listing error (an unreadable folder would look empty) and
    // hands back names already decoded, so an undecodable one could not be told apart.
    const int descriptor = open(QFile::encodeName(rsPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return archivos;
        throw ECarpetaSinAcceso(rsPath, qt_error_string(errno));
    }
    const std::unique_ptr<DIR, TCerrarCarpeta> carpeta(fdopendir(descriptor));
    if (!carpeta) {
        const int error = errno;
        close(descriptor);
        throw ECarpetaSinAcceso(rsPath, qt_error_string(error));
    }
    // Without search permission the names could be read but no file opened.
    struct stat propia {};
    if (fstatat(descriptor, ".", &propia, 0) != 0)
        throw ECarpetaSinAcceso(rsPath, qt_error_string(errno));

    // A name holds no "/", so collapsing "//" in the whole path only ever touches the folder part.
    const QString prefijo = QString(rsPath + QLatin1Char('/')).replace(QLatin1String("//"), QLatin1String("/"));
    const TMascara mascara(rsTipo);
    std::vector<TEntrada> entradas;
    TFirmaArchivo firma;
    bool firmado = false;
    for (;;) {
        errno = 0;
        const dirent* entrada = readdir(carpeta.get());
        if (!entrada) {
            if (errno != 0)
                throw ECarpetaSinAcceso(rsPath, qt_error_string(errno));
            break;
        }
        const QByteArray bytes = QByteArray::fromRawData(entrada->d_name, qsizetype(strlen(entrada->d_name)));
        QString nombre = QFile::decodeName(bytes);
        if (!mascara.Coincide(nombre) || !Listable(descriptor, *entrada, firma, firmado))
            continue;
        if (!Nombre_Legible(bytes, nombre)) {
            fIlegibles << QFile::encodeName(prefijo) + bytes;
            continue;
        }
        entradas.push_back({std::move(nombre), {}, firma, firmado});
    }
    std::sort(fIlegibles.begin(), fIlegibles.end());
    if (rbSorted)
        Ordenar(entradas);

    archivos.reserve(qsizetype(entradas.size()));
    for (TEntrada& entrada : entradas)
        archivos.append({prefijo + entrada.psNombre, entrada.pFirma, entrada.pbFirmado});
    if (fpExiste)
        *fpExiste = true;
    return archivos;
}

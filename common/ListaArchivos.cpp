#include "ListaArchivos.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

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

// stat of an entry that is listed: a regular file, or a symbolic link that leads to anything but
// a folder. The type from the folder spares a stat for what can never be listed.
std::optional<struct stat> Datos_Listables(int riCarpeta, const dirent& rEntrada) {
    bool enlace = rEntrada.d_type == DT_LNK;
    if (rEntrada.d_type == DT_UNKNOWN) {
        struct stat propio {};
        if (fstatat(riCarpeta, rEntrada.d_name, &propio, AT_SYMLINK_NOFOLLOW) != 0)
            return std::nullopt;
        enlace = S_ISLNK(propio.st_mode);
    } else if (!enlace && rEntrada.d_type != DT_REG) {
        return std::nullopt;
    }
    struct stat datos {};
    if (fstatat(riCarpeta, rEntrada.d_name, &datos, 0) != 0) // gone, or a broken link
        return std::nullopt;
    if (enlace ? S_ISDIR(datos.st_mode) : !S_ISREG(datos.st_mode))
        return std::nullopt;
    return datos;
}

struct TEntrada {
    QString psNombre;
    QString psMinusculas; // empty when the name is not all ASCII
    TFirmaArchivo pFirma;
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

QList<TArchivoListado> Listar_Archivos(const QString& rsPath, const QString& rsTipo, bool rbSorted, bool* fpListada) {
    QList<TArchivoListado> archivos;
    if (fpListada)
        *fpListada = false;
    const int descriptor = open(QFile::encodeName(rsPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return archivos;
    DIR* carpeta = fdopendir(descriptor);
    if (!carpeta) {
        close(descriptor);
        return archivos;
    }
    const TMascara mascara(rsTipo);
    std::vector<TEntrada> entradas;
    for (;;) {
        errno = 0;
        const dirent* entrada = readdir(carpeta);
        if (!entrada)
            break;
        QString nombre = QFile::decodeName(entrada->d_name);
        if (!mascara.Coincide(nombre))
            continue;
        if (const std::optional<struct stat> datos = Datos_Listables(descriptor, *entrada))
            entradas.push_back({std::move(nombre),
                                {},
                                {quint64(datos->st_dev), quint64(datos->st_ino), qint64(datos->st_size),
                                 Ns(datos->st_mtim), Ns(datos->st_ctim)}});
    }
    const bool completa = errno == 0;
    closedir(carpeta);
    if (!completa)
        return archivos;
    if (rbSorted)
        Ordenar(entradas);

    // A name holds no "/", so collapsing "//" in the whole path only ever touches the folder part.
    const QString prefijo = QString(rsPath + QLatin1Char('/')).replace(QLatin1String("//"), QLatin1String("/"));
    archivos.reserve(qsizetype(entradas.size()));
    for (TEntrada& entrada : entradas)
        archivos.append({prefijo + entrada.psNombre, entrada.pFirma});
    if (fpListada)
        *fpListada = true;
    return archivos;
}

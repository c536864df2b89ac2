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
        for (const QString& filtro : QDir::nameFiltersFromString(rsTipo)) {
            if (filtro.isEmpty())
                continue;
            if (Es_Terminacion(filtro))
                paTerminaciones << filtro.sliced(1).toLatin1().toLower();
            else
                paPatrones << QRegularExpression::fromWildcard(filtro, Qt::CaseInsensitive);
        }
    }
    bool Vacia() const { return paTerminaciones.isEmpty() && paPatrones.isEmpty(); }
    // By the bytes of the name alone, when the mask is only endings: the name need not be decoded
    // to be passed over.
    bool Solo_Terminaciones() const { return paPatrones.isEmpty(); }
    bool Coincide_Bytes(QByteArrayView rsNombre) const {
        return Vacia() ||
               std::any_of(paTerminaciones.cbegin(), paTerminaciones.cend(), [&](const QByteArray& rTerminacion) {
                   return rsNombre.size() >= rTerminacion.size() &&
                          std::equal(rTerminacion.cbegin(), rTerminacion.cend(), rsNombre.cend() - rTerminacion.size(),
                                     [](char t, char c) { return t == Minuscula(c); });
               });
    }
    bool Coincide(QByteArrayView rsNombre, const QString& rsDecodificado) const {
        return Coincide_Bytes(rsNombre) ||
               std::any_of(paPatrones.cbegin(), paPatrones.cend(),
                           [&](const QRegularExpression& rPatron) { return rPatron.match(rsDecodificado).hasMatch(); });
    }

private:
    static char Minuscula(char c) { return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c; }
    // "*" and an ending of ASCII letters, digits and dots ("*.od"): matched on the bytes of the
    // name, which end in the same ASCII characters its decoded text does. Not with k or s, which
    // match the Kelvin sign and the long s as well when case is ignored.
    static bool Es_Terminacion(const QString& rsFiltro) {
        return rsFiltro.size() > 1 && rsFiltro.front() == QLatin1Char('*') &&
               std::all_of(rsFiltro.cbegin() + 1, rsFiltro.cend(), [](QChar c) {
                   const char16_t u = c.unicode();
                   const bool letra = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
                   const bool ks = u == u'k' || u == u'K' || u == u's' || u == u'S';
                   return (letra && !ks) || (u >= u'0' && u <= u'9') || u == u'.';
               });
    }

    QList<QByteArray> paTerminaciones; // in lower case
    QList<QRegularExpression> paPatrones;
};

// Whether an entry is listed: anything but a folder or a symbolic link to one. fFirma is what
// stat says of it (of what a link leads to), empty with fbFirmado false when stat fails: a broken link, or an entry
// gone since the folder was read, is still listed for the reader to find out. The type from the
// folder spares the stat of a folder, and of a regular file when no signature is wanted.
bool Listable(int riCarpeta, const dirent& rEntrada, bool rbFirmar, TFirmaArchivo& fFirma, bool& fbFirmado) {
    fbFirmado = false;
    fFirma = {};
    if (rEntrada.d_type == DT_DIR)
        return false;
    if (rEntrada.d_type == DT_REG && !rbFirmar)
        return true;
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

bool Es_Ascii(QByteArrayView rsBytes) {
    return std::all_of(rsBytes.cbegin(), rsBytes.cend(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// True when QFile::decodeName(rsNombre) gives the name back when encoded: a name that is not
// valid UTF-8 would come back as other bytes, naming another file or none.
bool Nombre_Legible(QByteArrayView rsNombre, const QString& rsDecodificado) {
    return QFile::encodeName(rsDecodificado) == rsNombre;
}

// Case-insensitive order of two names; names that differ only in case are different files here
// and both stay, in a fixed order. A case-insensitive compare of Qt folds every character through
// the Unicode tables on each of the n log n calls, so ASCII (as every writer makes the names) is
// lowered here, which orders it the same way; from the first other character on, Qt compares.
int Comparar_Nombres(QStringView rsA, QStringView rsB) {
    const qsizetype largo = std::min(rsA.size(), rsB.size());
    for (qsizetype i = 0; i < largo; ++i) {
        char16_t a = rsA[i].unicode();
        char16_t b = rsB[i].unicode();
        if (a >= 0x80 || b >= 0x80)
            return rsA.sliced(i).compare(rsB.sliced(i), Qt::CaseInsensitive);
        a = a >= u'A' && a <= u'Z' ? char16_t(a + (u'a' - u'A')) : a;
        b = b >= u'A' && b <= u'Z' ? char16_t(b + (u'a' - u'A')) : b;
        if (a != b)
            return a < b ? -1 : 1;
    }
    return rsA.size() < rsB.size() ? -1 : rsA.size() > rsB.size() ? 1 : 0;
}

// The paths all begin with the same folder, so they are ordered by what follows it.
void Ordenar(QList<TArchivoListado>& fArchivos, qsizetype riPrefijo) {
    std::sort(fArchivos.begin(), fArchivos.end(), [&](const TArchivoListado& a, const TArchivoListado& b) {
        const int c =
            Comparar_Nombres(QStringView(a.psRuta).sliced(riPrefijo), QStringView(b.psRuta).sliced(riPrefijo));
        return c != 0 ? c < 0 : a.psRuta < b.psRuta;
    });
}

QList<TArchivoListado> Listar(const QString& rsPath, const QString& rsTipo, bool rbSorted, bool rbFirmar,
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
        const QByteArrayView bytes(entrada->d_name, qsizetype(strlen(entrada->d_name)));
        const bool porBytes = mascara.Solo_Terminaciones();
        if (porBytes && !mascara.Coincide_Bytes(bytes))
            continue;
        // The path is built once, with the name decoded into it: a name in ASCII (as every writer
        // makes them) is its own text.
        const bool ascii = Es_Ascii(bytes);
        QString ruta;
        ruta.reserve(prefijo.size() + bytes.size());
        ruta += prefijo;
        if (ascii)
            ruta += QLatin1StringView(bytes.data(), bytes.size());
        else
            ruta += QFile::decodeName(bytes.toByteArray());
        if ((!porBytes && !mascara.Coincide(bytes, ruta.sliced(prefijo.size()))) ||
            !Listable(descriptor, *entrada, rbFirmar, firma, firmado))
            continue;
        if (!ascii && !Nombre_Legible(bytes, ruta.sliced(prefijo.size()))) {
            fIlegibles << QFile::encodeName(prefijo).append(bytes);
            continue;
        }
        archivos.append({std::move(ruta), firma, firmado});
    }
    std::sort(fIlegibles.begin(), fIlegibles.end());
    if (rbSorted)
        Ordenar(archivos, prefijo.size());
    if (fpExiste)
        *fpExiste = true;
    return archivos;
}

} // namespace

ECarpetaSinAcceso::ECarpetaSinAcceso(const QString& rsCarpeta, const QString& rsCausa)
    : EArchivoTarea(QStringLiteral("Cannot list the folder ") + rsCarpeta + QStringLiteral(": ") + rsCausa),
      psCarpeta(rsCarpeta) {}

QList<TArchivoListado> Listar_Archivos(const QString& rsPath, const QString& rsTipo, bool rbSorted,
                                       QList<QByteArray>& fIlegibles, bool* fpExiste) {
    return Listar(rsPath, rsTipo, rbSorted, true, fIlegibles, fpExiste);
}

QStringList Listar_Rutas(const QString& rsPath, const QString& rsTipo, bool rbSorted, QList<QByteArray>& fIlegibles) {
    QList<TArchivoListado> archivos = Listar(rsPath, rsTipo, rbSorted, false, fIlegibles, nullptr);
    QStringList rutas;
    rutas.reserve(archivos.size());
    for (TArchivoListado& archivo : archivos)
        rutas << std::move(archivo.psRuta);
    return rutas;
}

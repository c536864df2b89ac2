#pragma once
#include "common/ArchivoTarea.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The task folder exists but cannot be listed (no read or no search permission).
class ECarpetaSinAcceso : public EArchivoTarea {
public:
    ECarpetaSinAcceso(const QString& rsCarpeta, const QString& rsCausa);
    QString Carpeta() const { return psCarpeta; }

private:
    QString psCarpeta;
};

// What stat says of a file (of the file a symbolic link leads to). Two looks at a file that
// differ in any field mean the file may have changed.
struct TFirmaArchivo {
    quint64 piDispositivo = 0;
    quint64 piInodo = 0;
    qint64 piTamano = 0;
    qint64 piModificadoNs = 0; // since 1970, as the file system keeps it
    qint64 piCambiadoNs = 0;
    bool operator==(const TFirmaArchivo&) const = default;
};

struct TArchivoListado {
    QString psRuta;
    TFirmaArchivo pFirma;
    bool pbFirmado = false; // false when stat failed (a broken link, a file gone meanwhile): pFirma is empty
};

// The listing behind Get_Files, in one pass over the folder with one stat per entry (the loaders
// list thousands of files on every reload): rsPath + "/" + name ("//" collapsed) for every entry
// whose name matches the mask rsTipo (Qt wildcards, "*.od" or "*.od;*.odb", matched without
// regard to case; an empty mask matches every name) and that is not a folder or a link to one.
// FIFOs, devices, sockets and broken links are listed, so that the reader refuses each with its
// reason instead of letting it vanish. With rbSorted the list is in ascending order compared
// without regard to case, names that differ only in case in a fixed order; otherwise in the
// folder's order.
// A name that is not valid UTF-8 cannot be given as a path: its full path, as bytes, goes to
// fIlegibles instead (in byte order), for the caller to report.
// A missing folder (or a path that is not a folder) gives an empty list and *fpExiste (when
// given) false; one that cannot be listed throws ECarpetaSinAcceso.
QList<TArchivoListado> Listar_Archivos(const QString& rsPath, const QString& rsTipo, bool rbSorted,
                                       QList<QByteArray>& fIlegibles, bool* fpExiste = nullptr);

// The same paths without what stat says of each: an entry the folder names a regular file is
// listed without a stat of its own (the others still need one to pass over folders).
QStringList Listar_Rutas(const QString& rsPath, const QString& rsTipo, bool rbSorted, QList<QByteArray>& fIlegibles);

#pragma once
#include <QList>
#include <QString>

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
};

// The listing behind Get_Files, in one pass over the folder with one stat per file (the loaders
// list thousands of files on every reload): rsPath + "/" + name ("//" collapsed) for every entry
// whose name matches the mask rsTipo (Qt wildcards, "*.od" or "*.od;*.odb", matched without
// regard to case; an empty mask matches every name). Listed are regular files and symbolic links
// to anything but a folder; folders, FIFOs, sockets, devices and broken links are not. With
// rbSorted the list is in ascending order compared without regard to case, names that differ
// only in case in a fixed order; otherwise in the folder's order. A missing or unreadable folder
// gives an empty list, and *fpListada (when given) tells whether the folder could be read.
QList<TArchivoListado> Listar_Archivos(const QString& rsPath, const QString& rsTipo, bool rbSorted,
                                       bool* fpListada = nullptr);

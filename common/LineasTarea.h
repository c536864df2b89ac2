#pragma once
#include "TipoTarea.h"

#include <QHash>
#include <QString>
#include <QStringList>

// Plain (deciphered) lines of a task file: "name=value", names matched without regard to case.

// Splits at CR LF, CR or LF; a final empty piece (text ending in a line break) is dropped.
QStringList Partir_Lineas(const QString& rsTexto);

// Removes leading and trailing spaces and control characters.
QString Recortar_Valor(QStringView rsValor);

// Read-only view of the values of plain lines. The first line of a name wins, even when its
// value is empty: an empty value (after trimming) counts as absent. Lines without "=" are ignored.
class TValoresTarea {
public:
    TValoresTarea() = default;
    explicit TValoresTarea(const QStringList& rLineas);

    // Takes one more line, after the ones already taken. A line handed over whole (moved in)
    // becomes the stored value without a copy.
    void Agregar_Linea(QString rsLinea);

    // The trimmed value, empty when absent.
    QString Valor(const QString& rsLlave) const;

    // The non-blank values of rsPrefijo + 1 .. rsPrefijo + riMaximo, in number order, joined by CR LF.
    QString Lineas_Numeradas(const QString& rsPrefijo, int riMaximo) const;

private:
    QHash<QString, QString> paValores; // case-folded name -> raw value
};

// Sets the value of the first line named rsLlave (keeping that line's spelling of the name), or
// appends rsLlave=rsValor. Returns the index of the line changed or appended.
qsizetype Fijar_Valor_De_Llave(QStringList& fLineas, const QString& rsLlave, const QString& rsValor);

// The plain lines of a whole task file for this record, in the writers' key order. The message
// and summary become one numbered key per non-blank line; a record without sound gets the
// fixed no-sound keys whatever its sound fields hold.
QStringList Lineas_De_Tarea(const TTipoTarea& rTarea);

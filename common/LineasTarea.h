#pragma once
#include "TipoTarea.h"

#include <QAnyStringView>
#include <QString>
#include <QStringList>
#include <vector>

// Plain (deciphered) lines of a task file: "name=value", names matched without regard to case.

// Splits at CR LF, CR or LF; a final empty piece (text ending in a line break) is dropped.
QStringList Partir_Lineas(const QString& rsTexto);

// The same split without copies: calls rFuncion with a view of each line of rsTexto, a
// QStringView or (for the bytes of a file) a QByteArrayView.
template <typename TVista, typename TFuncion> void Recorrer_Lineas(TVista rsTexto, TFuncion&& rFuncion) {
    const auto salto = [&](qsizetype i) { return rsTexto[i] == u'\r' || rsTexto[i] == u'\n'; };
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < rsTexto.size(); ++i) {
        if (!salto(i))
            continue;
        rFuncion(rsTexto.sliced(inicio, i - inicio));
        if (rsTexto[i] == u'\r' && i + 1 < rsTexto.size() && rsTexto[i + 1] == u'\n')
            ++i;
        inicio = i + 1;
    }
    if (inicio < rsTexto.size())
        rFuncion(rsTexto.sliced(inicio));
}

// Removes leading and trailing spaces and control characters.
QString Recortar_Valor(QStringView rsValor);

// Read-only view of the values of plain lines. The first line of a name wins, even when its
// value is empty: an empty value (after trimming) counts as absent. Lines without "=" are ignored.
class TValoresTarea {
public:
    explicit TValoresTarea(const QStringList& rLineas);

    // The trimmed value, empty when absent.
    QString Valor(const QString& rsLlave) const;
    // The same as a view into the lines, valid while this object (or a copy) lives.
    QStringView Vista(QAnyStringView rsLlave) const;

    // The non-blank values of rsPrefijo + 1 .. rsPrefijo + riMaximo, in number order, joined by CR LF.
    QString Lineas_Numeradas(const QString& rsPrefijo, int riMaximo) const;

private:
    // A file has a few dozen lines, so the names are kept in line order and searched by hash;
    // no per-line string is built for a name that is all ASCII (as every writer makes them).
    struct TEntrada {
        size_t hash;
        qsizetype inicioNombre; // the case-folded name in paNombres
        qsizetype largoNombre;
        QStringView valor; // untrimmed, into paLineas
    };
    const TEntrada* Buscar(QAnyStringView rsLlave) const;
    QStringView Nombre(const TEntrada& rEntrada) const {
        return QStringView(paNombres).sliced(rEntrada.inicioNombre, rEntrada.largoNombre);
    }

    QStringList paLineas;
    QString paNombres;
    std::vector<TEntrada> paEntradas;
};

// Sets the value of the first line named rsLlave (keeping that line's spelling of the name), or
// appends rsLlave=rsValor. Returns the index of the line changed or appended.
qsizetype Fijar_Valor_De_Llave(QStringList& fLineas, const QString& rsLlave, const QString& rsValor);

// The plain lines of a whole task file for this record, in the writers' key order. The message
// and summary become one numbered key per non-blank line; a record without sound gets the
// fixed no-sound keys whatever its sound fields hold.
QStringList Lineas_De_Tarea(const TTipoTarea& rTarea);

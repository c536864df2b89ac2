#pragma once
#include "common/TipoTarea.h"

#include <QAnyStringView>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <array>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <vector>

// Plain (deciphered) lines of a task file: "name=value", names matched without regard to case.

// Splits at CR LF, CR or LF; a final empty piece (text ending in a line break) is dropped.
QStringList Partir_Lineas(const QString& rsTexto);

// The same split without copies: calls rFuncion with a view of each line of rsTexto, a
// QStringView or (for the bytes of a file) a QByteArrayView.
template <typename TVista, typename TFuncion> void Recorrer_Lineas(TVista rsTexto, TFuncion&& rFuncion) {
    const qsizetype largo = rsTexto.size();
    // The first CR or LF from riDesde on, or largo.
    const auto salto = [&](qsizetype riDesde) -> qsizetype {
        if constexpr (std::is_same_v<TVista, QByteArrayView>) {
            // Two vectorised searches beat a loop over every byte of a file.
            const qsizetype cr = rsTexto.indexOf('\r', riDesde);
            const qsizetype lf = rsTexto.first(cr < 0 ? largo : cr).indexOf('\n', riDesde);
            return lf >= 0 ? lf : cr >= 0 ? cr : largo;
        } else {
            qsizetype i = riDesde;
            while (i < largo && rsTexto[i] != u'\r' && rsTexto[i] != u'\n')
                ++i;
            return i;
        }
    };
    qsizetype inicio = 0;
    while (inicio < largo) {
        qsizetype i = salto(inicio);
        rFuncion(rsTexto.sliced(inicio, i - inicio));
        if (i < largo && rsTexto[i] == u'\r' && i + 1 < largo && rsTexto[i + 1] == u'\n')
            ++i;
        inicio = i + 1;
    }
}

// Removes leading and trailing spaces and control characters.
QString Recortar_Valor(QStringView rsValor);

// Read-only view of the values of plain lines. The first line of a name wins, even when its
// value is empty: an empty value (after trimming) counts as absent. Lines without "=" are ignored.
class TValoresTarea {
public:
    TValoresTarea() = default;
    explicit TValoresTarea(const QStringList& rLineas);

    // Takes one more line, after the ones already taken.
    void Agregar_Linea(QString rsLinea) { Tomar_Linea(rsLinea); }
    // The same for a reader that reuses one buffer for every line: a short line is copied and
    // fsLinea keeps its buffer for the next one; a long line is moved out without a copy (fsLinea
    // is left empty), so a huge value is never held twice.
    void Tomar_Linea(QString& fsLinea);

    // The trimmed value, empty when absent.
    QString Valor(const QString& rsLlave) const;
    // The same as a view into the lines, valid while this object (or a copy) lives unchanged.
    QStringView Vista(QAnyStringView rsLlave) const;
    // The same for a reader that asks for many keys: the search starts at the entry fDesde (0 at
    // first) and goes round, and fDesde is left at the entry after the one found. A reader that
    // asks in the order the writers write finds each key at the first entry it compares. Names
    // are unique, so where the search starts never changes what it finds.
    QStringView Vista(QAnyStringView rsLlave, qsizetype& fDesde) const;

    // The non-blank values of rsPrefijo + 1 .. rsPrefijo + riMaximo, in number order, joined by CR LF.
    QString Lineas_Numeradas(const QString& rsPrefijo, int riMaximo) const;

private:
    // A file has a few dozen short lines, so their names and values are kept one after another
    // in two strings and searched in line order: taking a file's lines costs a few allocations,
    // not some for each line. No per-line string is built for a name that is all ASCII (as every
    // writer makes them). Past kEntradasSinIndice names an index by hash keeps a hostile file of
    // many names linear.
    struct TEntrada {
        size_t hash;            // set once the index is in use
        quint64 resumen;        // Plegar's hash of the name: most names differ here already
        qsizetype inicioNombre; // the case-folded name in paNombres
        qsizetype largoNombre;
        qsizetype linea;       // the line in paLargas that holds the value, or -1 for paValores
        qsizetype inicioValor; // the untrimmed value
        qsizetype largoValor;
    };
    static constexpr size_t kEntradasSinIndice = 64;
    // Lines longer than this keep a string of their own (moved in, never copied).
    static constexpr qsizetype kLineaCorta = 4096;
    const TEntrada* Buscar(QAnyStringView rsLlave, qsizetype& fDesde) const;
    const TEntrada* Buscar(QStringView rsPlegado, quint64 riResumen, qsizetype& fDesde) const;
    QStringView Nombre(const TEntrada& rEntrada) const {
        return QStringView(paNombres).sliced(rEntrada.inicioNombre, rEntrada.largoNombre);
    }
    QStringView Valor_De(const TEntrada& rEntrada) const {
        const QString& texto = rEntrada.linea < 0 ? paValores : paLargas.at(rEntrada.linea);
        return QStringView(texto).sliced(rEntrada.inicioValor, rEntrada.largoValor);
    }

    QString paValores;
    QStringList paLargas;
    QString paNombres;
    std::vector<TEntrada> paEntradas;
    std::unordered_multimap<size_t, size_t> paIndice; // hash -> index in paEntradas; empty while small
    // One bit for each name taken, picked by its resumen: a name whose bit is clear is new, so
    // taking the usual file's lines, all of them new, rarely compares one name with the others.
    std::array<quint64, 4> paResumenes{};
};

// Sets the value of the first line named rsLlave (keeping that line's spelling of the name), or
// appends rsLlave=rsValor. Returns the index of the line changed or appended.
qsizetype Fijar_Valor_De_Llave(QStringList& fLineas, const QString& rsLlave, const QString& rsValor);

// A record holds a date-time that a task file cannot hold (Cabe_Sin_Punto, NumeroSinPunto.h):
// written, the loader would refuse the file or read another date. The text, in the record's
// language, names the date and the range.
class EFechaFueraDeRango : public std::runtime_error {
public:
    EFechaFueraDeRango(double rdFecha, int riLenguaje);
    QString Texto() const;
};

// The plain lines of a whole task file for this record, in the writers' key order. The message
// and summary become one numbered key per non-blank line; a record without sound gets the
// fixed no-sound keys whatever its sound fields hold. Every writer of whole files builds its
// lines here, so a date-time the file cannot hold is refused here, before anything is written:
// throws EFechaFueraDeRango.
QStringList Lineas_De_Tarea(const TTipoTarea& rTarea);

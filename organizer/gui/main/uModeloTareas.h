#pragma once
#include "organizer/engine/uControladorLista.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <memory>

namespace Organizer {

// The reminder list's rows: one a reminder, in the order of the folder's read, with the columns
// name, next run and last run. The rows come whole from the list's controller; a new list changes
// only the rows that changed, so the views keep their selection and place.
class TModeloTareas : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TModeloTareas(QObject* rParent = nullptr);

    int rowCount(const QModelIndex& rPadre = {}) const override;
    int columnCount(const QModelIndex& rPadre = {}) const override;
    QVariant data(const QModelIndex& rIndice, int riRol = Qt::DisplayRole) const override;
    QVariant headerData(int riSeccion, Qt::Orientation rOrientacion, int riRol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& rIndice) const override;

    // Shows rFilas: rows of files that went leave, new ones come in, the others change in place.
    // Orden_Cambiado follows when the places changed.
    void Fijar_Filas(std::shared_ptr<const TFilasLista> rFilas);
    void Fijar_Lenguaje(int riLenguaje);

    const TFilaLista& Fila(int riFila) const { return *paFilas.at(riFila); }
    // The row's place in the list's order (TFilasLista::paRango).
    int Rango(int riFila) const { return riFila < paRango.size() ? paRango.at(riFila) : riFila; }
    // The row of rsArchivo, its letters' case aside; -1 without one.
    int Fila_De_Archivo(const QString& rsArchivo) const;

Q_SIGNALS:
    void Orden_Cambiado();

private:
    // Puts raNuevas in the rows' place a run of rows at a time; false (nothing done) when that
    // would take more than a few runs, or the two lists are not in one order.
    bool Cambiar_Por_Tramos(const QList<TFilaListaPtr>& raNuevas);

    QList<TFilaListaPtr> paFilas;
    QList<int> paRango;
    std::shared_ptr<const TFilasLista> pFilas;
    int piLenguaje = 0;
};

// The list as the view shows it: the rows a search finds, in the list's order.
class TFiltroTareas : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit TFiltroTareas(TModeloTareas* rModelo, QObject* rParent = nullptr);

    // The text typed in the search field: a row is shown when its name or message holds each of
    // its words, in any order ("ana cake" finds "Ana's birthday" with "buy a cake"). Empty shows
    // every row.
    void Fijar_Busqueda(const QString& rsTexto);
    bool Buscando() const { return !psBusqueda.isEmpty(); }

protected:
    bool filterAcceptsRow(int riFila, const QModelIndex& rPadre) const override;
    bool lessThan(const QModelIndex& rIzquierda, const QModelIndex& rDerecha) const override;

private:
    TModeloTareas* pModelo;
    QString psBusqueda; // folded (Plegar_Busqueda)
    QStringList paPalabras;
};

} // namespace Organizer

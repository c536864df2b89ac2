// The reminder list's rows and the search and order the view shows them through.
#include "organizer/gui/main/uModeloTareas.h"

#include "organizer/engine/uListaTextos.h"

#include <QSet>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace Organizer {

namespace {

constexpr int Columnas = 3;
// More runs of rows going or coming than this (most of the folder changed) and the view gets the
// list anew: a run costs a pass over the rows after it.
constexpr int MaximoTramos = 64;
// More rows than this shown or hidden by one change of the search and the list is filtered anew.
constexpr int MaximoFilasCambiadas = 500;

bool Mismo_Archivo(const TFilaListaPtr& rA, const TFilaListaPtr& rB) {
    return rA->pTarea.tsFile == rB->pTarea.tsFile;
}

QSet<QString> Archivos(const QList<TFilaListaPtr>& raFilas) {
    QSet<QString> archivos;
    archivos.reserve(raFilas.size());
    for (const TFilaListaPtr& fila : raFilas)
        archivos.insert(fila->pTarea.tsFile);
    return archivos;
}

// Where the run of raFilas from riDesde whose files raOtros lacks ends.
qsizetype Fin_Tramo(const QList<TFilaListaPtr>& raFilas, qsizetype riDesde, const QSet<QString>& raOtros) {
    while (riDesde < raFilas.size() && !raOtros.contains(raFilas[riDesde]->pTarea.tsFile))
        ++riDesde;
    return riDesde;
}

} // namespace

TModeloTareas::TModeloTareas(QObject* rParent) : QAbstractTableModel(rParent) {}

int TModeloTareas::rowCount(const QModelIndex& rPadre) const {
    return rPadre.isValid() ? 0 : int(paFilas.size());
}

int TModeloTareas::columnCount(const QModelIndex& rPadre) const {
    return rPadre.isValid() ? 0 : Columnas;
}

QVariant TModeloTareas::data(const QModelIndex& rIndice, int riRol) const {
    if (riRol != Qt::DisplayRole || !rIndice.isValid() || rIndice.row() >= paFilas.size())
        return {};
    const TFilaLista& fila = *paFilas.at(rIndice.row());
    switch (rIndice.column()) {
    case 0:
        return fila.pTarea.tsTaskName;
    case 1:
        return fila.psProxima;
    case 2:
        return fila.psUltima;
    default:
        return {};
    }
}

QVariant TModeloTareas::headerData(int riSeccion, Qt::Orientation rOrientacion, int riRol) const {
    if (rOrientacion != Qt::Horizontal || riRol != Qt::DisplayRole)
        return QAbstractTableModel::headerData(riSeccion, rOrientacion, riRol);
    const TTextosLista& textos = Textos_Lista(piLenguaje);
    switch (riSeccion) {
    case 0:
        return textos.psColumnaNombre;
    case 1:
        return textos.psColumnaProxima;
    case 2:
        return textos.psColumnaUltima;
    default:
        return {};
    }
}

Qt::ItemFlags TModeloTareas::flags(const QModelIndex& rIndice) const {
    return rIndice.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

void TModeloTareas::Fijar_Lenguaje(int riLenguaje) {
    if (std::exchange(piLenguaje, riLenguaje) != riLenguaje)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, Columnas - 1);
}

int TModeloTareas::Fila_De_Archivo(const QString& rsArchivo) const {
    for (int i = 0; i < paFilas.size(); ++i)
        if (paFilas[i]->pTarea.tsFile.compare(rsArchivo, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TModeloTareas::Fijar_Filas(std::shared_ptr<const TFilasLista> rFilas) {
    const QList<TFilaListaPtr>& nuevas = rFilas->paFilas;
    // The places are set with the rows where the rows come in at once, so the search's view sorts
    // them once; where rows change in place or by runs it sorts them again at the end.
    bool reordenar = false;
    if (paFilas.size() == nuevas.size() &&
        std::equal(paFilas.cbegin(), paFilas.cend(), nuevas.cbegin(), Mismo_Archivo)) {
        qsizetype primera = -1;
        qsizetype ultima = -1;
        for (qsizetype i = 0; i < nuevas.size(); ++i)
            if (paFilas[i] != nuevas[i]) {
                primera = primera < 0 ? i : primera;
                ultima = i;
            }
        paFilas = nuevas;
        reordenar = paRango != rFilas->paRango;
        paRango = rFilas->paRango;
        if (primera >= 0)
            Q_EMIT dataChanged(index(int(primera), 0), index(int(ultima), Columnas - 1));
    } else if (paFilas.isEmpty()) {
        beginInsertRows({}, 0, int(nuevas.size()) - 1);
        paFilas = nuevas;
        paRango = rFilas->paRango;
        endInsertRows();
    } else if (nuevas.isEmpty()) {
        beginRemoveRows({}, 0, int(paFilas.size()) - 1);
        paFilas.clear();
        paRango.clear();
        endRemoveRows();
    } else if (Cambiar_Por_Tramos(nuevas)) {
        paFilas = nuevas;
        paRango = rFilas->paRango;
        reordenar = true;
    } else {
        beginResetModel();
        paFilas = nuevas;
        paRango = rFilas->paRango;
        endResetModel();
    }
    pFilas = std::move(rFilas);
    if (reordenar)
        Q_EMIT Orden_Cambiado();
}

// Both lists follow the folder's order, so one pass over the two finds where rows go and come.
bool TModeloTareas::Cambiar_Por_Tramos(const QList<TFilaListaPtr>& raNuevas) {
    const QSet<QString> nuevos = Archivos(raNuevas);
    const QSet<QString> viejos = Archivos(paFilas);
    const auto Recorrer = [&](bool rbAplicar) {
        const QList<TFilaListaPtr> viejas = paFilas;
        qsizetype i = 0;
        qsizetype j = 0;
        qsizetype desplazamiento = 0; // rows in minus rows out so far
        int tramos = 0;
        qsizetype primera = -1;
        qsizetype ultima = -1;
        while (i < viejas.size() || j < raNuevas.size()) {
            if (i < viejas.size() && j < raNuevas.size() && Mismo_Archivo(viejas[i], raNuevas[j])) {
                if (rbAplicar && viejas[i] != raNuevas[j]) {
                    const qsizetype fila = i + desplazamiento;
                    paFilas[fila] = raNuevas[j];
                    primera = primera < 0 ? fila : primera;
                    ultima = fila;
                }
                ++i;
                ++j;
                continue;
            }
            if (const qsizetype fin = Fin_Tramo(viejas, i, nuevos); fin > i) {
                if (rbAplicar) {
                    const int desde = int(i + desplazamiento);
                    beginRemoveRows({}, desde, desde + int(fin - i) - 1);
                    paFilas.remove(desde, fin - i);
                    endRemoveRows();
                }
                desplazamiento -= fin - i;
                i = fin;
                ++tramos;
                continue;
            }
            if (const qsizetype fin = Fin_Tramo(raNuevas, j, viejos); fin > j) {
                if (rbAplicar) {
                    const int desde = int(i + desplazamiento);
                    beginInsertRows({}, desde, desde + int(fin - j) - 1);
                    paFilas.insert(desde, fin - j, nullptr);
                    std::copy(raNuevas.cbegin() + j, raNuevas.cbegin() + fin, paFilas.begin() + desde);
                    endInsertRows();
                }
                desplazamiento += fin - j;
                j = fin;
                ++tramos;
                continue;
            }
            return false; // not one order: a row came before another that now comes after it
        }
        if (rbAplicar && primera >= 0)
            Q_EMIT dataChanged(index(int(primera), 0), index(int(ultima), Columnas - 1));
        return tramos <= MaximoTramos;
    };
    return Recorrer(false) && Recorrer(true);
}

TFiltroTareas::TFiltroTareas(TModeloTareas* rModelo, QObject* rParent)
    : QSortFilterProxyModel(rParent), pModelo(rModelo) {
    setSourceModel(rModelo);
    // The order is the model's places; the column the view shows sorted is the window's.
    sort(0, Qt::AscendingOrder);
    connect(rModelo, &TModeloTareas::Orden_Cambiado, this, &TFiltroTareas::invalidate);
}

void TFiltroTareas::Fijar_Busqueda(const QString& rsTexto) {
    QString busqueda = Plegar_Busqueda(rsTexto);
    if (busqueda == psBusqueda)
        return;
    psBusqueda = std::move(busqueda);
    paPalabras = psBusqueda.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Usually only the rows that the change hides or shows move, and the rest keep their places.
    // A key that hides or shows most of the list (the first letter typed, the last one erased)
    // would make thousands of runs of rows go or come, each a signal the view follows: the list
    // is then laid out anew, once.
    int aceptadas = 0;
    for (int i = 0; i < pModelo->rowCount(); ++i)
        aceptadas += filterAcceptsRow(i, {}) ? 1 : 0;
    if (std::abs(aceptadas - rowCount()) > MaximoFilasCambiadas)
        invalidate();
    else
        invalidateRowsFilter();
}

bool TFiltroTareas::filterAcceptsRow(int riFila, const QModelIndex&) const {
    const QString& texto = pModelo->Fila(riFila).psBusqueda;
    return std::all_of(paPalabras.cbegin(), paPalabras.cend(),
                       [&texto](const QString& rsPalabra) { return texto.contains(rsPalabra); });
}

bool TFiltroTareas::lessThan(const QModelIndex& rIzquierda, const QModelIndex& rDerecha) const {
    return pModelo->Rango(rIzquierda.row()) < pModelo->Rango(rDerecha.row());
}

} // namespace Organizer

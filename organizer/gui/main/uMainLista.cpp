// The reminder list: loading the task folder, filling and sorting the rows, the header arrows,
// the selection with the commands and the summary that follow it, and deleting a reminder.
#include "organizer/gui/main/uMain.h"

#include "common/ArchivoTarea.h"
#include "common/BloqueoCarpetaTareas.h"
#include "common/FechaOle.h"
#include "common/NextRunTime.h"
#include "common/Reloj.h"
#include "common/TextoFecha.h"
#include "organizer/engine/uDescribirTarea.h"
#include "organizer/engine/uListaTextos.h"
#include "organizer/engine/uThreadAlerta.h"
#include "organizer/gui/base/uTextos.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSystemTrayIcon>
#include <QToolButton>
#include <QTreeWidget>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

namespace Organizer {

namespace {

const QChar CR(0x000D);

constexpr qsizetype MaximoFilasQuitadasUnaAUna = 200;
// More rows than this to place (a new day renames many) and the whole list is sorted instead.
constexpr qsizetype MaximoFilasUbicadasUnaAUna = 64;

// A row carries its own copy of the reminder; rows sort by the list's rule for the column the
// list is sorted by.
class TFilaTarea : public QTreeWidgetItem {
public:
    TFilaTarea(const TTipoTarea& rTarea, quint64 riSello)
        : QTreeWidgetItem(UserType), pTarea(rTarea), piSello(riSello) {}
    bool operator<(const QTreeWidgetItem& rOtra) const override {
        if (rOtra.type() != UserType || !treeWidget())
            return false;
        return Comparar_Tareas(pTarea, static_cast<const TFilaTarea&>(rOtra).pTarea, treeWidget()->sortColumn()) < 0;
    }
    TTipoTarea pTarea;
    quint64 piSello; // the read that read pTarea from its file (TLecturaTareas::paSellos)
};

const TFilaTarea* Fila(const QTreeWidgetItem* rItem) {
    return rItem && rItem->type() == QTreeWidgetItem::UserType ? static_cast<const TFilaTarea*>(rItem) : nullptr;
}

// The hourglass while the list sorts, put back however the sort ends.
class TCursorEspera {
public:
    TCursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TCursorEspera() { QApplication::restoreOverrideCursor(); }
    TCursorEspera(const TCursorEspera&) = delete;
    TCursorEspera& operator=(const TCursorEspera&) = delete;
};

// Whether the row of rA goes before that of rB in the list sorted by riColumna: QTreeWidget's sort
// turns the comparison round to descend.
bool Antes_En_Lista(const TTipoTarea& rA, const TTipoTarea& rB, int riColumna, bool rbAscendente) {
    return (rbAscendente ? Comparar_Tareas(rA, rB, riColumna) : Comparar_Tareas(rB, rA, riColumna)) < 0;
}

// The order sortItems gives the rows of raTabla added in the table's order: a stable sort, so rows
// that tie keep the table's order.
QList<qsizetype> Orden_Lista(const TTablaTareas& raTabla, int riColumna, bool rbAscendente) {
    QList<qsizetype> orden(raTabla.size());
    std::iota(orden.begin(), orden.end(), qsizetype(0));
    std::stable_sort(orden.begin(), orden.end(), [&](qsizetype rA, qsizetype rB) {
        return Antes_En_Lista(raTabla.at(rA), raTabla.at(rB), riColumna, rbAscendente);
    });
    return orden;
}

// Whether raOrden, a permutation of raTabla's indices, is that order still: a next run worked out
// again since may have moved a row.
bool Sigue_En_Orden(const TTablaTareas& raTabla, const QList<qsizetype>& raOrden, int riColumna, bool rbAscendente) {
    if (raOrden.size() != raTabla.size())
        return false;
    for (qsizetype k = 1; k < raOrden.size(); ++k) {
        const qsizetype a = raOrden[k - 1];
        const qsizetype b = raOrden[k];
        if (Antes_En_Lista(raTabla.at(b), raTabla.at(a), riColumna, rbAscendente) ||
            (b < a && !Antes_En_Lista(raTabla.at(a), raTabla.at(b), riColumna, rbAscendente)))
            return false;
    }
    return true;
}

// A row's texts; those the reading thread worked out for the same next run are taken as they are.
void Poner_Textos(QTreeWidgetItem& fFila, const TTipoTarea& rTarea, const TFilasPreparadas* rPreparadas,
                  qsizetype riIndice, int riLenguaje) {
    const bool preparados = rPreparadas && rPreparadas->paNextRunTime.at(riIndice) == rTarea.tdNextRunTime;
    fFila.setText(0, rTarea.tsTaskName);
    fFila.setText(1, preparados ? rPreparadas->paProxima.at(riIndice) : Texto_Proxima_Ejecucion(rTarea, riLenguaje));
    fFila.setText(2, preparados ? rPreparadas->paUltima.at(riIndice) : Texto_Ultima_Ejecucion(rTarea, riLenguaje));
}

} // namespace

// The user's own changes (a save, a delete) are shown before the next command: this read runs on
// the window's thread. It is still the shared one, so the thread asked to read takes it too.
void TfrmMain::Cargar_Tareas_De_Archivos(const QString& rsArchivoAgregadoEditado, int rbThreadCambiarLeerArchivos) {
    if (pbCerrando)
        return;
    // A reload that waited to be merged is done by this one.
    if (TimerRecarga.isActive()) {
        TimerRecarga.stop();
        if (std::exchange(piThreadRecargaPendiente, 0) == 1)
            rbThreadCambiarLeerArchivos = 1;
    }
    if (rbThreadCambiarLeerArchivos == 1 && pThreadAlerta)
        pThreadAlerta->Pedir_Lectura();
    Aplicar_Lectura(*pLector->Leer(pLector->Turno()), rsArchivoAgregadoEditado);
}

void TfrmMain::Aplicar_Lectura(const TLecturaTareas& rLectura, const QString& rsArchivoAgregadoEditado,
                               const TFilasPreparadas* rPreparadas) {
    // A read that ran off the window's thread may come after a newer one the user's change made.
    if (rLectura.piNumero <= piLecturaMostrada)
        return;
    piLecturaMostrada = rLectura.piNumero;
    const QString carpeta = pCarpetas.psAppDataSystemLocal;
    if (!rLectura.psFalla.isEmpty()) {
        // Nothing of one file ends a read; this is the machine (no memory left). The list keeps
        // what it showed; the next reload (every write asks for one) tries again.
        Reportar_Problema(QStringLiteral("Error 207 - ") + rLectura.psFalla, true);
        Mostrar_Lista_Vacia();
        return;
    }
    if (!rLectura.pbLeida) {
        // Shown once while the folder stays out of reach, logged at every load. The window's table
        // (and the wake-up time computed from it) stays as it was.
        const QString problema = (piLenguaje() == 1 ? QStringLiteral("No hay acceso al directorio: ")
                                                    : QStringLiteral("There is no access to directory: ")) +
                                 carpeta;
        Reportar_Problema(problema, problema != psProblemaCarpeta);
        psProblemaCarpeta = problema;
        Mostrar_Lista_Vacia();
        return;
    }
    psProblemaCarpeta.clear();
    paTipoTarea = rLectura.paTabla;
    paSellos = rLectura.paSellos;
    Reportar_Invalidos(rLectura.paInvalidos);
    Llenar_Lista_Tareas(rsArchivoAgregadoEditado, rPreparadas);
}

TListaMostrada TfrmMain::Lista_Mostrada() const {
    return {paTipoTarea, paSellos, pdAhoraLista, pdDiaTextos, piLenguajeTextos, piColumnClicked, pbAscending};
}

// A row of the list keeps its next run and its texts when its record is the same one and the
// clock only went forward on the same day in the same language (as Llenar_Lista_Tareas decides);
// the others are worked out here. For the first fill of an empty list the rows are put in order
// here too.
TFilasPreparadas TfrmMain::Preparar_Filas(const TLecturaTareas& rLectura, const TListaMostrada& rMostrada,
                                          double rdAhora, int riLenguaje) {
    TFilasPreparadas preparadas;
    preparadas.pdAhora = rdAhora;
    preparadas.piLenguaje = riLenguaje;
    const qsizetype filas = rLectura.paTabla.size();
    preparadas.paNextRunTime.resize(filas, std::numeric_limits<double>::quiet_NaN());
    preparadas.paProxima.resize(filas);
    preparadas.paUltima.resize(filas);
    QHash<QString, qsizetype> anteriores;
    const bool vigentes = rMostrada.piLenguajeTextos == riLenguaje &&
                          rMostrada.pdDiaTextos == FechaOle::Fecha(rdAhora) && rMostrada.pdAhora <= rdAhora &&
                          rMostrada.paSellos.size() == rMostrada.paTabla.size();
    if (vigentes) {
        anteriores.reserve(rMostrada.paTabla.size());
        for (qsizetype i = 0; i < rMostrada.paTabla.size(); ++i)
            anteriores.insert(rMostrada.paTabla[i].tsFile, i);
    }
    const bool conSellos = rLectura.paSellos.size() == filas;
    const bool ordenar = rMostrada.paTabla.isEmpty();
    TTablaTareas conProxima; // the records with the next runs worked out, to sort them
    if (ordenar)
        conProxima.reserve(filas);
    for (qsizetype i = 0; i < filas; ++i) {
        // Copied only for a row worked out here: most rows keep what the list shows.
        const TTipoTarea& leida = rLectura.paTabla[i];
        if (vigentes && conSellos) {
            const auto it = anteriores.constFind(leida.tsFile);
            if (it != anteriores.cend() && rMostrada.paSellos[*it] == rLectura.paSellos[i]) {
                const double anterior = rMostrada.paTabla[*it].tdNextRunTime;
                if (anterior <= 0 || anterior > rdAhora)
                    continue;
            }
        }
        TTipoTarea tarea = leida;
        tarea.tdNextRunTime = Calcular_Next_Run_De_Tarea(tarea, rdAhora, 0);
        preparadas.paNextRunTime[i] = tarea.tdNextRunTime;
        preparadas.paProxima[i] = Texto_Proxima_Ejecucion(tarea, riLenguaje);
        preparadas.paUltima[i] = Texto_Ultima_Ejecucion(tarea, riLenguaje);
        if (ordenar)
            conProxima.append(tarea);
    }
    if (ordenar) {
        preparadas.piColumna = rMostrada.piColumna;
        preparadas.pbAscendente = rMostrada.pbAscendente;
        preparadas.paOrden = Orden_Lista(conProxima, rMostrada.piColumna, rMostrada.pbAscendente);
    }
    return preparadas;
}

// Every load logs each rejected file; its box line comes once, until the file changes (path,
// size and modification time) or its problem does. A file that loads again, or goes, is
// forgotten, so a new problem with it is shown again.
void TfrmMain::Reportar_Invalidos(const QList<TArchivoInvalido>& raInvalidos) {
    QHash<QString, TProblemaMostrado> mostrados;
    mostrados.reserve(raInvalidos.size());
    for (const TArchivoInvalido& invalido : raInvalidos) {
        // A file that cannot be read as a task (a FIFO, no permission) is named with its reason.
        const QString texto =
            !invalido.psError.isEmpty()
                ? QStringLiteral("Error 207 - ") + invalido.psError
                : QStringLiteral("Error 205-") + QString::number(invalido.piCodigo) + CR +
                      (piLenguaje() == 1 ? QStringLiteral("Formato inválido: ") : QStringLiteral("Invalid format: ")) +
                      invalido.psArchivo;
        const TProblemaMostrado problema{invalido.pFirma.piTamano, invalido.pFirma.piModificadoNs, invalido.piCodigo,
                                         invalido.psError};
        const auto anterior = paProblemasMostrados.constFind(invalido.psArchivo);
        Reportar_Problema(texto, anterior == paProblemasMostrados.cend() || !(*anterior == problema));
        mostrados.insert(invalido.psArchivo, problema);
    }
    paProblemasMostrados = std::move(mostrados);
}

void TfrmMain::Llenar_Lista_Tareas(const QString& rsArchivoAgregadoEditado, const TFilasPreparadas* rPreparadas) {
    Terminar_Llenado();
    pbLlenandoLista = true;
    // The list shows what a list built anew would show, but keeps the rows of reminders that are
    // still there and changes only the texts that changed: after a firing one reminder of
    // thousands has moved, and the window must keep answering. A row's texts depend on its
    // name, its two dates, the language and (for "Today" and the like) the current date.
    const double ahora = Reloj::Ahora();
    const QDate hoy = FechaOle::Fecha(ahora);
    const bool textosVigentes = hoy == pdDiaTextos && piLenguaje() == piLenguajeTextos;
    pdDiaTextos = hoy;
    piLenguajeTextos = piLenguaje();
    // A next run still ahead of a clock that only went forward is what computing it again gives,
    // as long as its reminder is the same record: the one read from its file in the same read. The
    // read that read it again may have been the alert thread's, so a row keeps that read's stamp.
    const bool relojAdelante = ahora >= pdAhoraLista;
    pdAhoraLista = ahora;
    const bool conSellos = paSellos.size() == paTipoTarea.size();
    // What the reading thread worked out holds while the language and the day are those it was
    // worked out for and the clock has not gone back since.
    if (rPreparadas && (rPreparadas->piLenguaje != piLenguaje() || FechaOle::Fecha(rPreparadas->pdAhora) != hoy ||
                        rPreparadas->pdAhora > ahora || rPreparadas->paNextRunTime.size() != paTipoTarea.size()))
        rPreparadas = nullptr;

    ListView->setCurrentItem(nullptr);
    ListView->clearSelection();
    QHash<QString, TFilaTarea*> anteriores;
    anteriores.reserve(ListView->topLevelItemCount());
    for (int i = 0; i < ListView->topLevelItemCount(); ++i) {
        auto* fila = static_cast<TFilaTarea*>(ListView->topLevelItem(i));
        anteriores.insert(fila->pTarea.tsFile, fila);
    }
    // Rows leave one by one; when many go, emptying the list and building it anew is faster.
    qsizetype quedan = 0;
    for (const TTipoTarea& tarea : std::as_const(paTipoTarea))
        quedan += anteriores.contains(tarea.tsFile) ? 1 : 0;
    if (anteriores.size() - quedan > MaximoFilasQuitadasUnaAUna) {
        anteriores.clear();
        ListView->clear();
    }
    // An empty list that receives many rows gets them in pieces (Llenar_Por_Turnos): here only
    // their next runs are set. The row of a reminder just added or edited is selected at once.
    const bool porTurnos = ListView->topLevelItemCount() == 0 && rsArchivoAgregadoEditado.isEmpty() &&
                           paTipoTarea.size() > piFilasPorTurno;
    QList<QTreeWidgetItem*> nuevas;
    QList<QTreeWidgetItem*> movidas; // kept rows whose place in the order may have changed
    for (qsizetype i = 0; i < paTipoTarea.size(); ++i) {
        TTipoTarea& tarea = paTipoTarea[i];
        TFilaTarea* fila = anteriores.take(tarea.tsFile);
        const quint64 sello = conSellos ? paSellos[i] : 0;
        const bool mismoRegistro = fila && sello != 0 && fila->piSello == sello;
        const double anterior = fila ? fila->pTarea.tdNextRunTime : 0;
        // A next run worked out earlier is still the next one when it is still ahead.
        const double preparada = rPreparadas ? rPreparadas->paNextRunTime[i] : qQNaN();
        const bool conPreparada = !std::isnan(preparada) && (preparada <= 0 || preparada > ahora);
        if (mismoRegistro && relojAdelante && (anterior <= 0 || anterior > ahora))
            tarea.tdNextRunTime = anterior;
        else
            tarea.tdNextRunTime = conPreparada ? preparada : Calcular_Next_Run_De_Tarea(tarea, ahora, 0);
        if (porTurnos)
            continue;
        const bool mismasFechas = fila && fila->pTarea.tsTaskName == tarea.tsTaskName &&
                                  fila->pTarea.tdNextRunTime == tarea.tdNextRunTime &&
                                  fila->pTarea.tdLastRunTime == tarea.tdLastRunTime;
        // Only a row whose sort key changed can have left its place.
        if (fila && !mismasFechas && Comparar_Tareas(fila->pTarea, tarea, piColumnClicked) != 0)
            movidas.append(fila);
        if (!fila) {
            fila = new TFilaTarea(tarea, sello);
            nuevas.append(fila);
        } else if (mismoRegistro) {
            fila->pTarea.tdNextRunTime = tarea.tdNextRunTime;
        } else {
            fila->pTarea = tarea;
            fila->piSello = sello;
        }
        if (!mismasFechas || !textosVigentes)
            Poner_Textos(*fila, tarea, rPreparadas, i, piLenguaje());
    }
    qDeleteAll(anteriores);
    if (porTurnos) {
        // The order the reading thread found holds unless a next run was worked out again here.
        const bool ordenPreparado = rPreparadas && rPreparadas->piColumna == piColumnClicked &&
                                    rPreparadas->pbAscendente == pbAscending &&
                                    Sigue_En_Orden(paTipoTarea, rPreparadas->paOrden, piColumnClicked, pbAscending);
        Llenar_Por_Turnos(ordenPreparado ? rPreparadas->paOrden
                                         : Orden_Lista(paTipoTarea, piColumnClicked, pbAscending),
                          rPreparadas);
    } else {
        Ubicar_Filas(movidas, nuevas);
    }
    pbLlenandoLista = false;

    if (!rsArchivoAgregadoEditado.isEmpty()) {
        for (int i = 0; i < ListView->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = ListView->topLevelItem(i);
            if (Fila(item)->pTarea.tsFile.compare(rsArchivoAgregadoEditado, Qt::CaseInsensitive) != 0)
                continue;
            ListView->setCurrentItem(item);
            ListView->scrollToItem(item, QAbstractItemView::EnsureVisible);
            if (isVisible())
                ListView->setFocus();
            break;
        }
    }
    Dibujar_Flechas_Columnas(piColumnClicked);
    ListViewSelectItem();
    Mostrar_Lista_Vacia();
    Poner_Hint_Bandeja();
}

// The rows go in already in order: the list is sorted without a sort.
void TfrmMain::Llenar_Por_Turnos(QList<qsizetype> raOrden, const TFilasPreparadas* rPreparadas) {
    pLlenado = {.paTabla = paTipoTarea,
                .paSellos = paSellos,
                .pPreparadas = rPreparadas ? *rPreparadas : TFilasPreparadas(),
                .pbConPreparadas = rPreparadas != nullptr,
                .paOrden = std::move(raOrden),
                .piSiguiente = 0,
                .piLenguaje = piLenguaje()};
    pbListaOrdenada = true;
    Poner_Filas_Pendientes(piFilasPorTurno);
}

// The next riCuantas rows of a fill in pieces go in at the end of the list; the next piece waits
// for the next turn of the event loop.
void TfrmMain::Poner_Filas_Pendientes(qsizetype riCuantas) {
    TLlenadoPendiente& llenado = pLlenado;
    const qsizetype hasta = std::min(llenado.paOrden.size(), llenado.piSiguiente + riCuantas);
    const bool conSellos = llenado.paSellos.size() == llenado.paTabla.size();
    QList<QTreeWidgetItem*> filas;
    filas.reserve(hasta - llenado.piSiguiente);
    for (; llenado.piSiguiente < hasta; ++llenado.piSiguiente) {
        const qsizetype i = llenado.paOrden.at(llenado.piSiguiente);
        const TTipoTarea& tarea = llenado.paTabla.at(i);
        auto* fila = new TFilaTarea(tarea, conSellos ? llenado.paSellos.at(i) : 0);
        Poner_Textos(*fila, tarea, llenado.pbConPreparadas ? &llenado.pPreparadas : nullptr, i, llenado.piLenguaje);
        filas.append(fila);
    }
    ListView->addTopLevelItems(filas);
    if (llenado.piSiguiente < llenado.paOrden.size()) {
        TimerLlenado.start();
        return;
    }
    TimerLlenado.stop();
    pLlenado = {};
}

void TfrmMain::Terminar_Llenado() {
    if (!pLlenado.paOrden.isEmpty())
        Poner_Filas_Pendientes(pLlenado.paOrden.size());
}

void TfrmMain::Mostrar_Lista_Vacia() {
    // Before the first read is shown the list is empty because the folder is still being read (a
    // slow disk, a loaded machine): saying there are no reminders would be false. A read that
    // failed ends that too; the problem box says why.
    LabelListaVacia->setText(
        piLecturaMostrada > 0
            ? Texto(piLenguaje(), "There are no reminders yet.\nClick Add or press Ctrl+N to add one.",
                    "Todavía no hay recordatorios.\nHaz clic en Agregar o presiona Ctrl+N para agregar uno.")
            : Texto(piLenguaje(), "Reading your reminders…", "Leyendo tus recordatorios…"));
    LabelListaVacia->setVisible(ListView->topLevelItemCount() == 0);
}

// The earliest next run of the table (a reminder that waits for the computer's start has no
// time); ties go by name, as the list sorts them.
void TfrmMain::Poner_Hint_Bandeja() {
    if (pbCerrando)
        return;
    const TTipoTarea* proxima = nullptr;
    for (const TTipoTarea& tarea : std::as_const(paTipoTarea))
        if (tarea.tdNextRunTime > 0 && (!proxima || Comparar_Tareas(tarea, *proxima, 1) < 0))
            proxima = &tarea;
    if (!proxima) {
        TrayIcon->setToolTip(windowTitle());
        return;
    }
    const int lenguaje = piLenguaje();
    TrayIcon->setToolTip(Texto(lenguaje, "Next: ", "Siguiente: ") + Nombre_En_Una_Linea(proxima->tsTaskName) +
                         QStringLiteral(", ") +
                         Convertir_FechaHora_a_Cadena(proxima->tdNextRunTime, Textos_Lista(lenguaje).psFechaSeparador,
                                                      true, true, false, false, true, lenguaje));
}

// Rows leave the order only where their texts changed: those few are put back in their places,
// and the rest stay. Many changes (a new day, the first fill) sort the whole list once.
void TfrmMain::Ubicar_Filas(const QList<QTreeWidgetItem*>& raMovidas, const QList<QTreeWidgetItem*>& raNuevas) {
    if (raMovidas.size() + raNuevas.size() > MaximoFilasUbicadasUnaAUna || !pbListaOrdenada) {
        ListView->addTopLevelItems(raNuevas);
        Ordenar_Lista();
        return;
    }
    // The rows that moved leave first: the rest are in order, and each goes back after the rows
    // it ties with, where a sort that keeps equal rows in order puts rows added at the end.
    for (QTreeWidgetItem* fila : raMovidas)
        ListView->takeTopLevelItem(ListView->indexOfTopLevelItem(fila));
    const auto Antes = [this](const QTreeWidgetItem* rFila, const QTreeWidgetItem* rOtra) {
        const int orden = Comparar_Tareas(Fila(rFila)->pTarea, Fila(rOtra)->pTarea, piColumnClicked);
        return pbAscending ? orden < 0 : orden > 0;
    };
    for (const QList<QTreeWidgetItem*>* filas : {&raMovidas, &raNuevas})
        for (QTreeWidgetItem* fila : *filas) {
            int desde = 0;
            int hasta = ListView->topLevelItemCount();
            while (desde < hasta) {
                const int medio = desde + (hasta - desde) / 2;
                if (Antes(fila, ListView->topLevelItem(medio)))
                    hasta = medio;
                else
                    desde = medio + 1;
            }
            ListView->insertTopLevelItem(desde, fila);
        }
}

void TfrmMain::Ordenar_Lista() {
    TCursorEspera espera;
    ListView->sortItems(piColumnClicked, pbAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    pbListaOrdenada = true;
}

void TfrmMain::ListViewColumnClick(int riColumna) {
    Terminar_Llenado();
    if (riColumna == piColumnClicked) {
        pbAscending = !pbAscending;
    } else {
        piColumnClicked = riColumna;
        pbAscending = true;
    }
    Ordenar_Lista();
    Dibujar_Flechas_Columnas(riColumna);
}

// The arrow shows the sort column and direction; an empty list shows none.
void TfrmMain::Dibujar_Flechas_Columnas(int riColumna) {
    QHeaderView* cabecera = ListView->header();
    cabecera->setSortIndicator(riColumna, pbAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    cabecera->setSortIndicatorShown(ListView->topLevelItemCount() > 0);
}

// Edit and Delete act on exactly one selected row.
void TfrmMain::ListViewMouseDown() {
    const bool uno = ListView->selectedItems().size() == 1;
    for (QToolButton* boton : {SpeedButtonEditar, SpeedButtonBorrar})
        boton->setEnabled(uno);
    for (QAction* accion : {mEditarTarea, mEditarTareaPopup, mBorrarTarea, mBorrarTareaPopup})
        accion->setEnabled(uno);
}

void TfrmMain::ListViewSelectItem() {
    if (pbLlenandoLista)
        return;
    ListViewMouseDown();
    const TTipoTarea* tarea = Tarea_Seleccionada();
    if (!tarea) {
        MemoSummary->clear();
        return;
    }
    QString texto = Describir_Tarea(*tarea, piLenguaje());
    MemoSummary->setPlainText(texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

const TTipoTarea* TfrmMain::Tarea_Seleccionada() const {
    const QList<QTreeWidgetItem*> seleccion = ListView->selectedItems();
    if (seleccion.size() != 1)
        return nullptr;
    const TFilaTarea* fila = Fila(seleccion.first());
    return fila ? &fila->pTarea : nullptr;
}

QString TfrmMain::Archivo_Seleccionado() const {
    const TTipoTarea* tarea = Tarea_Seleccionada();
    return tarea ? tarea->tsFile : QString();
}

// Edit and Delete share the checks; rbBorrar tells which command was given.
void TfrmMain::SpeedButtonEditarClick(bool rbBorrar) {
    Terminar_Llenado();
    const bool es = piLenguaje() == 1;
    if (ListView->topLevelItemCount() == 0) {
        MessageBoxBeep(this,
                       es ? QStringLiteral("La lista de recordatorios está vacía. Por favor agrega un recordatorio")
                          : QStringLiteral("The reminder list is empty. Please add a reminder"),
                       QStringLiteral("Error"), 0);
        return;
    }
    const TTipoTarea* tarea = Tarea_Seleccionada();
    if (!tarea) {
        MessageBoxBeep(this,
                       es ? QStringLiteral("Por favor selecciona un recordatorio")
                          : QStringLiteral("Please select a reminder"),
                       QStringLiteral("Error"), 0);
        return;
    }
    if (rbBorrar)
        Borrar_Tarea(*tarea); // a copy: the list may be rebuilt while the question is open
    else
        Abrir_Editor(ListView->indexOfTopLevelItem(ListView->selectedItems().first()), *tarea);
}

void TfrmMain::Editar_Fila_Seleccionada() {
    if (ListView->selectedItems().size() == 1)
        SpeedButtonEditarClick(false);
}

void TfrmMain::Borrar_Tarea(const TTipoTarea& rTarea) {
    const TTipoTarea tarea = rTarea;
    const bool es = piLenguaje() == 1;
    try {
        const QString pregunta = (es ? QStringLiteral("¿Estás seguro que quieres borrar el recordatorio: ")
                                     : QStringLiteral("Are you sure you want to delete the reminder: ")) +
                                 tarea.tsTaskName + QLatin1Char('?');
        if (MessageBoxBeep(this, pregunta, QStringLiteral("Confirm"), 1) != 1)
            return;
        bool quedo = false;
        {
            // Taken like every writer takes it: a write-back that read the file before the delete
            // renames it back into place before the delete, never after it.
            const TBloqueoCarpetaTareas bloqueo(tarea.tsFile);
            // A link of that name goes as a link; what it points to stays.
            QFile::remove(tarea.tsFile);
            const QFileInfo despues(tarea.tsFile);
            quedo = despues.exists() || despues.isSymLink();
        }
        if (quedo) {
            MessageBoxBeep(this,
                           (es ? QStringLiteral("No se pudo borrar el archivo: ")
                               : QStringLiteral("Unable to delete the file: ")) +
                               tarea.tsFile,
                           QStringLiteral("Error"), 0);
            return;
        }
        Cargar_Tareas_De_Archivos(tarea.tsFile, 1);
    } catch (const std::exception& e) {
        MessageBoxBeep(this, QStringLiteral("Error 215. ") + QString::fromUtf8(e.what()), QStringLiteral("Error"), 0);
    }
}

} // namespace Organizer

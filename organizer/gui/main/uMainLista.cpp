// The reminder list: showing what the controller read, the order and its arrows, the search, the
// selection with the commands and the summary that follow it, and deleting a reminder.
#include "organizer/gui/main/uMain.h"

#include "common/ArchivoTarea.h"
#include "common/BloqueoCarpetaTareas.h"
#include "common/TextoFecha.h"
#include "organizer/engine/uDescribirTarea.h"
#include "organizer/engine/uListaTextos.h"
#include "organizer/engine/uThreadAlerta.h"
#include "organizer/gui/base/uTextos.h"
#include "organizer/gui/main/uModeloTareas.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSystemTrayIcon>
#include <QToolButton>
#include <QTreeView>
#include <utility>

namespace Organizer {

namespace {

const QChar CR(0x000D);

// The hourglass while the list sorts, put back however the sort ends.
class TCursorEspera {
public:
    TCursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TCursorEspera() { QApplication::restoreOverrideCursor(); }
    TCursorEspera(const TCursorEspera&) = delete;
    TCursorEspera& operator=(const TCursorEspera&) = delete;
};

} // namespace

bool TfrmMain::Carga_Pendiente() const {
    return TimerInicio.isActive() || pLista->Pendiente();
}

// The user's own changes (a save, a delete) are shown before the next command: this read runs on
// the window's thread. It is still the shared one, so the thread asked to read takes it too.
void TfrmMain::Cargar_Tareas_De_Archivos(const QString& rsArchivoAgregadoEditado, int rbThreadCambiarLeerArchivos) {
    if (pbCerrando)
        return;
    if (const std::shared_ptr<const TListaLeida> lista = pLista->Leer_Ahora(rbThreadCambiarLeerArchivos == 1))
        Aplicar_Lista(*lista, rsArchivoAgregadoEditado);
}

void TfrmMain::Pedir_Recarga(int rbThreadCambiarLeerArchivos) {
    pLista->Pedir_Recarga(rbThreadCambiarLeerArchivos == 1);
}

// The row selected when the read is shown stays selected: a click while it ran counts.
void TfrmMain::Lista_Leida(const std::shared_ptr<const TListaLeida>& rLista) {
    if (pbCerrando)
        return;
    if (rLista)
        Aplicar_Lista(*rLista, Archivo_Seleccionado());
    if (std::exchange(pbInicioPendiente, false))
        Terminar_Inicio();
}

void TfrmMain::Aplicar_Lista(const TListaLeida& rLista, const QString& rsArchivoAgregadoEditado) {
    pbLecturaMostrada = true;
    const TLecturaTareas& lectura = *rLista.pLectura;
    const QString carpeta = pCarpetas.psAppDataSystemLocal;
    if (!lectura.psFalla.isEmpty()) {
        // Nothing of one file ends a read; this is the machine (no memory left). The list keeps
        // what it showed; the next reload (every write asks for one) tries again.
        Reportar_Problema(QStringLiteral("Error 207 - ") + lectura.psFalla, true);
        Mostrar_Lista_Vacia();
        return;
    }
    if (!lectura.pbLeida) {
        // Reported once while the folder stays out of reach. The list (and the wake-up time
        // computed from it) stays as it was.
        const QString problema = (piLenguaje() == 1 ? QStringLiteral("No hay acceso al directorio: ")
                                                    : QStringLiteral("There is no access to directory: ")) +
                                 carpeta;
        if (problema != psProblemaCarpeta)
            Reportar_Problema(problema, true);
        psProblemaCarpeta = problema;
        Mostrar_Lista_Vacia();
        return;
    }
    psProblemaCarpeta.clear();
    Reportar_Invalidos(lectura.paInvalidos);
    Llenar_Lista_Tareas(rLista.pFilas, rsArchivoAgregadoEditado);
}

// A rejected file's problem is logged, and shown in the box, once: again only when the file
// changes (size and modification time) or its problem does. A file that loads again, or goes, is
// forgotten, so a new problem with it is reported again. A log of a hundred lines would otherwise
// hold nothing but the same files after a few reloads.
void TfrmMain::Reportar_Invalidos(const QList<TArchivoInvalido>& raInvalidos) {
    QHash<QString, TProblemaMostrado> mostrados;
    mostrados.reserve(raInvalidos.size());
    for (const TArchivoInvalido& invalido : raInvalidos) {
        const TProblemaMostrado problema{invalido.pFirma.piTamano, invalido.pFirma.piModificadoNs, invalido.piCodigo,
                                         invalido.psError};
        const auto anterior = paProblemasMostrados.constFind(invalido.psArchivo);
        mostrados.insert(invalido.psArchivo, problema);
        if (anterior != paProblemasMostrados.cend() && *anterior == problema)
            continue;
        // A file that cannot be read as a task (a FIFO, no permission) is named with its reason.
        const QString texto =
            !invalido.psError.isEmpty()
                ? QStringLiteral("Error 207 - ") + invalido.psError
                : QStringLiteral("Error 205-") + QString::number(invalido.piCodigo) + CR +
                      (piLenguaje() == 1 ? QStringLiteral("Formato inválido: ") : QStringLiteral("Invalid format: ")) +
                      invalido.psArchivo;
        Reportar_Problema(texto, true);
    }
    paProblemasMostrados = std::move(mostrados);
}

// The model keeps the rows of reminders that are still there and changes only those that changed:
// after a firing one reminder of thousands has moved, and the window must keep answering.
void TfrmMain::Llenar_Lista_Tareas(std::shared_ptr<const TFilasLista> rFilas, const QString& rsArchivoAgregadoEditado) {
    pbLlenandoLista = true;
    ListView->setCurrentIndex({});
    ListView->clearSelection();
    pModelo->Fijar_Filas(std::move(rFilas));
    pbLlenandoLista = false;

    if (!rsArchivoAgregadoEditado.isEmpty()) {
        const QModelIndex fila =
            pFiltro->mapFromSource(pModelo->index(pModelo->Fila_De_Archivo(rsArchivoAgregadoEditado), 0));
        if (fila.isValid()) {
            ListView->setCurrentIndex(fila);
            ListView->scrollTo(fila, QAbstractItemView::EnsureVisible);
            if (isVisible())
                ListView->setFocus();
        }
    }
    Dibujar_Flechas_Columnas(piColumnClicked);
    ListViewSelectItem();
    Mostrar_Lista_Vacia();
    Poner_Cuenta();
    Poner_Hint_Bandeja();
}

QList<double> TfrmMain::Proximas_Ejecuciones() const {
    QList<double> proximas;
    const QList<TFilaListaPtr>& filas = pLista->Filas()->paFilas;
    proximas.reserve(filas.size());
    for (const TFilaListaPtr& fila : filas)
        proximas << fila->pTarea.tdNextRunTime;
    return proximas;
}

// Every key typed narrows or widens what the list shows at once: the rows carry their texts
// folded for the search already, and only the rows the change hides or shows move.
void TfrmMain::EditBuscarChange() {
    const QString seleccionado = Archivo_Seleccionado();
    pFiltro->Fijar_Busqueda(EditBuscar->text());
    // A row the search hid is no longer selected, nor is the row the view moves to in its place:
    // Edit and Delete act only on a row the user chose and sees.
    if (Archivo_Seleccionado() != seleccionado)
        ListView->selectionModel()->clear();
    Dibujar_Flechas_Columnas(piColumnClicked);
    ListViewSelectItem();
    Mostrar_Lista_Vacia();
    Poner_Cuenta();
}

void TfrmMain::Poner_Cuenta() {
    LabelCuenta->setText(Texto_Cuenta(pFiltro->rowCount(), pModelo->rowCount(), pFiltro->Buscando(), piLenguaje()));
}

void TfrmMain::Mostrar_Lista_Vacia() {
    // Before the first read is shown the list is empty because the folder is still being read (a
    // slow disk, a loaded machine): saying there are no reminders would be false. A read that
    // failed ends that too; the problem box says why.
    if (pModelo->rowCount() > 0)
        LabelListaVacia->setText(Texto_Sin_Coincidencias(EditBuscar->text().trimmed(), piLenguaje()));
    else
        LabelListaVacia->setText(
            pbLecturaMostrada
                ? Texto(piLenguaje(), "There are no reminders yet.\nClick Add or press Ctrl+N to add one.",
                        "Todavía no hay recordatorios.\nHaz clic en Agregar o presiona Ctrl+N para agregar uno.")
                : Texto(piLenguaje(), "Reading your reminders…", "Leyendo tus recordatorios…"));
    LabelListaVacia->setVisible(pFiltro->rowCount() == 0);
}

// The earliest next run of the list (a reminder that waits for the computer's start has no
// time); ties go by name, as the list sorts them.
void TfrmMain::Poner_Hint_Bandeja() {
    if (pbCerrando)
        return;
    const TTipoTarea* proxima = nullptr;
    for (const TFilaListaPtr& fila : pLista->Filas()->paFilas) {
        const TTipoTarea& tarea = fila->pTarea;
        if (tarea.tdNextRunTime > 0 && (!proxima || Comparar_Tareas(tarea, *proxima, 1) < 0))
            proxima = &tarea;
    }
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

void TfrmMain::ListViewColumnClick(int riColumna) {
    if (riColumna == piColumnClicked) {
        pbAscending = !pbAscending;
    } else {
        piColumnClicked = riColumna;
        pbAscending = true;
    }
    {
        TCursorEspera espera;
        pLista->Fijar_Orden(piColumnClicked, pbAscending);
        pModelo->Fijar_Filas(pLista->Filas());
    }
    Dibujar_Flechas_Columnas(riColumna);
}

// The arrow shows the sort column and direction; an empty list shows none.
void TfrmMain::Dibujar_Flechas_Columnas(int riColumna) {
    QHeaderView* cabecera = ListView->header();
    cabecera->setSortIndicator(riColumna, pbAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    cabecera->setSortIndicatorShown(pFiltro->rowCount() > 0);
}

// Edit and Delete act on exactly one selected row.
void TfrmMain::ListViewMouseDown() {
    const bool uno = Tarea_Seleccionada() != nullptr;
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
    const QModelIndexList seleccion = ListView->selectionModel()->selectedRows();
    if (seleccion.size() != 1)
        return nullptr;
    const QModelIndex fila = pFiltro->mapToSource(seleccion.first());
    return fila.isValid() ? &pModelo->Fila(fila.row()).pTarea : nullptr;
}

QString TfrmMain::Archivo_Seleccionado() const {
    const TTipoTarea* tarea = Tarea_Seleccionada();
    return tarea ? tarea->tsFile : QString();
}

// Edit and Delete share the checks; rbBorrar tells which command was given.
void TfrmMain::SpeedButtonEditarClick(bool rbBorrar) {
    const bool es = piLenguaje() == 1;
    if (pModelo->rowCount() == 0) {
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
        Abrir_Editor(ListView->selectionModel()->selectedRows().first().row(), *tarea);
}

void TfrmMain::Editar_Fila_Seleccionada() {
    if (Tarea_Seleccionada())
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

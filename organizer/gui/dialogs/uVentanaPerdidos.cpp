#include "organizer/gui/dialogs/uVentanaPerdidos.h"

#include "common/ArchivoTarea.h"
#include "common/BloqueoCarpetaTareas.h"
#include "common/CargarTareas.h"
#include "organizer/engine/uDescribirTarea.h"
#include "organizer/engine/uListaTextos.h"
#include "organizer/gui/base/uControles.h"
#include "organizer/gui/base/uMensajes.h"
#include "organizer/gui/base/uTextos.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace Organizer {

namespace {

const QChar CR(0x000D);

enum TColumna { ColumnaNombre, ColumnaVencimiento, ColumnaProgramacion, Columnas };

// The summary box's lines, joined as sentences so that a row keeps one line.
QString Programacion_En_Una_Linea(const TTipoTarea& rTarea, int riLenguaje) {
    QStringList lineas = Describir_Tarea(rTarea, riLenguaje).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (QString& linea : lineas) {
        linea = linea.trimmed();
        if (linea.endsWith(QLatin1Char('.')))
            linea.chop(1);
    }
    lineas.removeAll(QString());
    return Nombre_En_Una_Linea(lineas.join(QStringLiteral(". ")));
}

} // namespace

TfrmRecordatoriosPerdidos::TfrmRecordatoriosPerdidos(std::function<TAjustesChimora()> rAjustesChimora, int riLenguaje,
                                                     QWidget* rParent)
    : QDialog(rParent), pAjustesChimora(std::move(rAjustesChimora)), piLenguaje(riLenguaje == 1 ? 1 : 0) {
    setObjectName(QStringLiteral("frmRecordatoriosPerdidos"));
    setModal(false);
    // It comes up by itself while the user works elsewhere: it must not take the keyboard.
    setAttribute(Qt::WA_ShowWithoutActivating);
    Crear_Controles();
    Aplicar_Lenguaje(piLenguaje);
}

TfrmRecordatoriosPerdidos::~TfrmRecordatoriosPerdidos() = default;

void TfrmRecordatoriosPerdidos::Crear_Controles() {
    ListViewPerdidos = Nuevo_Control<QTreeWidget>(this, "ListViewPerdidos");
    ListViewPerdidos->setColumnCount(Columnas);
    ListViewPerdidos->setRootIsDecorated(false);
    ListViewPerdidos->setItemsExpandable(false);
    ListViewPerdidos->setUniformRowHeights(true);
    ListViewPerdidos->setAllColumnsShowFocus(true);
    ListViewPerdidos->setSelectionMode(QAbstractItemView::SingleSelection);
    ListViewPerdidos->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListViewPerdidos->setWordWrap(false);
    ListViewPerdidos->header()->setStretchLastSection(true);
    ListViewPerdidos->header()->setSectionsMovable(false);

    BitBtnAbrir = Nuevo_Control<QPushButton>(this, "BitBtnAbrir");
    BitBtnDescartar = Nuevo_Control<QPushButton>(this, "BitBtnDescartar");
    BitBtnDescartarTodos = Nuevo_Control<QPushButton>(this, "BitBtnDescartarTodos");
    // Enter in the list must not dismiss anything by itself.
    for (QPushButton* boton : {BitBtnAbrir, BitBtnDescartar, BitBtnDescartarTodos}) {
        boton->setAutoDefault(false);
        boton->setDefault(false);
    }

    auto* botones = new QHBoxLayout;
    botones->addWidget(BitBtnAbrir);
    botones->addWidget(BitBtnDescartar);
    botones->addStretch();
    botones->addWidget(BitBtnDescartarTodos);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(ListViewPerdidos);
    principal->addLayout(botones);

    connect(ListViewPerdidos, &QTreeWidget::itemSelectionChanged, this, &TfrmRecordatoriosPerdidos::ListViewSelectItem);
    connect(ListViewPerdidos, &QTreeWidget::itemDoubleClicked, this, &TfrmRecordatoriosPerdidos::BitBtnAbrirClick);
    connect(BitBtnAbrir, &QPushButton::clicked, this, &TfrmRecordatoriosPerdidos::BitBtnAbrirClick);
    connect(BitBtnDescartar, &QPushButton::clicked, this, &TfrmRecordatoriosPerdidos::BitBtnDescartarClick);
    connect(BitBtnDescartarTodos, &QPushButton::clicked, this, &TfrmRecordatoriosPerdidos::BitBtnDescartarTodosClick);
    resize(720, 280);
    ListViewSelectItem();
}

void TfrmRecordatoriosPerdidos::Aplicar_Lenguaje(int riLenguaje) {
    if (riLenguaje != 0 && riLenguaje != 1)
        return;
    piLenguaje = riLenguaje;
    setWindowTitle(Texto(piLenguaje, "Missed Reminders", "Recordatorios perdidos"));
    ListViewPerdidos->setHeaderLabels({Textos_Lista(piLenguaje).psColumnaNombre,
                                       Texto(piLenguaje, "Due", "Vencimiento"),
                                       Texto(piLenguaje, "Schedule", "Programación")});
    BitBtnAbrir->setText(Texto(piLenguaje, "Open", "Abrir"));
    BitBtnDescartar->setText(Texto(piLenguaje, "Dismiss", "Descartar"));
    BitBtnDescartarTodos->setText(Texto(piLenguaje, "Dismiss All", "Descartar todos"));
    for (int fila = 0; fila < paPerdidos.size(); ++fila)
        Llenar_Fila(fila);
    Ajustar_Columnas();
    // The buttons take the width of their new texts at once, not at the next layout pass.
    layout()->activate();
}

void TfrmRecordatoriosPerdidos::Agregar(const TListaPerdidos& raPerdidos) {
    for (const TRecordatorioPerdido& perdido : raPerdidos) {
        int fila = 0;
        while (fila < paPerdidos.size() && paPerdidos[fila].pTarea.tsFile != perdido.pTarea.tsFile)
            ++fila;
        if (fila == paPerdidos.size()) {
            paPerdidos.append(perdido);
            new QTreeWidgetItem(ListViewPerdidos);
        } else {
            // A later report knows the later occurrence; an unconfirmed alert stays unconfirmed
            // until the user answers it here.
            const bool sinConfirmar = paPerdidos[fila].pbSinConfirmar || perdido.pbSinConfirmar;
            paPerdidos[fila] = perdido;
            paPerdidos[fila].pbSinConfirmar = sinConfirmar;
        }
        Llenar_Fila(fila);
    }
    Ajustar_Columnas();
    if (ListViewPerdidos->selectedItems().isEmpty() && ListViewPerdidos->topLevelItemCount() > 0)
        ListViewPerdidos->setCurrentItem(ListViewPerdidos->topLevelItem(0));
}

void TfrmRecordatoriosPerdidos::Llenar_Fila(int riFila) {
    QTreeWidgetItem* fila = ListViewPerdidos->topLevelItem(riFila);
    const TRecordatorioPerdido& perdido = paPerdidos[riFila];
    fila->setText(ColumnaNombre, Nombre_En_Una_Linea(perdido.pTarea.tsTaskName));
    fila->setText(ColumnaVencimiento, Texto_Fecha_Lista(perdido.pdVencimiento, piLenguaje));
    fila->setText(ColumnaProgramacion, Programacion_En_Una_Linea(perdido.pTarea, piLenguaje));
    fila->setToolTip(ColumnaProgramacion, fila->text(ColumnaProgramacion));
}

// Name and due time are shown whole; the schedule takes the rest.
void TfrmRecordatoriosPerdidos::Ajustar_Columnas() {
    for (int columna = 0; columna < Columnas - 1; ++columna)
        ListViewPerdidos->resizeColumnToContents(columna);
}

void TfrmRecordatoriosPerdidos::Mostrar() {
    if (isVisible()) {
        // In front again, still without the keyboard.
        raise();
        return;
    }
    show();
}

int TfrmRecordatoriosPerdidos::Fila_Seleccionada() const {
    const QList<QTreeWidgetItem*> seleccion = ListViewPerdidos->selectedItems();
    return seleccion.isEmpty() ? -1 : ListViewPerdidos->indexOfTopLevelItem(seleccion.first());
}

void TfrmRecordatoriosPerdidos::ListViewSelectItem() {
    const bool hay = Fila_Seleccionada() >= 0;
    BitBtnAbrir->setEnabled(hay);
    BitBtnDescartar->setEnabled(hay);
}

void TfrmRecordatoriosPerdidos::Quitar_Fila(int riFila) {
    paPerdidos.removeAt(riFila);
    delete ListViewPerdidos->takeTopLevelItem(riFila);
    const int quedan = ListViewPerdidos->topLevelItemCount();
    if (quedan == 0) {
        // Nothing is left to answer; the window goes without dismissing anything more.
        accept();
        return;
    }
    ListViewPerdidos->setCurrentItem(ListViewPerdidos->topLevelItem(std::min(riFila, quedan - 1)));
}

void TfrmRecordatoriosPerdidos::BitBtnAbrirClick() {
    const int fila = Fila_Seleccionada();
    if (fila < 0)
        return;
    const TTipoTarea& tarea = paPerdidos[fila].pTarea;
    TChimoraIniciado inicio;
    try {
        inicio = Iniciar_Chimora(tarea, pAjustesChimora());
    } catch (const std::exception& e) {
        inicio = {TChimoraIniciado::TFalla::NoInicio, QString::fromUtf8(e.what())};
    }
    if (!inicio.Iniciado()) {
        const QString codigo =
            inicio.pFalla == TChimoraIniciado::TFalla::Falta ? QStringLiteral("800") : QStringLiteral("801");
        MessageBoxBeep(this,
                       Texto(piLenguaje, "Unable to open the alert window of the reminder: ",
                             "No se pudo abrir la ventana de alerta del recordatorio: ") +
                           Nombre_En_Una_Linea(tarea.tsTaskName) + CR + QStringLiteral("Error ") + codigo +
                           QStringLiteral(" - ") + inicio.psError,
                       QStringLiteral("Error"), 0, piLenguaje);
        return;
    }
    // The alert window answers for it from now on, auto-delete included.
    Quitar_Fila(fila);
}

bool TfrmRecordatoriosPerdidos::Descartar(const TRecordatorioPerdido& rPerdido, bool& fbBorrado) {
    if (!rPerdido.pbSinConfirmar)
        return true;
    const QString& archivo = rPerdido.pTarea.tsFile;
    QString error;
    try {
        const TBloqueoCarpetaTareas bloqueo(archivo, EsperaBloqueo);
        // Deleted only while the file still holds that unanswered alert: a reminder edited or
        // snoozed meanwhile is the user's again, and what cannot be read is not ours to delete.
        TTipoTarea actual;
        if (Leer_Tarea(archivo, actual) != 0 || !Alerta_Sin_Confirmar(actual))
            return true;
        QFile tarea(archivo);
        if (tarea.remove()) {
            fbBorrado = true;
            return true;
        }
        error = tarea.errorString();
    } catch (const EArchivoTareaNoEncontrado&) {
        return true; // gone already, or not a file at all
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    MessageBoxBeep(this,
                   Texto(piLenguaje, "Unable to delete the file: ", "No se pudo borrar el archivo: ") + archivo + CR +
                       QStringLiteral("Error 802 - ") + error,
                   QStringLiteral("Error"), 0, piLenguaje);
    return false;
}

void TfrmRecordatoriosPerdidos::BitBtnDescartarClick() {
    const int fila = Fila_Seleccionada();
    if (fila < 0)
        return;
    bool borrado = false;
    // A file that could not be deleted keeps its row, so the user can try again.
    const bool quitar = Descartar(paPerdidos[fila], borrado);
    if (borrado)
        Q_EMIT Tareas_Borradas();
    if (quitar)
        Quitar_Fila(fila);
}

// Every row goes; a file that could not be deleted was reported and stays, and its reminder is
// listed again at the next start.
void TfrmRecordatoriosPerdidos::Descartar_Todos() {
    const TListaPerdidos perdidos = paPerdidos;
    paPerdidos.clear();
    ListViewPerdidos->clear();
    bool borrado = false;
    for (const TRecordatorioPerdido& perdido : perdidos)
        Descartar(perdido, borrado);
    if (borrado)
        Q_EMIT Tareas_Borradas();
}

void TfrmRecordatoriosPerdidos::BitBtnDescartarTodosClick() {
    Descartar_Todos();
    accept();
}

void TfrmRecordatoriosPerdidos::reject() {
    Descartar_Todos();
    QDialog::reject();
}

} // namespace Organizer

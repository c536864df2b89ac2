#pragma once
#include "organizer/engine/uIniciarChimora.h"
#include "organizer/engine/uRecordatoriosPerdidos.h"

#include <QDialog>
#include <chrono>
#include <functional>

class QPushButton;
class QTreeWidget;

namespace Organizer {

// The reminders that came due while nobody could see them, one row each (name, when it was due,
// schedule), until the user opens or dismisses them. Non-modal; it plays no sound. Dismissing an
// auto-delete reminder whose alert window ended without the user deletes its file, as Close in
// that window would have; any other dismissed reminder stays as it is.
class TfrmRecordatoriosPerdidos : public QDialog {
    Q_OBJECT
public:
    // rAjustesChimora gives the settings of the moment an alert window is opened.
    TfrmRecordatoriosPerdidos(std::function<TAjustesChimora()> rAjustesChimora, int riLenguaje,
                              QWidget* rParent = nullptr);
    ~TfrmRecordatoriosPerdidos() override;

    // Adds a row for each reminder; one already listed (same file) gets the new record instead.
    void Agregar(const TListaPerdidos& raPerdidos);
    // Puts the window on the screen, or in front when it is there, without taking the focus.
    void Mostrar();
    // Every text in riLenguaje (0 English, 1 Spanish); any other changes nothing.
    void Aplicar_Lenguaje(int riLenguaje);

    // How long a dismiss waits for another writer's folder lock before it reports it: the user
    // waits in front of the window, and the reminder is listed again later when its file stays.
    static constexpr std::chrono::milliseconds EsperaBloqueo{3000};

Q_SIGNALS:
    // A dismissed reminder's file was deleted: the list of reminders must be read again.
    void Tareas_Borradas();

protected:
    // Closing the window (its close button, Esc) dismisses every row.
    void reject() override;

private Q_SLOTS:
    void BitBtnAbrirClick();
    void BitBtnDescartarClick();
    void BitBtnDescartarTodosClick();
    void ListViewSelectItem();

private:
    void Crear_Controles();
    void Llenar_Fila(int riFila);
    void Ajustar_Columnas();
    int Fila_Seleccionada() const;
    void Quitar_Fila(int riFila);
    // Dismisses one reminder: true when its row may go (an error was shown otherwise).
    bool Descartar(const TRecordatorioPerdido& rPerdido, bool& fbBorrado);
    void Descartar_Todos();

    std::function<TAjustesChimora()> pAjustesChimora;
    int piLenguaje = 0;
    TListaPerdidos paPerdidos; // in the order of the rows

    QTreeWidget* ListViewPerdidos = nullptr;
    QPushButton* BitBtnAbrir = nullptr;
    QPushButton* BitBtnDescartar = nullptr;
    QPushButton* BitBtnDescartarTodos = nullptr;
};

} // namespace Organizer

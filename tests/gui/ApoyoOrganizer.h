#pragma once
#include "BusPrivado.h"
#include "common/TipoTarea.h"
#include "organizer/gui/base/uMensajes.h"
#include "organizer/gui/main/uMain.h"
#include "platform/MensajesSistema.h"

#include <QModelIndex>
#include <QSemaphore>
#include <QStringList>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace Organizer {
class TControladorLista;
class TThreadAlerta;
} // namespace Organizer

// A step of the program held on purpose, as a slow disk holds a read: Punto() is the function to
// give a seam; it marks the hold and waits (20 s at the most) until Soltar.
class TRetencion {
public:
    std::function<void()> Punto() {
        return [this] {
            pbRetenida = true;
            pSeguir.tryAcquire(1, 20000);
        };
    }
    // True once a step is held; false after 10 s without one.
    bool Esperar() const;
    // Lets riVeces held steps go on (the window's and the thread's, when both got there).
    void Soltar(int riVeces = 2) { pSeguir.release(riVeces); }

private:
    std::atomic<bool> pbRetenida{false};
    QSemaphore pSeguir;
};

// Organizer's main window on a task folder of the test's own (temporary XDG folders), with a
// private bus, a fixed clock (1 March 2011, 10:00, UTC) and every message box recorded and
// answered with piRespuesta.
class OrganizerPrueba : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a reminder into the task folder with the program's own writer; returns its path.
    QString Tarea(const QString& rsArchivo, const TTipoTarea& rTarea);
    static TTipoTarea Una_Vez(const QString& rsNombre, double rdFecha, double rdUltima = 0);

    // Creates the window as the program does, shows it, and waits for its deferred start-up (the
    // list filled); the boxes of the start-up are dropped.
    void Abrir(const QStringList& raArgumentos = {});
    // Creates and shows the window with its reads held by rRetencion (a slow disk); true once the
    // start-up read is held. The test lets it go and clears the seam before it ends.
    bool Abrir_Con_Lectura_Retenida(TRetencion& rRetencion);

    template <class T> T* Control(const char* rsNombre) const {
        T* control = pVentana->findChild<T*>(QLatin1String(rsNombre));
        EXPECT_NE(control, nullptr) << rsNombre;
        return control;
    }
    Organizer::TThreadAlerta* Hilo() const;
    // What reads the folder for the list, and the reader it shares with the alert thread.
    Organizer::TControladorLista* Controlador() const;
    Organizer::TLectorCompartido& Lector() const;

    // The texts of one column, top to bottom.
    QStringList Columna(int riColumna) const;
    QString Seleccionada() const;                           // name of the selected row, empty without one
    QModelIndex Indice_Fila(const QString& rsNombre) const; // the view's row of that name
    void Clic_Fila(const QString& rsNombre);
    void Clic_Columna(int riColumna);
    // The log's entries without their time stamps.
    QStringList Bitacora() const;
    QStringList Textos_Cajas() const;

    TBusPrivado pBus;
    std::unique_ptr<TMensajesSistema> pOtroPrograma; // posts as Chimora or a second start would
    // What the window is made with: a tray is there (the test's X server has none).
    Organizer::TOpcionesMain pOpciones;
    std::unique_ptr<Organizer::TfrmMain> pVentana;
    std::vector<Organizer::TCajaMensaje> paCajas;
    int piRespuesta = 1;
    QString psCarpeta; // the task folder, ending in "/"
};

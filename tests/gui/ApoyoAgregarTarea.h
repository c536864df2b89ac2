#pragma once
#include "EntornoPrueba.h"
#include "ImprimirTexto.h"
#include "common/TipoTarea.h"
#include "common/audio/SonidosOrganizer.h"
#include "organizer/gui/base/uMensajes.h"
#include "organizer/gui/editor/uAgregarTarea.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QTime>
#include <gtest/gtest.h>
#include <memory>

// A task editor on folders of the test's own, its clock fixed at Tuesday 1 March 2011 09:00:05,
// every message box answered and recorded.
class AddTaskWizard : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // Opens the wizard as the list window does: riIndice -1 for a new reminder.
    void Abrir(int riIndice = -1, const TTipoTarea& rTarea = TTipoTarea(), int riLenguaje = 0,
               bool rbStartWithWindows = false);

    template <class T> T* Control(const char* rsNombre) const {
        T* control = pVentana->findChild<T*>(QLatin1String(rsNombre));
        if (!control)
            ADD_FAILURE() << "the wizard has no " << rsNombre;
        return control;
    }
    // Clicks a button, box or radio with the mouse.
    void Clic(const char* rsNombre);
    // Types into a line or text field (after clearing it).
    void Escribir(const char* rsNombre, const QString& rsTexto);
    void Fecha(const char* rsNombre, const QDate& rdFecha);
    void Hora(const char* rsNombre, const QTime& rdHora);
    void Elegir(const char* rsNombre, const QString& rsTexto);
    // Next, and the page it leads to.
    QString Siguiente();
    QString Pagina() const;
    QString Foco() const;
    // The texts of the boxes shown since the last call.
    QStringList Cajas();
    // The one task file in the task folder, deciphered.
    QStringList Lineas_Del_Archivo(QString* rsArchivo = nullptr) const;
    QStringList Archivos_De_Tareas() const;

    std::unique_ptr<ZonaHorariaDePrueba> pZona;
    QTemporaryDir pCarpeta;
    Organizer::TAjustesEditor pAjustes;
    // The program's settings, as the editor is given them: Abrir starts them at pAjustes.
    TAlmacenAjustes pAlmacen;
    std::unique_ptr<TSonidosOrganizer> pSonidos;
    std::unique_ptr<Organizer::TfrmAgregarTarea> pVentana;
    QList<Organizer::TCajaMensaje> paCajas;
    QStringList paGrabadas; // files the wizard reported
    int piRespuesta = 1;
};

// F(x) of a local date-time, as task files hold it.
QString F(int riAnio, int riMes, int riDia, int riHora, int riMinuto, int riSegundo = 0);

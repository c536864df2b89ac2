#pragma once
#include "ImprimirTexto.h"
#include "organizer/gui/uMensajes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

class QComboBox;

// A control of the window, found by its object name; a failure when there is none.
template <class T> T* Control(const QWidget& rVentana, const char* rsNombre) {
    T* control = rVentana.findChild<T*>(QLatin1String(rsNombre));
    if (!control)
        ADD_FAILURE() << "the window has no " << rsNombre;
    return control;
}

// Clicks the control named rsNombre with the mouse, in its middle.
void Clic(const QWidget& rVentana, const char* rsNombre);

// Opens the drop-down list and clicks its entry rsTexto, as a user picks one.
void Elegir(QComboBox* rLista, const QString& rsTexto);

// Answers every message box with riRespuesta and keeps what each one showed.
class CajasRespondidas {
public:
    explicit CajasRespondidas(int riRespuesta = 1);
    ~CajasRespondidas();
    CajasRespondidas(const CajasRespondidas&) = delete;
    CajasRespondidas& operator=(const CajasRespondidas&) = delete;

    QList<Organizer::TCajaMensaje> paCajas;
};

// A stand-in xdg-open first on PATH: every call adds its arguments as one line to a file.
class AbridorDePrueba {
public:
    AbridorDePrueba();
    // The lines received so far, waiting up to a few seconds for riCuantas of them.
    QStringList Recibidos(int riCuantas = 1) const;
    // Takes the stand-in away: nothing named xdg-open can be started any more.
    void Quitar();

private:
    QString psCarpeta;
    QString psSalida;
};

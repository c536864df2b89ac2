#pragma once
#include "Controles.h"
#include "ImprimirTexto.h"
#include "organizer/gui/base/uMensajes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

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

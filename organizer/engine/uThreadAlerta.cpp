#include "organizer/engine/uThreadAlerta.h"

#include <QMutexLocker>

namespace Organizer {

TThreadAlerta::TThreadAlerta(QObject* rPadre) : QThread(rPadre) {}

TThreadAlerta::~TThreadAlerta() {
    pbHiloVivo = false;
    wait();
}

void TThreadAlerta::Fijar_Default_Snooze_Time(int riMinutos) {
    QMutexLocker guarda(&pGuarda);
    piDefaultSnoozeTimeGuardado = riMinutos;
}

void TThreadAlerta::Fijar_Font_Mensaje(const QString& rsFont) {
    QMutexLocker guarda(&pGuarda);
    psFontMensajeGuardado = rsFont;
}

void TThreadAlerta::Fijar_Default_Sound(const QString& rsArchivo) {
    QMutexLocker guarda(&pGuarda);
    psDefaultSoundGuardado = rsArchivo;
}

int TThreadAlerta::piDefaultSnoozeTime() const {
    QMutexLocker guarda(&pGuarda);
    return piDefaultSnoozeTimeGuardado;
}

QString TThreadAlerta::psFontMensaje() const {
    QMutexLocker guarda(&pGuarda);
    return psFontMensajeGuardado;
}

QString TThreadAlerta::psDefaultSound() const {
    QMutexLocker guarda(&pGuarda);
    return psDefaultSoundGuardado;
}

QString TThreadAlerta::psError() const {
    QMutexLocker guarda(&pGuarda);
    return psErrorGuardado;
}

void TThreadAlerta::run() {
    // The loop comes with the scheduler; until then the thread only waits to be stopped.
    while (pbHiloVivo)
        msleep(50);
}

} // namespace Organizer

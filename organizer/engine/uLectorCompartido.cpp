/*
 * Serves one shared read of the task folder to several threads. A caller takes a ticket, then Leer
 * gives back the last read if that read began after the ticket was taken. Otherwise it reads again
 * while holding the mutex, so callers that arrive meanwhile wait and then share that result.
 * Cancellation is checked before a read and before each file, through the callback handed to the
 * reader.
 */
#include "organizer/engine/uLectorCompartido.h"

#include <QFileInfo>
#include <QMutexLocker>
#include <exception>

namespace Organizer {

TLectorCompartido::TLectorCompartido(const QString& rsCarpeta, std::chrono::nanoseconds rMargen)
    : psCarpeta(rsCarpeta), pLector(rMargen) {}

std::shared_ptr<const TLecturaTareas> TLectorCompartido::Leer(quint64 riTurno) {
    QMutexLocker guarda(&pGuarda);
    // A ticket is served when it is no greater than the tickets counted when the last read began.
    // For example, tickets 3 and 4 are taken and a read starts with the counter at 4. Leer(3) and
    // Leer(4) then reuse that read, and Leer(5) reads again.
    if (pUltima && piTurnoAlIniciarUltima >= riTurno)
        return pUltima;
    if (pbCancelado)
        return Cancelada();
    // Every ticket taken up to here is served by this read: the folder is listed after this.
    const quint64 turnoAlIniciar = piTurnos;
    if (pAntesDeLeer)
        pAntesDeLeer();
    auto lectura = std::make_shared<TLecturaTareas>();
    lectura->piNumero = quint64(++piLecturas);
    const auto seguir = [this] {
        if (pPorArchivo)
            pPorArchivo();
        return !pbCancelado;
    };
    try {
        lectura->pbLeida =
            QFileInfo(psCarpeta).isDir() && pLector.Leer(psCarpeta, lectura->paTabla, lectura->paInvalidos, seguir);
        // The partial table is dropped and pUltima is left as it was, so Ultima never returns a
        // cancelled read.
        if (pLector.Cancelada())
            return Cancelada();
        if (lectura->pbLeida)
            lectura->paSellos = pLector.Sellos();
        else
            lectura->paTabla.clear();
        lectura->piArchivosLeidos = pLector.Archivos_Leidos();
    } catch (const std::exception& e) {
        // Only the machine ends a read (no memory left); the reader reads every file next time.
        lectura->pbLeida = false;
        lectura->psFalla = QString::fromUtf8(e.what());
        lectura->paTabla.clear();
        lectura->paInvalidos.clear();
    }
    pUltima = std::move(lectura);
    piTurnoAlIniciarUltima = turnoAlIniciar;
    return pUltima;
}

// Never stored: each cancelled caller gets a fresh result with no table.
std::shared_ptr<const TLecturaTareas> TLectorCompartido::Cancelada() {
    auto lectura = std::make_shared<TLecturaTareas>();
    lectura->pbCancelada = true;
    return lectura;
}

std::shared_ptr<const TLecturaTareas> TLectorCompartido::Ultima() const {
    QMutexLocker guarda(&pGuarda);
    return pUltima;
}

int TLectorCompartido::Archivos_Leidos() const {
    QMutexLocker guarda(&pGuarda);
    return pUltima ? pUltima->piArchivosLeidos : 0;
}

void TLectorCompartido::Fijar_Antes_De_Leer(std::function<void()> rAntes) {
    QMutexLocker guarda(&pGuarda);
    pAntesDeLeer = std::move(rAntes);
}

void TLectorCompartido::Fijar_Por_Archivo(std::function<void()> rPorArchivo) {
    QMutexLocker guarda(&pGuarda);
    pPorArchivo = std::move(rPorArchivo);
}

} // namespace Organizer

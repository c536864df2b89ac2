#pragma once
#include "platform/MensajesSistema.h"

#include <QSignalSpy>
#include <QTest>

// A listener asks the bus for its messages without waiting for the answer, so a post another
// process makes right after the listener was created can pass it by. The bus takes the requests
// of one connection in order: once a post of the listener's own has come back, whatever another
// process posts from then on reaches it. False when the mark did not come back.
inline bool Esperar_Que_Escuche(TMensajesSistema& rMensajes) {
    QSignalSpy marca(&rMensajes, &TMensajesSistema::NerlaOrganizerMute);
    return rMensajes.Publicar(TMensajesSistema::TMensaje::NerlaOrganizerMute) &&
           QTest::qWaitFor([&] { return !marca.isEmpty(); }, 10000);
}

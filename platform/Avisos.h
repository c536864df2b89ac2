#pragma once
#include <QString>
#include <functional>

// Where the platform services report a lost capability (no session bus, no logind, no wake
// permission). The program points this at its log; until then the lines go to stderr.
using TDestinoAvisos = std::function<void(const QString& rsLinea)>;

void Fijar_Destino_Avisos(TDestinoAvisos rDestino);

// Reports rsLinea the first time rsClave is seen in this process; later calls are dropped,
// so a service that keeps failing does not fill the log.
void Avisar_Una_Vez(const QString& rsClave, const QString& rsLinea);

// Tests: forget the notices given so far, so each test case sees its own first one.
void Olvidar_Avisos();

/*
 * Chooses the sleep-notice backend: logind when it can be reached, otherwise a silent backend,
 * after one notice giving the reason.
 */
#include "platform/Energia.h"

#include "linux/EnergiaLogind.h"
#include "null/EnergiaNula.h"
#include "platform/Avisos.h"

std::unique_ptr<TEnergia> Crear_Energia() {
    QString error;
    if (auto logind = TEnergiaLogind::Crear(error))
        return logind;
    Avisar_Una_Vez(
        QStringLiteral("Energia"),
        QStringLiteral("No sleep notices from the login manager: the computer is not woken for reminders (") + error +
            QLatin1Char(')'));
    return std::make_unique<TEnergiaNula>();
}

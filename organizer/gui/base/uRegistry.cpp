/*
 * Guards the settings calls with a check of the root. Each call asks Raiz_Aceptada, which shows an
 * error box when TRegistro::Raiz_Valida refuses riQuien. Only an accepted root reaches a
 * TRegistro, and a fresh TRegistro is made per call, so nothing is kept between calls.
 */
#include "organizer/gui/base/uRegistry.h"

#include "organizer/gui/base/uMensajes.h"

namespace Organizer {

namespace {
bool Raiz_Aceptada(int riQuien, QWidget* rOwner, int riLenguajeActual) {
    if (TRegistro::Raiz_Valida(riQuien))
        return true;
    // The text is fixed and not translated; only the title follows riLenguajeActual. For a
    // language outside 0 and 1 nothing is shown, but the root is still refused.
    MessageBoxBeep(rOwner, QStringLiteral("Error registry"), QStringLiteral("Error"), 0, riLenguajeActual);
    return false;
}
} // namespace

QString Leer_Registry(int riQuien, int riLlave, const QString& rsNombreKey, const QString& rsDefault, QWidget* rOwner,
                      int riLenguajeActual) {
    if (!Raiz_Aceptada(riQuien, rOwner, riLenguajeActual))
        return QString();
    return TRegistro().Leer(riQuien, riLlave, rsNombreKey, rsDefault);
}

void Grabar_Registry(int riQuien, int riLlave, const QString& rsNombreKey, const QString& rsValorAGrabar,
                     QWidget* rOwner, int riLenguajeActual) {
    if (Raiz_Aceptada(riQuien, rOwner, riLenguajeActual))
        TRegistro().Grabar(riQuien, riLlave, rsNombreKey, rsValorAGrabar);
}

void Borrar_Registry(int riQuien, int riLlave, const QString& rsNombreKey, QWidget* rOwner, int riLenguajeActual) {
    if (Raiz_Aceptada(riQuien, rOwner, riLenguajeActual))
        TRegistro().Borrar(riQuien, riLlave, rsNombreKey);
}

} // namespace Organizer

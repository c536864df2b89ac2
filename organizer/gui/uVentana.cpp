#include "organizer/engine/uLineaComandos.h"
#include "organizer/gui/main/uMain.h"
#include "organizer/gui/uEntradaVentana.h"
#include "platform/InstanciaUnica.h"
#include "platform/MensajesSistema.h"
#include "platform/PlataformaVentanas.h"
#include "platform/SenalesTerminar.h"

#include <QApplication>

// The resident program, loaded by main.cpp once the arguments asked for no terminal mode.
extern "C" Q_DECL_EXPORT int Nerla_Ejecutar_Ventana(int riArgc, char* raArgv[]) {
    static_assert(std::is_same_v<decltype(&Nerla_Ejecutar_Ventana), TEjecutarVentana>);
    Elegir_Plataforma_Ventanas();
    QApplication app(riArgc, raArgv);
    // Closing the window only hides it; the program ends by its own Shut Down.
    app.setQuitOnLastWindowClosed(false);
    TInstanciaUnica instancia;
    if (!instancia.Tomar()) {
        // Another Organizer runs for this user: it comes forward, this one ends.
        Crear_Mensajes_Sistema()->Publicar(TMensajesSistema::TMensaje::NerlaOrganizerMessage);
        return 0;
    }
    // QApplication took Qt's own options; a session manager's -session=ID is left to drop.
    Organizer::TfrmMain ventana(Organizer::Argumentos_Del_Programa(app.arguments()).mid(1));
    // A logout's SIGTERM, or Ctrl+C, ends it as its Shut Down does: pending write-backs are
    // made or left for the next start, which lists them as missed.
    TSenalesTerminar senales;
    QObject::connect(&senales, &TSenalesTerminar::Terminar, &ventana,
                     &Organizer::TfrmMain::NerlaOrganizerShutDownMessage);
    ventana.Mostrar_Al_Iniciar();
    return app.exec();
}

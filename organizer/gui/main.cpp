#include "organizer/engine/uLineaComandos.h"
#include "organizer/gui/main/uMain.h"
#include "platform/InstanciaUnica.h"
#include "platform/MensajesSistema.h"
#include "platform/PlataformaVentanas.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    // The terminal modes (--list, --help ...) need no display, so they run before any window
    // system is touched.
    QStringList argumentos;
    for (int i = 0; i < argc; ++i)
        argumentos << QString::fromLocal8Bit(argv[i]);
    const int estado = Organizer::Ejecutar_Linea_De_Comandos(argumentos, stdout, stderr);
    if (estado >= 0)
        return estado;

    Elegir_Plataforma_Ventanas();
    QApplication app(argc, argv);
    // Closing the window only hides it; the program ends by its own Shut Down.
    app.setQuitOnLastWindowClosed(false);
    TInstanciaUnica instancia;
    if (!instancia.Tomar()) {
        // Another Organizer runs for this user: it comes forward, this one ends.
        Crear_Mensajes_Sistema()->Publicar(TMensajesSistema::TMensaje::NerlaOrganizerMessage);
        return 0;
    }
    Organizer::TfrmMain ventana(app.arguments().mid(1));
    ventana.Mostrar_Al_Iniciar();
    return app.exec();
}

#include "organizer/engine/uLineaComandos.h"
#include "platform/PlataformaVentanas.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    Elegir_Plataforma_Ventanas();
    QCoreApplication app(argc, argv);
    int estado = Organizer::Ejecutar_Linea_De_Comandos(app.arguments(), stdout, stderr);
    if (estado >= 0)
        return estado;
    std::fputs("The resident Organizer is not available in this build yet; try --list.\n", stdout);
    return 0;
}

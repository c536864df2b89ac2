/*
 * Runs one alert window: termination signals end the event loop normally, and a command line that
 * Inicializar rejects ends the program with status 0, showing nothing.
 */
#include "chimora/FinPorSenal.h"
#include "chimora/uMain.h"

#include "platform/PlataformaVentanas.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    Elegir_Plataforma_Ventanas();
    QApplication app(argc, argv);
    Chimora::Terminar_Con_Senales(app);
    app.setWindowIcon(QIcon(QStringLiteral(":/chimora/nerla-organizer.svg")));
    // mid(1) drops the program's own path, so the task file comes first, as TfrmMain expects.
    Chimora::TfrmMain ventana(app.arguments().mid(1));
    if (!ventana.Inicializar())
        return 0;
    ventana.Mostrar_En_Su_Lugar();
    return app.exec();
}

#include "organizer/engine/uLineaComandos.h"
#include "organizer/gui/uEntradaVentana.h"

#include <QFileInfo>
#include <QLibrary>
#include <cstdio>

int main(int argc, char* argv[]) {
    // The terminal modes (--list, --help ...) need no display, so they run before any window
    // system is touched, and without loading the windows' libraries.
    QStringList argumentos;
    for (int i = 0; i < argc; ++i)
        argumentos << QString::fromLocal8Bit(argv[i]);
    const int estado = Organizer::Ejecutar_Linea_De_Comandos(argumentos, stdout, stderr);
    if (estado >= 0)
        return estado;

    // The program's own file, whatever name or link started it.
    const QString carpeta = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    QLibrary modulo(carpeta + QLatin1Char('/') + QLatin1String(kModuloVentana));
    const auto ejecutar = reinterpret_cast<TEjecutarVentana>(modulo.resolve(kEntradaVentana));
    if (!ejecutar)
        return Organizer::Error_Sin_Ventanas(modulo.errorString(), stderr);
    return ejecutar(argc, argv);
}

// A second process that writes task files, for the tests of the folder lock:
//   contar <archivo> <n>      n times, under the lock: reads "Cuenta", adds 1 and writes it back
//   escrituras <archivo> <n>  for i = 1..n: Grabar_Snooze(i minutes), then Grabar_LastRunTime(i)
//   retener <archivo>         takes the lock, prints "bloqueado" and waits to be killed
// A task-file error is printed on standard error with exit status 3; anything else ends the
// process the hard way, as it would end the programs.
#include "common/ArchivoTarea.h"
#include "common/BloqueoCarpetaTareas.h"
#include "common/EscriturasTarea.h"
#include "common/LineasTarea.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

namespace {

void Contar(const QString& rsArchivo, int riVeces) {
    for (int i = 0; i < riVeces; ++i) {
        const TBloqueoCarpetaTareas bloqueo(rsArchivo);
        QStringList lineas = Leer_Lineas_Archivo_Tarea(rsArchivo);
        const int cuenta = TValoresTarea(lineas).Valor(QStringLiteral("Cuenta")).toInt();
        Fijar_Valor_De_Llave(lineas, QStringLiteral("Cuenta"), QString::number(cuenta + 1));
        Grabar_Lineas_Archivo_Tarea(rsArchivo, lineas);
    }
}

void Escrituras(const QString& rsArchivo, int riVeces) {
    for (int i = 1; i <= riVeces; ++i) {
        Grabar_Snooze(rsArchivo, i);
        Grabar_LastRunTime(rsArchivo, i);
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString modo = args.value(0);
    const QString archivo = args.value(1);
    try {
        if (modo == QLatin1String("contar")) {
            Contar(archivo, args.value(2).toInt());
        } else if (modo == QLatin1String("escrituras")) {
            Escrituras(archivo, args.value(2).toInt());
        } else if (modo == QLatin1String("retener")) {
            const TBloqueoCarpetaTareas bloqueo(archivo);
            std::printf("bloqueado\n");
            std::fflush(stdout);
            for (;;)
                QThread::sleep(60);
        } else {
            return 2;
        }
    } catch (const EArchivoTarea& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 3;
    }
    return 0;
}

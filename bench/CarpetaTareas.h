#pragma once
#include "common/ArchivoTarea.h"
#include "common/TipoTarea.h"

#include <QStringList>
#include <QTemporaryDir>

// The folder of 10,000 reminders that the load benchmarks share.
namespace {

constexpr int kArchivos = 10000;

// A task of every type in turn, with a message of a few lines, as the editor writes them.
TTipoTarea Tarea(int riIndice) {
    TTipoTarea t;
    t.tsTaskName = QStringLiteral("Tarea %1").arg(riIndice);
    t.tsMensaje =
        QStringLiteral("Primera línea del mensaje\r\nSegunda línea\r\nTercera línea, algo más larga que las otras");
    t.tsSummary = QStringLiteral("Resumen de la programación");
    t.tiChimora = 1 + riIndice % 3;
    t.tiTocarSonido = riIndice % 2;
    t.tsPathDelSonido = QStringLiteral("/home/usuario/.local/share/Nerla Organizer/Sounds/s7.mp3");
    t.tiTareaTipo = 1 + riIndice % 7;
    t.tdFechaInicio = 45000.375 + riIndice;
    t.tdFechaFin = 46000.5;
    t.tsDiasSemana = QStringLiteral("135");
    t.tsMeses = QStringLiteral(",01,06,12,");
    t.tsDias = QStringLiteral(",01,15,32,");
    t.tsHorasLista = QStringLiteral("08:00 AM,01:30 PM");
    t.tdFechaCreacion = 44999.123456;
    return t;
}

// 10,000 task files written by the project's writer, shared by every benchmark of the run.
struct TCarpeta {
    QTemporaryDir carpeta;
    QStringList archivos;
    TCarpeta() {
        for (int i = 0; i < kArchivos; ++i) {
            const QString ruta = carpeta.filePath(QStringLiteral("data%1.od").arg(i));
            Grabar_Archivo_Tarea(ruta, Tarea(i));
            archivos << ruta;
        }
    }
};
const TCarpeta& Carpeta() {
    static const TCarpeta datos;
    return datos;
}

} // namespace

/*
 * Builds a temporary tree for alert-thread tests: System for task files, Sounds, and bin holding
 * an executable shell script named Chimora that appends one line per start to chimora.log. Tests
 * hand these folders and fixed settings to the thread with Preparar, write tasks with the
 * project's writer, and read the log to see which starts the thread made.
 */
#include "ApoyoThread.h"

#include "common/ArchivoTarea.h"
#include "common/CargarTareas.h"
#include "platform/Procesos.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One write per start, so starts that run side by side do not mix their lines.
constexpr char ScriptChimora[] = "#!/bin/sh\n"
                                 "linea=''\n"
                                 "for a in \"$@\"; do linea=\"$linea<$a>\"; done\n"
                                 "printf '%s\\n' \"$linea\" >> \"$(dirname \"$0\")/chimora.log\"\n";

} // namespace

// The tree lives in a QTemporaryDir, which deletes it when the object is destroyed.
TCarpetasThread::TCarpetasThread() {
    QDir raiz(pRaiz.path());
    for (const char* carpeta : {"System", "bin", "Sounds"})
        raiz.mkpath(QString::fromLatin1(carpeta));
    QFile programa(Chimora());
    if (programa.open(QIODevice::WriteOnly))
        programa.write(ScriptChimora);
    programa.close();
    // Owner read, write and execute only, so the thread can run the script by its path.
    programa.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TCarpetasThread::Preparar(Organizer::TThreadAlerta& fHilo) const {
    fHilo.Fijar_Carpetas(Programas(), Tareas(), Sonidos());
    fHilo.Fijar_Ajustes(Ajustes());
}

TAjustes TCarpetasThread::Ajustes() {
    TAjustes ajustes;
    ajustes.psDefaultSound = QStringLiteral("s1.mp3");
    ajustes.piDefaultSnoozeTime = 15;
    ajustes.psFontMensaje = QStringLiteral("DejaVu \"Sans\" Mono");
    return ajustes;
}

// Tareas() has no trailing slash, unlike Programas() and Sonidos(), so the slash is added here.
QString TCarpetasThread::Escribir(const QString& rsNombre, const TTipoTarea& rTarea) const {
    const QString ruta = Tareas() + QLatin1Char('/') + rsNombre;
    Grabar_Archivo_Tarea(ruta, rTarea);
    return ruta;
}

// A missing log means the script has not started yet, so the result is an empty list.
QStringList TCarpetasThread::Inicios_Chimora() const {
    QFile registro(Programas() + QStringLiteral("chimora.log"));
    if (!registro.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(registro.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList TCarpetasThread::Inicios_Chimora_Anteriores() const {
    const TProcesoIniciado control = Iniciar_Programa(Chimora(), {QStringLiteral("control")});
    EXPECT_TRUE(control.Iniciado()) << control.psError.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Inicios_Chimora().contains(QStringLiteral("<control>")); }, 10000));
    QStringList lineas = Inicios_Chimora();
    lineas.removeAll(QStringLiteral("<control>"));
    return lineas;
}

bool TCarpetasThread::Esperar_Inicios_Chimora(int riCuantos) const {
    return QTest::qWaitFor([&] { return Inicios_Chimora().size() >= riCuantos; }, 10000);
}

TTipoTarea Tarea_De_Prueba(int riTipo, double rdInicio, TModoAlerta riChimora) {
    TTipoTarea t;
    t.tsTaskName = QStringLiteral("Standup");
    t.tsMensaje = QStringLiteral("Room 4\r\nBring the notes");
    t.tiChimora = riChimora;
    t.tiTareaTipo = riTipo;
    // A start-up reminder gets a start of 0 whatever rdInicio is.
    t.tdFechaInicio = riTipo == TipoAlIniciar ? 0 : rdInicio;
    t.tdFechaCreacion = 40000;
    return t;
}

// Leer_Tarea must return 0. Any other result is recorded as a test failure, and the record is
// returned as read.
TTipoTarea Leer_De_Nuevo(const QString& rsArchivo) {
    TTipoTarea t;
    EXPECT_EQ(Leer_Tarea(rsArchivo, t), 0) << rsArchivo.toStdString();
    return t;
}

#pragma once
#include "organizer/engine/uThreadAlerta.h"

#include "common/TipoTarea.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// What the alert thread needs around it: a task folder, a program folder with a stand-in
// "Chimora" that records the arguments of every start, and a sounds folder.
class TCarpetasThread {
public:
    TCarpetasThread();

    QString Tareas() const { return pRaiz.filePath(QStringLiteral("System")); }
    QString Programas() const { return pRaiz.filePath(QStringLiteral("bin")) + QLatin1Char('/'); }
    QString Sonidos() const { return pRaiz.filePath(QStringLiteral("Sounds")) + QLatin1Char('/'); }
    QString Chimora() const { return Programas() + QStringLiteral("Chimora"); }

    // Gives the thread the folders and the settings the tests expect.
    void Preparar(Organizer::TThreadAlerta& fHilo) const;
    // The settings Preparar gives the thread.
    static TAjustes Ajustes();

    // Writes rTarea with the project's writer as rsNombre in the task folder; returns its path.
    QString Escribir(const QString& rsNombre, const TTipoTarea& rTarea) const;

    // One line per start of the stand-in, each argument in angle brackets: "<a><b>...".
    QStringList Inicios_Chimora() const;
    // Starts the stand-in itself with the one argument "control" and waits for its line, so every
    // start the thread made before has had its time to write; returns the lines before it.
    QStringList Inicios_Chimora_Anteriores() const;
    // Waits until the stand-in has been started riCuantos times.
    bool Esperar_Inicios_Chimora(int riCuantos) const;

private:
    QTemporaryDir pRaiz;
};

// A reminder as the editor would write it.
TTipoTarea Tarea_De_Prueba(int riTipo, double rdInicio, TModoAlerta riChimora);

// The record that the project's own reader gives for a task file.
TTipoTarea Leer_De_Nuevo(const QString& rsArchivo);

#pragma once
#include <QString>
#include <QStringList>

// Programs are always started with an argument list, never through a shell: a path or a
// font name with blanks or quotes stays one argument.

struct TProcesoIniciado {
    qint64 piPid = 0; // 0 when the program did not start
    int piError = 0;  // the system error number when it did not start (ENOENT, EACCES ...)
    QString psError;  // the text of that error
    bool Iniciado() const { return piPid > 0; }
};

// Starts the program and does not wait for it; it runs on after this process ends.
// A program name without "/" is looked up on PATH.
TProcesoIniciado Iniciar_Programa(const QString& rsPrograma, const QStringList& raArgumentos);

// Whether process riPid runs the program rsPrograma (its file name, letter case ignored, so
// "Chimora" and "/usr/bin/chimora" both name it).
bool Es_Proceso_Del_Programa(qint64 riPid, const QString& rsPrograma);

// Ends process riPid only if it runs rsPrograma, so an id reused by another program is left
// alone. True when the process was told to end.
bool Terminar_Proceso(qint64 riPid, const QString& rsPrograma);

// Runs the program and waits for it while the event loop keeps running. Returns
//   0                      it ran and ended with exit code 0
//   its exit code          it ended with another code (128 + signal when a signal ended it)
//   the system error number when it could not be started (or the output file not be created)
//   1                      rwSegsTimeOut (not 0) seconds passed and it still ran; it runs on
//   2                      the same, rbAllowKill was set and it was killed
//   3                      the same, but killing it failed
// The time-out counts whole seconds and must be exceeded: 10 gives up after 11 seconds.
// rsArchivoSalida, when given, receives the program's standard output (created 0600, truncated).
// rbShow has no effect here: a program started this way has no window of its own to show.
// When the application is told to quit during the wait, it returns 1 at once and the program
// runs on until this process ends.
int ExecAndWait(const QString& rpExecFile, const QStringList& raArgumentos, quint16 rwSegsTimeOut, bool rbAllowKill,
                bool rbShow, const QString& rsArchivoSalida = QString());

// The system's text for an error number.
QString Texto_Error_Sistema(int riCodigo);

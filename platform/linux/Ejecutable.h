#pragma once
#include <QString>

class QProcess;

// Finds the program file as exec would (PATH for a bare name) and checks it can be run.
// Returns 0 and the full path in fsRuta, or the error number exec would have given.
int Buscar_Ejecutable(const QString& rsPrograma, QString& fsRuta);

// The system error number that kept the process from starting. QProcess gives only a text
// ("execv: Argument list too long"); its cause is matched back to the number, ENOEXEC when
// none matches.
int Error_De_Arranque(const QProcess& rProceso);

#pragma once
#include <QString>

// Finds the program file as exec would (PATH for a bare name) and checks it can be run.
// Returns 0 and the full path in fsRuta, or the error number exec would have given.
int Buscar_Ejecutable(const QString& rsPrograma, QString& fsRuta);

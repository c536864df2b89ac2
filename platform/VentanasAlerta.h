#pragma once
#include <QString>
#include <QStringList>

// The first argument (the task file) of every running process of this user whose program file
// is named rsPrograma (letter case ignored): the reminders whose alert window is on the screen.
QStringList Archivos_Con_Ventana_Abierta(const QString& rsPrograma);

#pragma once
#include <QByteArray>
#include <QString>

// Everything the program creates is for the current user only: folders 0700, files 0600.

// Creates the folder (and missing parents) when it does not exist; true when it exists after.
// Only the folders created here get 0700; existing ones keep their permissions.
bool Crear_Carpeta_Privada(const QString& rsCarpeta);
// Sets an existing file to 0600; true on success.
bool Hacer_Privado(const QString& rsArchivo);
// Replaces rsArchivo whole and atomically with rContenido. The temporary is 0600 before its first
// byte, so the file never shows under its name with wider permissions. True on success.
bool Grabar_Archivo_Privado(const QString& rsArchivo, const QByteArray& rContenido);

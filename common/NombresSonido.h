#pragma once
#include <QString>

// The names under which sound lists show the files of the sounds folder. A built-in sound is
// a file "s" + N + ".mp3" (N from 1 to 50, no leading zeros) and is shown as the legend of the
// user interface's language, a space and N; every other file is shown by its own name.
namespace NombresSonido {

inline constexpr int piMaxSonidosInternos = 50;

// "Sound" (riLenguaje 0, English) or "Sonido" (1, Spanish).
QString Leyenda_Sonido(int riLenguaje);

// N when rsArchivo is the built-in file sN.mp3 (compared without regard to case), else 0.
int Numero_De_Archivo_Interno(const QString& rsArchivo);

// N when rsNombre is rsLeyenda, a space and N from 1 to 50, else 0.
int Numero_De_Nombre_Interno(const QString& rsNombre, const QString& rsLeyenda, Qt::CaseSensitivity rCaso);

// Display name of a file of the sounds folder: "Sound 7" for s7.mp3, "Bell.wav" for Bell.WAV.
QString Nombre_Para_Mostrar(const QString& rsArchivo, const QString& rsLeyenda);

// File name inside the sounds folder for a display name: "s7.mp3" for "sound 7" (any case);
// anything else is already a file name.
QString Convertir_Sound_X_a_sX_mp3(const QString& rsNombre, const QString& rsLeyenda);

} // namespace NombresSonido

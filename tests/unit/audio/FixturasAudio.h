#pragma once
#include "ImprimirTexto.h"
#include <QString>
#include <QVector>
#include <functional>

// Sound files and output captures for the player tests. Fixtures are made on demand in the
// test's temporary folder: a 0.4 s rising sweep (no two stretches alike, so a lost or doubled
// stretch shows), 44.1 kHz mono, in the type asked for (wav, aiff, au, mp3, wma).
namespace FixturasAudio {

QString Sonido(const QString& rsTipo);
// A file that no decoder accepts.
QString Archivo_Que_No_Es_Sonido();

// Sends the players created from now on into rsDescripcion (a gst-launch description).
void Usar_Salida(const QString& rsDescripcion);
// An output that writes what really played into a wav file, 44.1 kHz mono 16 bit, laid out on
// the output's running time (a pause in the sound is silence in the file). It runs as fast as
// the machine can, or at the pace of a real device when rbTiempoReal is set.
QString Salida_A_Wav(const QString& rsArchivoWav, bool rbTiempoReal = false);

// The samples of a wav file; reads to the end of the file even when the header was never
// finished (the capture of a sound that was stopped).
QVector<qint16> Muestras_Wav(const QString& rsArchivoWav);

// Runs the event loop until rCondicion holds; false after the time limit (a hang, not a speed
// check).
bool Esperar(const std::function<bool()>& rCondicion, int riMs = 20000);
// Runs the event loop for a moment, so that late events have a chance to arrive.
void Dejar_Correr(int riMs = 300);

} // namespace FixturasAudio

#pragma once
#include "common/LectorTareas.h"
#include "organizer/engine/uCalendario.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <stdexcept>

namespace Organizer {

// The calendar files of the command line and the menus: the reminder folder to a calendar and a
// calendar into the reminder folder.

// Largest calendar that is read, like the largest task file: it is read into memory whole (its
// components one at a time), so a huge file costs neither the memory nor the time.
inline constexpr qint64 kTamanoMaximoCalendario = qint64{16} * 1024 * 1024;
// Most reminders made by one import (each is a file written to the disk, some milliseconds). The
// program is made for some thousands of reminders: a calendar of more is not taken whole by
// mistake, and running the same import again takes the next ones.
inline constexpr int kTareasPorImportacion = 1000;

// The calendar could not be read or written; for a read, nothing was written.
class ECalendario : public std::runtime_error {
public:
    ECalendario(const QString& rsIngles, const QString& rsEspanol);
    QString Texto(int riLenguaje) const { return riLenguaje == 1 ? psEspanol : psIngles; }

private:
    QString psIngles;
    QString psEspanol;
};

// This machine's context: its time zone, the clock (Reloj), the saved language and default sound.
TContextoCalendario Contexto_Calendario();

struct TExportacion {
    QByteArray pCalendario;
    int piTareas = 0;
    QList<TArchivoInvalido> paInvalidos; // files that are not reminders: not in the calendar
};

// Every reminder of rsCarpeta (none when it does not exist) as a calendar. Throws ECalendario
// when the folder cannot be listed.
TExportacion Exportar_Carpeta(const QString& rsCarpeta, const TContextoCalendario& rContexto);

// Writes a calendar to rsArchivo (0600, replaced whole). Throws ECalendario.
void Grabar_Calendario(const QString& rsArchivo, const QByteArray& rCalendario);

struct TTareaImportada {
    QString psArchivo;
    QString psNombre;
};

struct TImportacion {
    QList<TTareaImportada> paHechas;
    QList<TComponenteOmitido> paOmitidos;
};

// The file a reminder of the UID rsUid is imported to: "data-ical-" + a hash of the UID + ".od".
QString Archivo_Importado(const QString& rsCarpeta, const QString& rsUid);

// Reads the calendar rsArchivo whole first (ECalendario when it cannot be read, is larger than
// kTamanoMaximoCalendario or is no calendar: nothing is written), then writes each reminder it
// holds into rsCarpeta (created when missing) under the folder's lock, as the editor saves a new
// one. A reminder is never written over a file: a UID imported before, or one that names a
// reminder of this folder (our own export), is omitted as already there. Once rCancelar is set
// (the program is closing) no further reminder is written; those made so far stay.
TImportacion Importar_Calendario(const QString& rsArchivo, const QString& rsCarpeta,
                                 const TContextoCalendario& rContexto, const std::atomic<bool>* rCancelar = nullptr);

} // namespace Organizer

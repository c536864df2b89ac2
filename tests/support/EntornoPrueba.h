#pragma once
#include <QByteArray>
#include <QString>

// Sets the process up for its tests: temporary XDG folders (so settings, reminders and sounds
// never touch the real ones), a fixed time zone and locale, the offscreen Qt platform, a silent
// audio sink and the GStreamer plugin registry of the run. Called by the test mains before any
// Qt object exists.
void Preparar_Entorno_De_Prueba();

// Called by the test mains once the test framework is set up: each case then starts with the
// environment above, temporary XDG folders of its own, the system clock and no notice given yet,
// whether it runs alone in its process (as ctest runs them) or after others (the binary run
// whole). A process that runs several cases shares one private session bus among them.
void Preparar_Cada_Caso();

// The temporary home of the running test case (holds the XDG folders).
QString Carpeta_De_Prueba();

// Puts a folder with a file in it where the file rsRuta should be, so that no write or removal
// of that name works. Tests run as root, whom file permissions do not stop; this stops anybody.
// False when the folder could not be made.
bool Bloquear_Archivo(const QString& rsRuta);

// Sets TZ for the rest of the scope.
class ZonaHorariaDePrueba {
public:
    explicit ZonaHorariaDePrueba(const char* rsZona);
    ~ZonaHorariaDePrueba();
    ZonaHorariaDePrueba(const ZonaHorariaDePrueba&) = delete;
    ZonaHorariaDePrueba& operator=(const ZonaHorariaDePrueba&) = delete;

private:
    QByteArray psAnterior;
};

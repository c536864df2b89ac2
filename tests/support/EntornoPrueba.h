#pragma once
#include <QByteArray>
#include <QString>

// Sets the process up for one test: temporary XDG folders (so settings, reminders and sounds
// never touch the real ones), a fixed time zone and locale, the offscreen Qt platform and a
// silent audio sink. Called by the test mains before any Qt object exists.
void Preparar_Entorno_De_Prueba();

// The temporary home of this test process (holds the XDG folders).
QString Carpeta_De_Prueba();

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

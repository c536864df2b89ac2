#pragma once
// Records and contexts shared by the calendar tests.
#include "common/FechaOle.h"
#include "organizer/engine/uCalendario.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <ostream>
#include <string>

namespace ApoyoCalendario {

// A zone with daylight saving and one without (and a half-hour offset).
inline constexpr const char* Zonas[] = {"Europe/Madrid", "Asia/Kolkata"};

inline std::string Nombre_Zona(const char* rsZona) {
    std::string nombre(rsZona);
    for (char& c : nombre)
        if (c == '/')
            c = '_';
    return nombre;
}

// Now is 1 March 2026 at 10:00 local time; the program speaks Spanish.
inline Organizer::TContextoCalendario Contexto(const char* rsZona) {
    Organizer::TContextoCalendario contexto;
    contexto.psZona = QString::fromLatin1(rsZona);
    contexto.pdAhora = FechaOle::Desde(2026, 3, 1, 10);
    contexto.piAhoraUtcMs = 1772355600000; // 2026-03-01 09:00 UTC
    contexto.piLenguaje = 1;
    contexto.psSonidoDefault = QStringLiteral("/sonidos/s1.mp3");
    return contexto;
}

inline QByteArray Calendario(const QByteArray& rComponentes) {
    return "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//Example//Test//EN\n" + rComponentes + "END:VCALENDAR\n";
}

struct TFilaTarea {
    const char* psNombre;
    TTipoTarea pTarea;
};
inline void PrintTo(const TFilaTarea& rFila, std::ostream* fSalida) {
    *fSalida << rFila.psNombre;
}

// A new reminder of every type and variant the editor and the quick reminder make.
QList<TFilaTarea> Filas_Tareas();

// Type, start, end and the fields of the type, then the name and the message lines.
QString Describir(const TTipoTarea& rTarea);

} // namespace ApoyoCalendario

/*
 * Changes existing task files under the task folder's lock. Cambiar_Llaves takes the lock and
 * passes the changes to Cambiar_Llaves_Con_Bloqueo, which reads the stored lines, deciphers a
 * copy, sets each key there and re-enciphers only the changed lines before writing the file back.
 * Auto-delete renames a file to its name plus "b", and restoring renames it back. Helpers ending
 * in Con_Bloqueo expect the caller to hold the lock already.
 */
#include "common/EscriturasTarea.h"

#include "common/ArchivoTarea.h"
#include "common/BloqueoCarpetaTareas.h"
#include "common/Cifrado.h"
#include "common/ClavesTarea.h"
#include "common/LineasTarea.h"
#include "common/NumeroSinPunto.h"
#include "common/Reloj.h"

#include <QFile>
#include <QFileInfo>
#include <initializer_list>
#include <utility>

namespace {

using TCambio = std::pair<QString, QString>;

// The callers below hold the folder's lock from here to the replace.
void Cambiar_Llaves_Con_Bloqueo(const QString& rsArchivo, std::initializer_list<TCambio> rCambios) {
    QStringList almacenadas = Leer_Lineas_Almacenadas(rsArchivo);
    try {
        QStringList planas = almacenadas;
        for (QString& linea : planas)
            linea = DesEncriptar(linea);
        for (const auto& [llave, valor] : rCambios) {
            // Fijar_Valor_De_Llave gives the index of the plain line it set. An index past the
            // stored lines means it appended one, so the stored list grows by that line while
            // untouched lines keep their stored bytes.
            const qsizetype i = Fijar_Valor_De_Llave(planas, llave, valor);
            if (i < almacenadas.size())
                almacenadas[i] = Encriptar(planas.at(i));
            else
                almacenadas << Encriptar(planas.at(i));
        }
    } catch (const ECifradoNoDisponible& e) {
        // A cipher failure is rethrown as EArchivoTarea, the same type as the other write
        // failures.
        throw EArchivoTarea(QStringLiteral("Cannot write the task file ") + rsArchivo + QStringLiteral(": ") +
                            QString::fromUtf8(e.what()));
    }
    Grabar_Lineas_Almacenadas(rsArchivo, almacenadas);
}

void Cambiar_Llaves(const QString& rsArchivo, std::initializer_list<TCambio> rCambios,
                    std::chrono::milliseconds rEspera = TBloqueoCarpetaTareas::EsperaMaxima) {
    if (Es_Archivo_De_Prueba(rsArchivo))
        return;
    const TBloqueoCarpetaTareas bloqueo(rsArchivo, rEspera);
    Cambiar_Llaves_Con_Bloqueo(rsArchivo, rCambios);
}

void Renombrar(const QString& rsDesde, const QString& rsHacia) {
    QFile archivo(rsDesde);
    if (!archivo.rename(rsHacia)) {
        // A rename that fails because the source is gone is reported separately as
        // EArchivoTareaNoEncontrado.
        if (!QFileInfo::exists(rsDesde))
            throw EArchivoTareaNoEncontrado(rsDesde);
        throw EArchivoTarea(QStringLiteral("Cannot rename ") + rsDesde + QStringLiteral(" to ") + rsHacia +
                            QStringLiteral(": ") + archivo.errorString());
    }
}

QString Borrado(const QString& rsArchivo) {
    return rsArchivo + QLatin1Char('b');
}

bool Restaurar_Con_Bloqueo(const QString& rsArchivo) {
    if (!QFileInfo::exists(Borrado(rsArchivo)))
        return false;
    Renombrar(Borrado(rsArchivo), rsArchivo);
    return true;
}

} // namespace

void Grabar_LastRunTime(const QString& rsArchivo, double rdVencimiento, std::chrono::milliseconds rEspera) {
    Cambiar_Llaves(rsArchivo, {{ClavesTarea::LastRunTime, Float_To_Str_Sin_Punto(rdVencimiento)}}, rEspera);
}

void Grabar_Snooze(const QString& rsArchivo, int riMinutos) {
    if (Es_Archivo_De_Prueba(rsArchivo)) {
        // A test file is never written, but an auto-deleted one is still brought back;
        // Restaurar_AutoDelete takes its own lock.
        Restaurar_AutoDelete(rsArchivo);
        return;
    }
    // One lock for both steps: an auto-delete in between would leave nothing to write into.
    const TBloqueoCarpetaTareas bloqueo(rsArchivo);
    Restaurar_Con_Bloqueo(rsArchivo);
    // Minutes become a fraction of a day: 90 minutes adds 90 / 1440 = 0.0625.
    const double corrida = Reloj::Ahora() + riMinutos / 1440.0;
    Cambiar_Llaves_Con_Bloqueo(rsArchivo, {{ClavesTarea::SnoozeTime, QString::number(riMinutos)},
                                           {ClavesTarea::SnoozeRun, Float_To_Str_Sin_Punto(corrida)}});
}

void Cancelar_Snooze(const QString& rsArchivo) {
    Cambiar_Llaves(rsArchivo, {{ClavesTarea::SnoozeRun, QStringLiteral("0")}});
}

void Renombrar_AutoDelete(const QString& rsArchivo, std::chrono::milliseconds rEspera) {
    const TBloqueoCarpetaTareas bloqueo(rsArchivo, rEspera);
    Renombrar(rsArchivo, Borrado(rsArchivo));
}

bool Restaurar_AutoDelete(const QString& rsArchivo) {
    // Nothing to bring back is the usual case; it needs no lock.
    if (!QFileInfo::exists(Borrado(rsArchivo)))
        return false;
    const TBloqueoCarpetaTareas bloqueo(rsArchivo);
    // Restaurar_Con_Bloqueo checks again under the lock, since another writer may have restored
    // the file after the unlocked check.
    return Restaurar_Con_Bloqueo(rsArchivo);
}

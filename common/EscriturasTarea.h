#pragma once
#include "common/BloqueoCarpetaTareas.h"

#include <QString>
#include <chrono>

// The write-backs that change an existing task file, shared by the alert thread, the
// notification's snooze menu and the alert window program. Each reads the file, changes the
// first line of a key in place (or appends name=value at the end) and replaces the whole file;
// every other line stays byte for byte as it was. Each holds the task folder's lock
// (BloqueoCarpetaTareas.h) from the read to the replace, so no other writer's change is lost.
// Test files (Es_Archivo_De_Prueba) are never written. Failures throw EArchivoTarea
// (EArchivoTareaNoEncontrado when the file is missing).

// After a firing: "LastRunTime" = rdVencimiento, the time the task was due. rEspera bounds the
// wait for the folder's lock (EBloqueoOcupado past it).
void Grabar_LastRunTime(const QString& rsArchivo, double rdVencimiento,
                        std::chrono::milliseconds rEspera = TBloqueoCarpetaTareas::EsperaMaxima);

// Snooze: first brings back an auto-deleted file (rsArchivo + "b"), then, unless it is a test
// file, "SnoozeTime" = riMinutos and "SnoozeRun" = now + riMinutos minutes.
void Grabar_Snooze(const QString& rsArchivo, int riMinutos);

// Close of an alert that had a pending snooze: "SnoozeRun" = "0".
void Cancelar_Snooze(const QString& rsArchivo);

// Auto-delete: renames the file to rsArchivo + "b"; the loaders list only "*.od".
void Renombrar_AutoDelete(const QString& rsArchivo,
                          std::chrono::milliseconds rEspera = TBloqueoCarpetaTareas::EsperaMaxima);

// Renames rsArchivo + "b" back to rsArchivo when it exists. True when it did.
bool Restaurar_AutoDelete(const QString& rsArchivo);

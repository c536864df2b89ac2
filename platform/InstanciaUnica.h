#pragma once
#include <QLockFile>
#include <QString>

// One running Organizer per user: a lock file in $XDG_RUNTIME_DIR named after the mutex.
// A lock left behind by a process that died is taken over; a live owner keeps it however long
// it runs.
class TInstanciaUnica {
public:
    explicit TInstanciaUnica(const QString& rsNombre = QStringLiteral("NerlaOrganizerMutex"));
    // True when this process now holds the lock (it is the first instance).
    bool Tomar();
    QString Archivo() const { return psArchivo; }

private:
    QString psArchivo;
    QLockFile pLock;
};

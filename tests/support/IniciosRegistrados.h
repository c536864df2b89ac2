#pragma once
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

// Stand-ins for a program that the code under test starts write one line per start, each
// argument in angle brackets ("<a><b>...\n"). The arguments of every start so far, in order;
// nothing when the log does not exist yet.
inline QList<QStringList> Inicios_Registrados(const QString& rsRegistro) {
    QList<QStringList> inicios;
    QFile registro(rsRegistro);
    if (!registro.open(QIODevice::ReadOnly))
        return inicios;
    for (const QByteArray& linea : registro.readAll().split('\n')) {
        if (linea.size() < 2)
            continue;
        inicios << QString::fromUtf8(linea.mid(1, linea.size() - 2)).split(QStringLiteral("><"));
    }
    return inicios;
}

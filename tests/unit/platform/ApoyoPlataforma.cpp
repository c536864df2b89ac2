/*
 * Helpers for the platform tests: the helper program's path beside the test binary, and a file's
 * permission bits read with stat.
 */
#include "ApoyoPlataforma.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

QString Ayudante() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/nerla_ayudante_plataforma");
}

int Modo(const QString& rsRuta) {
    struct stat datos {};
    if (::stat(QFile::encodeName(rsRuta).constData(), &datos) != 0)
        return -1;
    // Returns -1 when stat fails; the 07777 mask keeps permission bits only, so a regular 0100600
    // file gives 0600.
    return static_cast<int>(datos.st_mode & 07777);
}

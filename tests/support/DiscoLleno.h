#pragma once
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

// A small tmpfs mounted over a folder for one test: whatever is written there runs out of room
// for real. Mounting needs the right to mount; without it the test says so and is skipped.
//   TDiscoPequeno disco(carpeta);
//   if (!disco.Montado()) GTEST_SKIP() << disco.Motivo();
//   ... write the file that must survive ... disco.Llenar(); ... write again, expect failure ...
class TDiscoPequeno {
public:
    explicit TDiscoPequeno(const QString& rsCarpeta) : psCarpeta(rsCarpeta) {
        QDir().mkpath(rsCarpeta);
        if (::mount("tmpfs", QFile::encodeName(rsCarpeta).constData(), "tmpfs", 0, "size=200k,mode=0700") == 0)
            pbMontado = true;
        else
            psMotivo = QStringLiteral("cannot mount a small tmpfs to fill (") +
                       QString::fromLocal8Bit(std::strerror(errno)) +
                       QStringLiteral("); the full-disk case needs the right to mount");
    }
    ~TDiscoPequeno() {
        if (pbMontado)
            ::umount2(QFile::encodeName(psCarpeta).constData(), MNT_DETACH);
    }
    TDiscoPequeno(const TDiscoPequeno&) = delete;
    TDiscoPequeno& operator=(const TDiscoPequeno&) = delete;

    bool Montado() const { return pbMontado; }
    std::string Motivo() const { return psMotivo.toStdString(); }

    // Fills every free byte with one file, so the next write of any size fails with ENOSPC.
    void Llenar() const {
        const int archivo = ::open(QFile::encodeName(psCarpeta + QStringLiteral("/relleno")).constData(),
                                   O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(archivo, 0);
        const QByteArray bloque(4096, 'x');
        while (::write(archivo, bloque.constData(), size_t(bloque.size())) > 0) {
        }
        const int error = errno;
        // What is left is smaller than a block: fill it byte by byte.
        while (::write(archivo, "x", 1) == 1) {
        }
        ::close(archivo);
        EXPECT_EQ(error, ENOSPC);
    }

private:
    QString psCarpeta;
    bool pbMontado = false;
    QString psMotivo;
};

/*
 * Gives each test a fresh QTemporaryDir, with helpers that build paths inside it and that read or
 * write a file's raw bytes, failing the test when the file will not open.
 */
#pragma once
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A fresh folder per test for task files, removed afterwards.
class CarpetaTemporal : public ::testing::Test {
protected:
    QString Ruta(const QString& rsNombre) const { return pCarpeta.filePath(rsNombre); }

    static QByteArray Bytes(const QString& rsArchivo) {
        QFile archivo(rsArchivo);
        EXPECT_TRUE(archivo.open(QIODevice::ReadOnly)) << rsArchivo.toStdString();
        return archivo.readAll();
    }

    static void Escribir_Bytes(const QString& rsArchivo, const QByteArray& rBytes) {
        QFile archivo(rsArchivo);
        // ASSERT_TRUE returns from this void helper on failure, so nothing is written.
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly)) << rsArchivo.toStdString();
        archivo.write(rBytes);
    }

    QTemporaryDir pCarpeta;
};

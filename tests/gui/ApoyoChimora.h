#pragma once
#include "BusPrivado.h"
#include "MensajesSistema.h"
#include "uMain.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// An alert window on a task file of the test's own, with a private bus and a listener that
// records every message posted on it.
class ChimoraPrueba : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a task file (plain lines, enciphered by the program's own writer).
    QString Tarea(const QStringList& raLineas, const QString& rsNombre = QStringLiteral("tarea.od"));
    // Opens the window as the program does and runs its display step.
    std::unique_ptr<TfrmMain> Abrir(const QString& rsArchivo, const QString& rsSonido = QString(),
                                    const QString& rsSnoozeDefault = QStringLiteral("10"));
    // The plain lines of a task file as they are now.
    static QStringList Lineas(const QString& rsArchivo);
    // Waits a little for the messages in flight, then returns all received so far.
    QList<TMensajesSistema::TMensaje> Mensajes();

    TBusPrivado pBus;
    QTemporaryDir pCarpeta;
    std::unique_ptr<TMensajesSistema> pOyente;
    QList<TMensajesSistema::TMensaje> paRecibidos;
};

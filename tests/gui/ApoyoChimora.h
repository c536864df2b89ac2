#pragma once
#include "BusPrivado.h"
#include "Controles.h"
#include "chimora/uMain.h"
#include "platform/MensajesSistema.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class QComboBox;

// An alert window on a task file of the test's own, with a private bus and a listener that
// records every message posted on it.
class ChimoraPrueba : public ::testing::Test {
protected:
    using TMensaje = TMensajesSistema::TMensaje;

    void SetUp() override;
    void TearDown() override;

    // Writes a task file (plain lines, enciphered by the program's own writer).
    QString Tarea(const QStringList& raLineas, const QString& rsNombre = QStringLiteral("tarea.od"));
    // Opens the window as the program does and waits until its display step has run.
    std::unique_ptr<Chimora::TfrmMain> Abrir(const QString& rsArchivo, const QString& rsSonido = QString(),
                                             const QString& rsSnoozeDefault = QStringLiteral("10"),
                                             const QString& rsFuente = QStringLiteral("DejaVu Sans"));
    // The same, shown where the program shows it (among the other alert windows on the screen).
    std::unique_ptr<Chimora::TfrmMain> Abrir_En_Su_Lugar(const QString& rsArchivo);
    // The plain lines of a task file as they are now.
    static QStringList Lineas(const QString& rsArchivo);
    // Every message the windows have posted so far (a mark posted now comes back behind them).
    QList<TMensaje> Mensajes();

    TBusPrivado pBus;
    QTemporaryDir pCarpeta;
    std::unique_ptr<TMensajesSistema> pOyente;
    QList<TMensaje> paRecibidos;
};

#pragma once
// The alert thread driven pass by pass with the fake clock: no real second passes.
#include "ApoyoThread.h"
#include "CodigosThread.h"
#include "EntornoPrueba.h"
#include "ImprimirTexto.h"

#include "common/ArchivoTarea.h"
#include "common/FechaOle.h"
#include "common/LineasTarea.h"
#include "common/Reloj.h"

#include <QFileInfo>
#include <gmock/gmock.h>

using Organizer::TThreadAlerta;

// Date-times go through the file's number form: equal to the millisecond.
constexpr double UnMs = 1.0 / 86400000.0;

inline double F(int riAnio, int riMes, int riDia, int riHora, int riMinuto = 0, int riSegundo = 0) {
    return FechaOle::Desde(riAnio, riMes, riDia, riHora, riMinuto, riSegundo);
}

inline qint64 Utc(int riAnio, int riMes, int riDia, int riHora, int riMinuto = 0, int riSegundo = 0) {
    return QDateTime(QDate(riAnio, riMes, riDia), QTime(riHora, riMinuto, riSegundo), Qt::UTC).toMSecsSinceEpoch();
}

// The thread with the test's clocks: its pauses take no real time and its monotonic clock is
// the test's, so the tests decide what is real time passing and what is a clock being changed.
class THiloConReloj : public TThreadAlerta {
public:
    qint64* piUtc = nullptr;
    qint64* piMonotono = nullptr;
    qint64 piMsPorEscritura = 0; // what each write-back takes, as a slow disk's sync would

protected:
    void Dormir(int riMs) override {
        *piUtc += riMs;
        *piMonotono += riMs;
    }
    qint64 Ms_Monotono() const override { return *piMonotono; }
    void Grabar_Escritura(const QString& rsArchivo, double rdVencimiento, bool rbAutoDelete,
                          std::chrono::milliseconds rEspera) override {
        TThreadAlerta::Grabar_Escritura(rsArchivo, rdVencimiento, rbAutoDelete, rEspera);
        *piUtc += piMsPorEscritura;
        *piMonotono += piMsPorEscritura;
    }
};

struct TMensaje {
    int piMensaje;
    int piWParam;
    int piLParam;
    QString psError;
    bool operator==(const TMensaje&) const = default;
};

inline void PrintTo(const TMensaje& rMensaje, std::ostream* fSalida) {
    *fSalida << rMensaje.piMensaje << '/' << rMensaje.piWParam << '/' << rMensaje.piLParam << " \""
             << rMensaje.psError.toStdString() << '"';
}

const TMensaje Recarga{MsgRecargar, 1, 0, QString()};

class AlertThread : public ::testing::Test {
protected:
    void SetUp() override {
        pHilo.piUtc = &piUtc;
        pHilo.piMonotono = &piMonotono;
        pCarpetas.Preparar(pHilo);
        Reloj::Fijar_Fuente_Utc([this] { return piUtc; });
        QObject::connect(
            &pHilo, &TThreadAlerta::Sincronizar_Desktop_Alert,
            [this](const QString& rsArchivo, const QString& rsNombre, const QString& rsMensaje) {
                paEventos << QStringLiteral("aviso %1 %2 [%3] a las %4")
                                 .arg(QFileInfo(rsArchivo).fileName(), rsNombre, rsMensaje,
                                      FechaOle::FechaHoraLocal(Reloj::Ahora()).toString(QStringLiteral("HH:mm:ss")));
            });
        QObject::connect(&pHilo, &TThreadAlerta::Sincronizar_Sonido,
                         [this](int riDefecto, int riRepetir, const QString& rsPath) {
                             paEventos << QStringLiteral("sonido %1 %2 %3").arg(riDefecto).arg(riRepetir).arg(rsPath);
                         });
        QObject::connect(&pHilo, &TThreadAlerta::Recordatorios_Perdidos,
                         [this](const Organizer::TListaPerdidos& raPerdidos) { paPerdidos << raPerdidos; });
        QObject::connect(&pHilo, &TThreadAlerta::Mensaje_Thread,
                         [this](int riMensaje, int riWParam, int riLParam, const QString& rsError) {
                             paMensajes.append({riMensaje, riWParam, riLParam, rsError});
                         });
    }
    void TearDown() override { Reloj::Restablecer(); }

    // The clock before the thread starts, and the thread's start.
    void Empezar_A_Las(double rdLocal) {
        piUtc = FechaOle::Ms_Desde_Epoca(rdLocal);
        pHilo.Iniciar_Ejecucion();
    }
    // Real time passes (both clocks move).
    void Avanzar(qint64 riMs) {
        piUtc += riMs;
        piMonotono += riMs;
    }
    // Real time passes until that wall-clock time, then one pass runs.
    void Pasada_A_Las(double rdLocal) {
        Avanzar(FechaOle::Ms_Desde_Epoca(rdLocal) - piUtc);
        pHilo.Ejecutar_Pasada();
    }
    // The clock is set, or the computer slept: only the wall clock moves.
    void Cambiar_Reloj_A(double rdLocal) { piUtc = FechaOle::Ms_Desde_Epoca(rdLocal); }

    QString Escribir(const QString& rsNombre, const TTipoTarea& rTarea) { return pCarpetas.Escribir(rsNombre, rTarea); }

    int Contar(const TMensaje& rMensaje) const { return static_cast<int>(paMensajes.count(rMensaje)); }

    qint64 piUtc = 0;
    qint64 piMonotono = 0;
    TCarpetasThread pCarpetas;
    THiloConReloj pHilo;
    QStringList paEventos;
    QList<TMensaje> paMensajes;
    QList<Organizer::TListaPerdidos> paPerdidos; // one entry per report
};

#include "EntornoPrueba.h"
#include "ImprimirTexto.h"
#include "TareasDePrueba.h"
#include "common/NextRunTime.h"
#include "common/Reloj.h"
#include "common/TextoFecha.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include <cmath>

using namespace TareasDePrueba;

namespace {

QString Hora_Pared(double rdValor) {
    return FechaOle::Tiempo(rdValor).toString(QStringLiteral("HH:mm"));
}

// The alert thread's loop over real seconds of a time zone's wall clock: a jump of a minute or
// more recomputes everything with grace 90; a task fires when now >= due and now - due <= 600 s,
// gets tdLastRunTime = due and is moved on with grace 0.
struct Simulacion {
    qint64 psSegundo = 0;
    TTablaTareas paTareas;
    QList<QStringList> paDisparos;

    double Pared() const { return FechaOle::Desde(QDateTime::fromSecsSinceEpoch(psSegundo)); }

    void Correr(qint64 riDesde, qint64 riHasta) {
        psSegundo = riDesde;
        Reloj::Fijar_Fuente([this] { return Pared(); });
        paDisparos = QList<QStringList>(paTareas.size());
        Calcular_Next_Run_Time(paTareas, QString(), 0);
        double ultima = Pared();
        for (; psSegundo < riHasta; ++psSegundo) {
            const double ahora = Pared();
            if (std::fabs(ahora - ultima) >= 60 * FechaOle::UnSegundo)
                Calcular_Next_Run_Time(paTareas, QString(), 90);
            ultima = ahora;
            for (qsizetype i = 0; i < paTareas.size(); ++i) {
                const double due = paTareas[i].tdNextRunTime;
                if (ahora >= due && ahora - due <= 600 * FechaOle::UnSegundo) {
                    paDisparos[i] << Hora_Pared(due);
                    paTareas[i].tdLastRunTime = due;
                    Calcular_Next_Run_Time(paTareas, paTareas[i].tsFile, 0);
                }
            }
        }
        Reloj::Restablecer();
    }
};

struct Dia_De_Cambio {
    const char* zona;
    QDate dia;
    qint64 cambio; // UTC seconds of the transition
    const char* antes;
    const char* despues; // wall clock one second before and at the transition
    const char* hora;    // a daily and a once task at this time of day
    QStringList disparosHora;
    QStringList disparosPorHoras; // hourly task 00:00 to 05:00, every hour
};

} // namespace

TEST(NextRunTimeDaylightSaving, DaylightSavingDaysFireEachWallClockTimeAtMostOnce) {
    const QStringList cadaHora{"00:00", "01:00", "02:00", "03:00", "04:00", "05:00"};
    const QStringList sinLasDos{"00:00", "01:00", "03:00", "04:00", "05:00"};
    const Dia_De_Cambio casos[] = {
        {"Europe/Madrid", QDate(2024, 10, 27), 1729990800, "02:59:59", "02:00:00", "02:30", {"02:30"}, cadaHora},
        {"America/New_York", QDate(2024, 11, 3), 1730613600, "01:59:59", "01:00:00", "01:30", {"01:30"}, cadaHora},
        // 02:30 never shows on these wall clocks: the jump to 03:00 recomputes with grace 90 and the
        // daily task moves on to tomorrow, the once task lapses.
        {"Europe/Madrid", QDate(2024, 3, 31), 1711846800, "01:59:59", "03:00:00", "02:30", {}, sinLasDos},
        {"America/New_York", QDate(2024, 3, 10), 1710054000, "01:59:59", "03:00:00", "02:30", {}, sinLasDos},
    };
    for (const Dia_De_Cambio& c : casos) {
        SCOPED_TRACE(std::string(c.zona) + " " + c.dia.toString(Qt::ISODate).toStdString());
        ZonaHorariaDePrueba zona(c.zona);
        Simulacion sim;
        sim.psSegundo = c.cambio - 1;
        ASSERT_EQ(FechaOle::Tiempo(sim.Pared()).toString(Qt::ISODate), QLatin1String(c.antes));
        sim.psSegundo = c.cambio;
        ASSERT_EQ(FechaOle::Tiempo(sim.Pared()).toString(Qt::ISODate), QLatin1String(c.despues));

        const double dia = FechaOle::Desde(c.dia);
        const double aLaHora = Convertir_HHMM_a_Fecha(dia, QLatin1String(c.hora));
        sim.paTareas = {Tarea(TipoDiaria, aLaHora - 30), Tarea(TipoUnaVez, aLaHora),
                        Rango(dia - 30 + 0.5, "00:00", "05:00", 1)};
        for (qsizetype i = 0; i < sim.paTareas.size(); ++i)
            sim.paTareas[i].tsFile = QString::number(i);
        sim.Correr(c.cambio - 3 * 3600 - 600, c.cambio + 4 * 3600 + 600);

        EXPECT_EQ(sim.paDisparos[0].join(u' '), c.disparosHora.join(u' ')) << "daily";
        EXPECT_EQ(sim.paDisparos[1].join(u' '), c.disparosHora.join(u' ')) << "once";
        EXPECT_EQ(sim.paDisparos[2].join(u' '), c.disparosPorHoras.join(u' ')) << "hourly";
        EXPECT_DOUBLE_EQ(sim.paTareas[0].tdNextRunTime, aLaHora + 1);
        EXPECT_EQ(sim.paTareas[1].tdNextRunTime, 0);
        EXPECT_DOUBLE_EQ(sim.paTareas[2].tdNextRunTime, dia + 1);
    }
}

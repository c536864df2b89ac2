// The repeat rules of an export, expanded by another implementation (python3-dateutil, the
// calendar read with python3-icalendar), give the times our own next-run computation gives.
#include "ApoyoCalendario.h"
#include "common/NextRunTime.h"
#include "organizer/engine/uCalendario.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tuple>

using namespace Organizer;
using namespace ApoyoCalendario;

namespace {

constexpr int Ocurrencias = 20;

QString Texto(double rdFecha) {
    return FechaOle::FechaHoraLocal(rdFecha).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

// Our occurrences, each the next run a second after the one before. The program computes again at
// every reload, and a monthly search looks 12 months ahead: when it finds nothing, a later
// reload (here 300 days on, so nothing is stepped over) finds the next one.
QStringList Nuestras(const TTipoTarea& rTarea) {
    QStringList lista;
    double base = FechaOle::Dia(rTarea.tdFechaInicio);
    for (int intentos = 0; lista.size() < Ocurrencias && intentos < 10;) {
        const double q = Siguiente_Ocurrencia(rTarea, base);
        if (q <= 0) {
            if (rTarea.tiTareaTipo != TipoMensual)
                break;
            base = FechaOle::Sumar(base, 300);
            ++intentos;
            continue;
        }
        lista << Texto(q);
        if (rTarea.tiTareaTipo == TipoUnaVez)
            break;
        base = FechaOle::Sumar(q, FechaOle::UnSegundo);
        intentos = 0;
    }
    return lista;
}

class SegunDateutil : public ::testing::TestWithParam<std::tuple<TFilaTarea, const char*>> {};

TEST_P(SegunDateutil, LasPrimerasVeinteOcurrencias) {
    const auto& [fila, zona] = GetParam();
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString archivo = carpeta.filePath(QStringLiteral("exportado.ics"));
    QFile salida(archivo);
    ASSERT_TRUE(salida.open(QIODevice::WriteOnly));
    salida.write(Calendario_De_Tareas({fila.pTarea}, Contexto(zona)));
    salida.close();

    QProcess python;
    // The system Python: the one the Debian packages of dateutil and icalendar are for.
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(NERLA_EXPANDIR_RRULE), archivo, QString::number(Ocurrencias)});
    ASSERT_TRUE(python.waitForFinished(60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    QStringList campos = QString::fromUtf8(python.readAllStandardOutput()).trimmed().split(u' ');
    ASSERT_FALSE(campos.isEmpty());
    EXPECT_EQ(campos.takeFirst(), Uid_De_Archivo(fila.pTarea.tsFile));
    EXPECT_EQ(campos, Nuestras(fila.pTarea));
}

QList<TFilaTarea> Con_Horario() {
    QList<TFilaTarea> filas = Filas_Tareas();
    filas.removeIf([](const TFilaTarea& rFila) { return rFila.pTarea.tiTareaTipo == TipoAlIniciar; });
    return filas;
}

INSTANTIATE_TEST_SUITE_P(Tipos, SegunDateutil,
                         ::testing::Combine(::testing::ValuesIn(Con_Horario()), ::testing::ValuesIn(Zonas)),
                         [](const auto& rFila) {
                             return std::string(std::get<0>(rFila.param).psNombre) + "_" +
                                    Nombre_Zona(std::get<1>(rFila.param));
                         });

} // namespace

// Organizer --list as users and scripts run it: the real program on a real task folder.
#include "ArchivoTarea.h"
#include "FechaOle.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

struct TSalida {
    int piEstado;
    QString psSalida;
    QString psErrores;
};

TSalida Ejecutar(const QStringList& raArgumentos, const QString& rsZona = QString()) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("NERLA_NOW"), QStringLiteral("2011-03-01T09:00:00"));
    if (!rsZona.isEmpty())
        env.insert(QStringLiteral("TZ"), rsZona);
    p.setProcessEnvironment(env);
    p.start(qEnvironmentVariable("NERLA_BIN_DIR") + QStringLiteral("/Organizer"), raArgumentos);
    EXPECT_TRUE(p.waitForFinished(30000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

class ListaTest : public ::testing::Test {
protected:
    void SetUp() override {
        pCarpeta = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                   QStringLiteral("/Nerla Organizer/System/");
        ASSERT_TRUE(QDir().mkpath(pCarpeta));
    }

    QString Grabar(const QString& rsNombre, TTipoTarea rTarea) {
        rTarea.tsFile = pCarpeta + rsNombre;
        Grabar_Archivo_Tarea(rTarea.tsFile, rTarea);
        return rTarea.tsFile;
    }

    static TTipoTarea Tarea(const char* rsNombre, int riTipo, double rdInicio) {
        TTipoTarea t;
        t.tsTaskName = QString::fromUtf8(rsNombre);
        t.tiTareaTipo = riTipo;
        t.tdFechaInicio = rdInicio;
        return t;
    }

    QString pCarpeta;
};

} // namespace

TEST_F(ListaTest, TsvGivesNextAndLastRunsInFileOrderAndReportsRejectedFiles) {
    const QString diaria =
        Grabar(QStringLiteral("a.od"), Tarea("Daily", TipoDiaria, FechaOle::Desde(2011, 2, 1, 8, 0)));
    const QString hoy =
        Grabar(QStringLiteral("b.od"), Tarea("Lunch\twith\nAna", TipoUnaVez, FechaOle::Desde(2011, 3, 1, 12, 30)));
    TTipoTarea inicio = Tarea("At start", TipoAlIniciar, 0);
    const QString alIniciar = Grabar(QStringLiteral("C.od"), inicio);
    TTipoTarea pasada = Tarea("Done", TipoUnaVez, FechaOle::Desde(2011, 2, 20, 7, 15));
    pasada.tdLastRunTime = pasada.tdFechaInicio;
    const QString hecha = Grabar(QStringLiteral("d.od"), pasada);
    const QString mala = pCarpeta + QStringLiteral("bad.od");
    Grabar_Lineas_Archivo_Tarea(mala, {QStringLiteral("TaskName1=x"), QStringLiteral("Lenguaje=0")});
    Grabar(QStringLiteral("e.odb"), Tarea("Removed", TipoUnaVez, FechaOle::Desde(2011, 3, 5)));

    const TSalida s = Ejecutar({QStringLiteral("--list"), QStringLiteral("--tsv")});

    EXPECT_EQ(s.piEstado, 0);
    EXPECT_EQ(s.psSalida, diaria + "\t2\t2011-03-02 08:00:00\tnever\tDaily\n" + hoy +
                              "\t1\t2011-03-01 12:30:00\tnever\tLunch with Ana\n" + alIniciar +
                              "\t5\tstartup\tnever\tAt start\n" + hecha + "\t1\tnever\t2011-02-20 07:15:00\tDone\n");
    EXPECT_EQ(s.psErrores, "Error 205-3 Invalid format: " + mala + "\n");
}

TEST_F(ListaTest, TsvShowsATimeInsideTheSpringForwardGapAsStored) {
    const QString hueco = Grabar(QStringLiteral("a.od"), Tarea("Gap", TipoUnaVez, FechaOle::Desde(2011, 3, 27, 2, 30)));

    // A POSIX rule, so no zone database is needed: clocks go from 02:00 to 03:00 on 27 March 2011.
    const TSalida s =
        Ejecutar({QStringLiteral("--list"), QStringLiteral("--tsv")}, QStringLiteral("CET-1CEST,M3.5.0,M10.5.0/3"));

    EXPECT_EQ(s.psSalida, hueco + "\t1\t2011-03-27 02:30:00\tnever\tGap\n");
}

TEST_F(ListaTest, TableShowsTheListTextsSortedByNextRun) {
    Grabar(QStringLiteral("a.od"), Tarea("Never again", TipoUnaVez, FechaOle::Desde(2011, 2, 1, 8, 0)));
    Grabar(QStringLiteral("b.od"), Tarea("Tomorrow one", TipoDiaria, FechaOle::Desde(2011, 2, 1, 8, 0)));
    Grabar(QStringLiteral("c.od"), Tarea("At start", TipoAlIniciar, 0));
    Grabar(QStringLiteral("d.od"), Tarea("Later today", TipoUnaVez, FechaOle::Desde(2011, 3, 1, 15, 5, 9)));

    const TSalida s = Ejecutar({QStringLiteral("--list")});

    ASSERT_EQ(s.piEstado, 0) << s.psErrores.toStdString();
    // Columns are separated by at least two spaces.
    QList<QStringList> filas;
    for (const QString& linea : s.psSalida.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        filas.append(linea.split(QRegularExpression(QStringLiteral("\\s{2,}"))));
    const QList<QStringList> esperadas{
        {"Name", "Next Run Time", "Last Run Time"},
        {"Later today", "Today at 3:05:09 PM", "Never"},
        {"Tomorrow one", "Tomorrow at 8:00:00 AM", "Never"},
        {"At start", "When the Computer Starts", "Never"},
        {"Never again", "Never", "Never"},
    };
    EXPECT_EQ(filas, esperadas);
}

TEST_F(ListaTest, MissingFolderIsAnErrorWithItsPath) {
    ASSERT_TRUE(QDir(pCarpeta).removeRecursively());
    const TSalida s = Ejecutar({QStringLiteral("--list"), QStringLiteral("--tsv")});
    EXPECT_EQ(s.piEstado, 2);
    EXPECT_EQ(s.psSalida, QString());
    EXPECT_EQ(s.psErrores, "There is no access to directory: " + pCarpeta + "\n");
}

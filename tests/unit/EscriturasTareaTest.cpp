/*
 * Tests the in-place writes Grabar_Snooze, Grabar_LastRunTime, Cancelar_Snooze and
 * Renombrar_AutoDelete. The clock is pinned at 40544.5 for the whole test, so the values they
 * store can be predicted. Files are written with Grabar_Lineas_Archivo_Tarea and then checked both
 * as raw stored lines and as lines read back.
 */
#include "common/EscriturasTarea.h"
#include "CarpetaTemporal.h"
#include "common/ArchivoTarea.h"
#include "common/Cifrado.h"
#include "common/LineasTarea.h"
#include "common/Reloj.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

class TaskWrites : public CarpetaTemporal {
protected:
    // Example: snoozing 120 minutes adds 120/1440 = 0.0833… to 40544.5, giving 40544.58333…. That
    // is stored as "SnoozeRun=405445833333333", the digits without the point.
    void SetUp() override { Reloj::Fijar(40544.5); }
    void TearDown() override { Reloj::Restablecer(); }

    QString Escribir(const QString& rsNombre, const QStringList& rLineas) {
        const QString ruta = Ruta(rsNombre);
        Grabar_Lineas_Archivo_Tarea(ruta, rLineas);
        return ruta;
    }

    // Each stored line must end in CR LF, including the last one, so splitting on LF leaves an
    // empty last piece, which is removed.
    static QList<QByteArray> Almacenadas(const QString& rsArchivo) {
        QList<QByteArray> lineas = Bytes(rsArchivo).split('\n');
        EXPECT_EQ(lineas.takeLast(), QByteArray()); // CR LF after the last line too
        for (QByteArray& linea : lineas) {
            EXPECT_TRUE(linea.endsWith('\r'));
            linea.chop(1);
        }
        return lineas;
    }

    // SnoozeTime appears twice with different case, to show that only the first matching line is
    // changed.
    const QStringList pLineas{
        QStringLiteral("TaskName1=Tarea"), QStringLiteral("SnoozeTime=5"),  QStringLiteral("snoozetime=10"),
        QStringLiteral("Mensaje1=uno"),    QStringLiteral("SnoozeRun=405"), QStringLiteral("Lenguaje=0"),
    };
};

} // namespace

TEST_F(TaskWrites, SnoozeChangesTheFirstLinesOfItsKeysAndNoOtherByte) {
    const QString ruta = Escribir(QStringLiteral("data1.od"), pLineas);
    const QList<QByteArray> antes = Almacenadas(ruta);

    Grabar_Snooze(ruta, 120);

    const QList<QByteArray> despues = Almacenadas(ruta);
    ASSERT_EQ(despues.size(), antes.size());
    // The lines whose keys were not touched keep their stored bytes exactly.
    for (int i : {0, 2, 3, 5})
        EXPECT_EQ(despues[i], antes[i]) << "line " << i;
    EXPECT_THAT(Leer_Lineas_Archivo_Tarea(ruta),
                ElementsAre("TaskName1=Tarea", "SnoozeTime=120", "snoozetime=10", "Mensaje1=uno",
                            "SnoozeRun=405445833333333", "Lenguaje=0"));
    EXPECT_EQ(TValoresTarea(Leer_Lineas_Archivo_Tarea(ruta)).Valor(QStringLiteral("SnoozeTime")),
              QStringLiteral("120"));
}

TEST_F(TaskWrites, AbsentKeysAreAppendedAtTheEnd) {
    const QString ruta = Escribir(QStringLiteral("data1.od"), {QStringLiteral("TaskName1=Tarea")});
    Grabar_Snooze(ruta, 10);
    // LastRunTime is stored as given, 40544.375 becoming "40544375", and is not taken from the
    // clock.
    Grabar_LastRunTime(ruta, 40544.375);
    EXPECT_THAT(Leer_Lineas_Archivo_Tarea(ruta),
                ElementsAre("TaskName1=Tarea", "SnoozeTime=10", "SnoozeRun=405445069444444", "LastRunTime=40544375"));
    // Cancelling sets SnoozeRun to 0 and leaves SnoozeTime as it was.
    Cancelar_Snooze(ruta);
    EXPECT_EQ(Leer_Lineas_Archivo_Tarea(ruta).at(2), QStringLiteral("SnoozeRun=0"));
}

TEST_F(TaskWrites, AutoDeleteRenamesAndSnoozeBringsTheFileBack) {
    const QString ruta = Escribir(QStringLiteral("data1.od"), pLineas);
    const QByteArray contenido = Bytes(ruta);

    // The file moves to its name plus 'b' with its bytes unchanged.
    Renombrar_AutoDelete(ruta);
    EXPECT_FALSE(QFile::exists(ruta));
    EXPECT_EQ(Bytes(ruta + QLatin1Char('b')), contenido);

    // Snoozing a renamed task renames it back before writing. SnoozeRun becomes 40544.5 + 5/1440 =
    // 40544.5034722…, stored as "405445034722222".
    Grabar_Snooze(ruta, 5);
    EXPECT_FALSE(QFile::exists(ruta + QLatin1Char('b')));
    EXPECT_EQ(TValoresTarea(Leer_Lineas_Archivo_Tarea(ruta)).Valor(QStringLiteral("SnoozeRun")),
              QStringLiteral("405445034722222"));
}

TEST_F(TaskWrites, TestFilesAreNeverWritten) {
    // A file with a .TMP name is left byte for byte as it was by all three writes.
    const QString ruta = Escribir(QStringLiteral("40544375.TMP"), pLineas);
    const QByteArray contenido = Bytes(ruta);
    Grabar_Snooze(ruta, 5);
    Grabar_LastRunTime(ruta, 40544.5);
    Cancelar_Snooze(ruta);
    EXPECT_EQ(Bytes(ruta), contenido);
}

TEST_F(TaskWrites, FailuresReachTheCallerAndLoseNothing) {
    const QString falta = Ruta(QStringLiteral("falta.od"));
    EXPECT_THROW(Grabar_Snooze(falta, 5), EArchivoTareaNoEncontrado);
    EXPECT_THROW(Grabar_LastRunTime(falta, 1), EArchivoTareaNoEncontrado);
    EXPECT_THROW(Cancelar_Snooze(falta), EArchivoTareaNoEncontrado);
    EXPECT_THROW(Renombrar_AutoDelete(falta), EArchivoTareaNoEncontrado);
    EXPECT_FALSE(QFile::exists(falta));

    // Both names taken: the rename back fails and neither file changes.
    const QString ruta = Escribir(QStringLiteral("data1.od"), pLineas);
    // Both the task and its renamed copy exist, so Grabar_Snooze throws and leaves both files as
    // they were.
    const QString borrado = Escribir(QStringLiteral("data1.odb"), {QStringLiteral("TaskName1=Vieja")});
    const QByteArray contenido = Bytes(ruta);
    EXPECT_THROW(Grabar_Snooze(ruta, 5), EArchivoTarea);
    EXPECT_EQ(Bytes(ruta), contenido);
    EXPECT_THAT(Leer_Lineas_Archivo_Tarea(borrado), ElementsAre("TaskName1=Vieja"));
}

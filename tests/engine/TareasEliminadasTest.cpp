// The start-up clean-up removes what an auto-delete left behind, and nothing else.
#include "ApoyoThread.h"

#include "common/ArchivoTarea.h"
#include "common/FechaOle.h"
#include "organizer/engine/uTareasEliminadas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

TEST(DeletedTasks, OnlyAutoDeletedRemindersGoAnOddbOfAnyOtherKindStays) {
    const TCarpetasThread carpetas;
    const QDir tareas(carpetas.Tareas());
    TTipoTarea borrada = Tarea_De_Prueba(TipoUnaVez, FechaOle::Desde(2024, 5, 15, 8), ModoVentana);
    borrada.tiAutoDelete = 1;
    Grabar_Archivo_Tarea(tareas.filePath(QStringLiteral("rapida.odb")), borrada);
    // A reminder that does not delete itself, renamed by hand; a user's own file; a FIFO.
    Grabar_Archivo_Tarea(tareas.filePath(QStringLiteral("diaria.odb")),
                         Tarea_De_Prueba(TipoDiaria, FechaOle::Desde(2024, 5, 1, 8), ModoAviso));
    QFile notas(tareas.filePath(QStringLiteral("notes.odb")));
    ASSERT_TRUE(notas.open(QIODevice::WriteOnly));
    notas.write("my notes\n");
    notas.close();
    ASSERT_EQ(::mkfifo(QFile::encodeName(tareas.filePath(QStringLiteral("REPORT.ODB"))).constData(), 0600), 0);
    // The reminder it came from, if it is back, is never touched.
    Grabar_Archivo_Tarea(tareas.filePath(QStringLiteral("rapida.od")), borrada);

    EXPECT_EQ(Organizer::Borrar_Tareas_Eliminadas(carpetas.Tareas()), 1);

    EXPECT_FALSE(QFileInfo::exists(tareas.filePath(QStringLiteral("rapida.odb"))));
    for (const char* queda : {"diaria.odb", "notes.odb", "REPORT.ODB", "rapida.od"})
        EXPECT_TRUE(QFileInfo::exists(tareas.filePath(QLatin1String(queda)))) << queda;
}

TEST(DeletedTasks, AFolderThatIsNotThereRemovesNothing) {
    EXPECT_EQ(Organizer::Borrar_Tareas_Eliminadas(QStringLiteral("/nonexistent/System")), 0);
}

} // namespace

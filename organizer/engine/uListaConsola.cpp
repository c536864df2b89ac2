#include "organizer/engine/uListaConsola.h"

#include "common/ArchivoTarea.h"
#include "common/CargarTareas.h"
#include "common/FechaOle.h"
#include "common/NextRunTime.h"
#include "organizer/engine/uListaTextos.h"

#include <QDir>
#include <algorithm>

namespace Organizer {

namespace {

void Escribir(std::FILE* rArchivo, const QString& rsTexto) {
    std::fputs(rsTexto.toUtf8().constData(), rArchivo);
}

QString Fecha_Tsv(double rdValor, const char* rsNinguna) {
    if (rdValor == -1)
        return QStringLiteral("startup");
    if (rdValor <= 0)
        return QLatin1String(rsNinguna);
    // Date and time are formatted apart: a wall-clock reading inside a daylight-saving gap
    // makes no valid local QDateTime, yet it is the time the task is due.
    return FechaOle::Fecha(rdValor).toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') +
           FechaOle::Tiempo(rdValor).toString(QStringLiteral("HH:mm:ss"));
}

QString Nombre_En_Una_Linea(QString rsNombre) {
    for (QChar& c : rsNombre)
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    return rsNombre;
}

void Imprimir_Tsv(const TTablaTareas& rTabla, std::FILE* rSalida) {
    for (const TTipoTarea& t : rTabla)
        Escribir(rSalida, QStringLiteral("%1\t%2\t%3\t%4\t%5\n")
                              .arg(t.tsFile)
                              .arg(t.tiTareaTipo)
                              .arg(Fecha_Tsv(t.tdNextRunTime, "never"), Fecha_Tsv(t.tdLastRunTime, "never"),
                                   Nombre_En_Una_Linea(t.tsTaskName)));
}

void Imprimir_Tabla(TTablaTareas rTabla, int riLenguaje, std::FILE* rSalida) {
    // Sorted by next run, ascending, as the list is at start.
    std::stable_sort(rTabla.begin(), rTabla.end(),
                     [](const TTipoTarea& a, const TTipoTarea& b) { return Comparar_Tareas(a, b, 1) < 0; });
    const TTextosLista& textos = Textos_Lista(riLenguaje);
    QList<QStringList> filas{{textos.psColumnaNombre, textos.psColumnaProxima, textos.psColumnaUltima}};
    for (const TTipoTarea& t : rTabla)
        filas.append({Nombre_En_Una_Linea(t.tsTaskName), Texto_Proxima_Ejecucion(t, riLenguaje),
                      Texto_Ultima_Ejecucion(t, riLenguaje)});
    qsizetype ancho[2] = {0, 0};
    for (const QStringList& fila : filas)
        for (int c = 0; c < 2; ++c)
            ancho[c] = std::max(ancho[c], fila[c].size());
    for (const QStringList& fila : filas)
        Escribir(rSalida, fila[0].leftJustified(ancho[0] + 2) + fila[1].leftJustified(ancho[1] + 2) + fila[2] +
                              QLatin1Char('\n'));
}

} // namespace

int Listar_Tareas(const QString& rsCarpeta, bool rbTsv, int riLenguaje, std::FILE* rSalida, std::FILE* rErrores) {
    if (!QDir(rsCarpeta).exists()) {
        Escribir(rErrores, QStringLiteral("There is no access to directory: %1\n").arg(rsCarpeta));
        return 2;
    }
    QStringList archivos;
    Get_Files(archivos, rsCarpeta, QStringLiteral("*.od"), true);
    TTablaTareas tabla;
    int estado = 0;
    for (const QString& archivo : archivos) {
        TTipoTarea tarea;
        try {
            const int codigo = Leer_Tarea(archivo, tarea);
            if (codigo == 0)
                tabla.append(tarea);
            else
                Escribir(rErrores, QStringLiteral("Error 205-%1 Invalid format: %2\n").arg(codigo).arg(archivo));
        } catch (const EArchivoTarea& e) {
            Escribir(rErrores, QStringLiteral("Error 207 - %1\n").arg(e.Texto()));
            estado = 1;
        }
    }
    Calcular_Next_Run_Time(tabla, QString(), 0);
    if (rbTsv)
        Imprimir_Tsv(tabla, rSalida);
    else
        Imprimir_Tabla(tabla, riLenguaje, rSalida);
    return estado;
}

} // namespace Organizer

/*
 * Turns task records into the reminder list's texts and orders its rows. Each date, next-run and
 * last-run text draws its words from Textos_Lista. The run texts map the values -1 and 0-or-less
 * to fixed words, and format any other value as a date. Comparar_Tareas picks a key by column and
 * passes it to Comparar_Por_Fecha. That function uses Clave_Orden to push rows without a date past
 * the real dates, then breaks ties by name. The count and no-match texts build the strings shown
 * beside the search.
 */
#include "organizer/engine/uListaTextos.h"

#include "common/TextoFecha.h"

#include <algorithm>

namespace Organizer {

const TTextosLista& Textos_Lista(int riLenguaje) {
    // Function-local statics are built once, on the first call, so the returned reference stays
    // valid for the program's life; any riLenguaje other than 1 gets English.
    static const TTextosLista ingles{QStringLiteral("Name"),
                                     QStringLiteral("Next Run Time"),
                                     QStringLiteral("Last Run Time"),
                                     QStringLiteral("Never"),
                                     QStringLiteral("When the Computer Starts"),
                                     QStringLiteral(" at ")};
    static const TTextosLista espaniol{QStringLiteral("Nombre"),
                                       QStringLiteral("Próxima Ejecución"),
                                       QStringLiteral("Última Ejecución"),
                                       QStringLiteral("Nunca"),
                                       QStringLiteral("Cuando la Computadora Inicie"),
                                       QStringLiteral(" a las ")};
    return riLenguaje == 1 ? espaniol : ingles;
}

QString Texto_Fecha_Lista(double rdFecha, int riLenguaje) {
    return Convertir_FechaHora_a_Cadena(rdFecha, Textos_Lista(riLenguaje).psFechaSeparador, true, true, true, false,
                                        true, riLenguaje);
}

namespace {
// Never-running rows get 90000 days added so they sort after every real date.
double Clave_Orden(double rdValor) {
    // Example: a start-up task at -1 keys as 89999 and a never-run one at 0 as 90000, so the
    // start-up row comes first among the rows without a date.
    return rdValor <= 0 ? rdValor + 90000 : rdValor;
}
} // namespace

QString Nombre_En_Una_Linea(QString rsNombre) {
    // Printable ASCII is never a control character; a name without any other keeps its buffer.
    if (std::all_of(rsNombre.cbegin(), rsNombre.cend(),
                    [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; }))
        return rsNombre;
    // DEL (0x7F) is kept out of the fast path above because it is a control character. Here each
    // Other_Control code unit, tab and line breaks included, becomes a space, so the name's length
    // never changes.
    for (QChar& c : rsNombre)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    return rsNombre;
}

QString Texto_Proxima_Ejecucion(double rdNextRunTime, int riLenguaje) {
    // The -1 test must come before the <= 0 test, or a start-up task would read as Never.
    if (rdNextRunTime == -1)
        return Textos_Lista(riLenguaje).psAlIniciar;
    if (rdNextRunTime <= 0)
        return Textos_Lista(riLenguaje).psTareaNunca;
    return Texto_Fecha_Lista(rdNextRunTime, riLenguaje);
}

QString Texto_Ultima_Ejecucion(double rdLastRunTime, int riLenguaje) {
    if (rdLastRunTime <= 0)
        return Textos_Lista(riLenguaje).psTareaNunca;
    return Texto_Fecha_Lista(rdLastRunTime, riLenguaje);
}

QString Texto_Proxima_Ejecucion(const TTipoTarea& rTarea, int riLenguaje) {
    return Texto_Proxima_Ejecucion(rTarea.tdNextRunTime, riLenguaje);
}

QString Texto_Ultima_Ejecucion(const TTipoTarea& rTarea, int riLenguaje) {
    return Texto_Ultima_Ejecucion(rTarea.tdLastRunTime, riLenguaje);
}

int Comparar_Por_Fecha(double rdA, const QString& rsNombreA, double rdB, const QString& rsNombreB) {
    const double a = Clave_Orden(rdA);
    const double b = Clave_Orden(rdB);
    if (a != b)
        return a < b ? -1 : 1;
    return QString::compare(rsNombreA, rsNombreB, Qt::CaseInsensitive);
}

int Comparar_Tareas(const TTipoTarea& rA, const TTipoTarea& rB, int riColumna) {
    if (riColumna == 1)
        return Comparar_Por_Fecha(rA.tdNextRunTime, rA.tsTaskName, rB.tdNextRunTime, rB.tsTaskName);
    if (riColumna == 2)
        return Comparar_Por_Fecha(rA.tdLastRunTime, rA.tsTaskName, rB.tdLastRunTime, rB.tsTaskName);
    // Column 0 and any other column besides 1 and 2 sort by name alone, without regard to case.
    return QString::compare(rA.tsTaskName, rB.tsTaskName, Qt::CaseInsensitive);
}

QString Texto_Cuenta(qsizetype riMostrados, qsizetype riTotal, bool rbBuscando, int riLenguaje) {
    const bool es = riLenguaje == 1;
    // The noun agrees with the whole: "1 of 1 reminder", "0 of 2 reminders".
    const QString nombre = riTotal == 1 ? (es ? QStringLiteral("recordatorio") : QStringLiteral("reminder"))
                                        : (es ? QStringLiteral("recordatorios") : QStringLiteral("reminders"));
    if (!rbBuscando)
        return QString::number(riTotal) + QLatin1Char(' ') + nombre;
    return QString::number(riMostrados) + (es ? QStringLiteral(" de ") : QStringLiteral(" of ")) +
           QString::number(riTotal) + QLatin1Char(' ') + nombre;
}

QString Texto_Sin_Coincidencias(const QString& rsBusqueda, int riLenguaje) {
    return (riLenguaje == 1 ? QStringLiteral("Ningún recordatorio coincide con «%1».")
                            : QStringLiteral("No reminder matches “%1”."))
        .arg(rsBusqueda);
}

} // namespace Organizer

#include "LineasTarea.h"

#include "NumeroSinPunto.h"

#include <map>
#include <utility>

namespace {

bool Es_Espacio_O_Control(QChar c) {
    return c.unicode() <= 0x20 || c.category() == QChar::Other_Control;
}

// The name part of a line, or a null view for a line without "=".
QStringView Nombre_De_Linea(QStringView rsLinea) {
    const qsizetype igual = rsLinea.indexOf(QLatin1Char('='));
    return igual < 0 ? QStringView() : rsLinea.left(igual);
}

// n when rsResto is the canonical decimal form of 1..riMaximo (what "Mensaje" + n produces).
int Numero_Canonico(QStringView rsResto, int riMaximo) {
    if (rsResto.isEmpty() || rsResto.size() > 9 || rsResto.front() == QLatin1Char('0'))
        return 0;
    int n = 0;
    for (QChar c : rsResto) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
        n = n * 10 + (c.unicode() - '0');
    }
    return n <= riMaximo ? n : 0;
}

void Agregar_Numeradas(QStringList& fLineas, const QString& rsPrefijo, const QString& rsTexto, bool rbRecortar) {
    int n = 0;
    for (const QString& linea : Partir_Lineas(rsTexto)) {
        if (Recortar_Valor(linea).isEmpty())
            continue;
        fLineas << rsPrefijo + QString::number(++n) + QLatin1Char('=') + (rbRecortar ? Recortar_Valor(linea) : linea);
    }
}

QString Linea(const char* rsLlave, const QString& rsValor) {
    return QLatin1String(rsLlave) + QLatin1Char('=') + rsValor;
}
QString Linea(const char* rsLlave, int riValor) {
    return Linea(rsLlave, QString::number(riValor));
}
QString Linea_Fecha(const char* rsLlave, double rdValor) {
    return Linea(rsLlave, Float_To_Str_Sin_Punto(rdValor));
}

void Agregar_Sonido(QStringList& fLineas, const TTipoTarea& rTarea) {
    if (rTarea.tiTocarSonido != 1) {
        fLineas << Linea("TocarSonido", 0) << Linea("UsarSonidoDefault", 1) << Linea("PathSonido", QStringLiteral("0"))
                << Linea("RepetirSonido", 0);
        return;
    }
    fLineas << Linea("TocarSonido", 1) << Linea("UsarSonidoDefault", rTarea.tiUsarSonidoDefault)
            << Linea("SonidoElegido", rTarea.tsSonidoElegido) << Linea("PathSonido", rTarea.tsPathDelSonido)
            << Linea("RepetirSonido", rTarea.tiRepetirSonido);
}

void Agregar_Hasta(QStringList& fLineas, const TTipoTarea& rTarea) {
    fLineas << Linea("SiempreHasta", rTarea.tiSiempreRepetirHasta) << Linea_Fecha("FechaFin", rTarea.tdFechaFin);
}

void Agregar_Programa(QStringList& fLineas, const TTipoTarea& rTarea) {
    const QString inicio = Linea_Fecha("FechaInicio", rTarea.tdFechaInicio);
    switch (rTarea.tiTareaTipo) {
    case TipoUnaVez:
        fLineas << inicio << Linea("AutoDelete", rTarea.tiAutoDelete);
        break;
    case TipoDiaria:
    case TipoAnual:
        fLineas << inicio;
        Agregar_Hasta(fLineas, rTarea);
        break;
    case TipoSemanal:
        fLineas << inicio << Linea("DiasSemana", rTarea.tsDiasSemana);
        Agregar_Hasta(fLineas, rTarea);
        break;
    case TipoMensual:
        fLineas << inicio << Linea("Meses", rTarea.tsMeses) << Linea("Dias", rTarea.tsDias);
        break;
    case TipoHoras:
        fLineas << inicio << Linea("RangoHoras", rTarea.tiRangoHoras)
                << Linea("RangoHoraInicio", rTarea.tsRangoHoraInicio) << Linea("RangoHoraFin", rTarea.tsRangoHoraFin)
                << Linea("RangoCadaHora", rTarea.tiRangoCadaHora) << Linea("HorasLista", rTarea.tsHorasLista)
                << Linea("DiasSemana", rTarea.tsDiasSemana);
        Agregar_Hasta(fLineas, rTarea);
        break;
    default: // type 5 has no schedule keys
        break;
    }
}

} // namespace

QStringList Partir_Lineas(const QString& rsTexto) {
    QStringList lineas;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < rsTexto.size(); ++i) {
        const QChar c = rsTexto.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lineas << rsTexto.mid(inicio, i - inicio);
        if (c == QLatin1Char('\r') && i + 1 < rsTexto.size() && rsTexto.at(i + 1) == QLatin1Char('\n'))
            ++i;
        inicio = i + 1;
    }
    if (inicio < rsTexto.size())
        lineas << rsTexto.mid(inicio);
    return lineas;
}

QString Recortar_Valor(QStringView rsValor) {
    qsizetype inicio = 0;
    qsizetype fin = rsValor.size();
    while (inicio < fin && Es_Espacio_O_Control(rsValor.at(inicio)))
        ++inicio;
    while (fin > inicio && Es_Espacio_O_Control(rsValor.at(fin - 1)))
        --fin;
    return rsValor.mid(inicio, fin - inicio).toString();
}

TValoresTarea::TValoresTarea(const QStringList& rLineas) {
    for (const QString& linea : rLineas)
        Agregar_Linea(linea);
}

void TValoresTarea::Agregar_Linea(QString rsLinea) {
    const QStringView nombre = Nombre_De_Linea(rsLinea);
    if (nombre.isNull())
        return;
    const QString clave = nombre.toString().toCaseFolded();
    if (paValores.contains(clave))
        return;
    rsLinea.remove(0, nombre.size() + 1);
    paValores.insert(clave, std::move(rsLinea));
}

QString TValoresTarea::Valor(const QString& rsLlave) const {
    return Recortar_Valor(paValores.value(rsLlave.toCaseFolded()));
}

QString TValoresTarea::Lineas_Numeradas(const QString& rsPrefijo, int riMaximo) const {
    const QString prefijo = rsPrefijo.toCaseFolded();
    std::map<int, QString> porNumero;
    for (auto it = paValores.cbegin(); it != paValores.cend(); ++it) {
        if (!it.key().startsWith(prefijo))
            continue;
        const int n = Numero_Canonico(QStringView(it.key()).mid(prefijo.size()), riMaximo);
        if (n == 0)
            continue;
        if (QString valor = Recortar_Valor(it.value()); !valor.isEmpty())
            porNumero.emplace(n, std::move(valor));
    }
    QStringList lineas;
    for (auto& [n, valor] : porNumero)
        lineas << valor;
    return lineas.join(QStringLiteral("\r\n"));
}

qsizetype Fijar_Valor_De_Llave(QStringList& fLineas, const QString& rsLlave, const QString& rsValor) {
    for (qsizetype i = 0; i < fLineas.size(); ++i) {
        const QStringView nombre = Nombre_De_Linea(fLineas.at(i));
        if (!nombre.isNull() && nombre.compare(rsLlave, Qt::CaseInsensitive) == 0) {
            fLineas[i] = nombre.toString() + QLatin1Char('=') + rsValor;
            return i;
        }
    }
    fLineas << rsLlave + QLatin1Char('=') + rsValor;
    return fLineas.size() - 1;
}

QStringList Lineas_De_Tarea(const TTipoTarea& rTarea) {
    QStringList lineas;
    lineas << Linea("TaskName1", rTarea.tsTaskName);
    Agregar_Numeradas(lineas, QStringLiteral("Mensaje"), rTarea.tsMensaje, false);
    Agregar_Numeradas(lineas, QStringLiteral("Summary"), rTarea.tsSummary, true);
    lineas << Linea("Lenguaje", rTarea.tiLenguaje) << Linea("Chimora", rTarea.tiChimora);
    Agregar_Sonido(lineas, rTarea);
    lineas << Linea("TareaTipo", rTarea.tiTareaTipo);
    Agregar_Programa(lineas, rTarea);
    lineas << Linea_Fecha("FechaCreacion", rTarea.tdFechaCreacion) << Linea("SnoozeTime", rTarea.tiSnoozeTime)
           << Linea_Fecha("SnoozeRun", rTarea.tdSnoozeRun) << Linea_Fecha("LastRunTime", rTarea.tdLastRunTime);
    return lineas;
}

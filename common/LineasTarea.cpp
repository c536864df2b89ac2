#include "common/LineasTarea.h"

#include "common/ClavesTarea.h"
#include "common/FechaOle.h"
#include "common/NumeroSinPunto.h"
#include "common/TextoFecha.h"

#include <QVarLengthArray>
#include <algorithm>
#include <utility>

namespace {

bool Es_Espacio_O_Control(QChar c) {
    // Printable ASCII is never a control character; only the rest needs the Unicode tables.
    return c.unicode() <= 0x20 || (c.unicode() >= 0x7F && c.category() == QChar::Other_Control);
}

QStringView Recortar(QStringView rsValor) {
    qsizetype inicio = 0;
    qsizetype fin = rsValor.size();
    while (inicio < fin && Es_Espacio_O_Control(rsValor.at(inicio)))
        ++inicio;
    while (fin > inicio && Es_Espacio_O_Control(rsValor.at(fin - 1)))
        --fin;
    return rsValor.sliced(inicio, fin - inicio);
}

using TPlegado = QVarLengthArray<char16_t, 64>;

char16_t Unidad(QChar c) {
    return c.unicode();
}
char16_t Unidad(char c) {
    return static_cast<unsigned char>(c);
}

// fPlegado = the case-folded rsNombre. For ASCII, case folding only lowers A-Z, done here in
// place; anything else goes through Qt's full folding.
void Plegar(QAnyStringView rsNombre, TPlegado& fPlegado) {
    fPlegado.clear();
    const bool ascii = rsNombre.visit([&](auto rVista) {
        for (auto c : rVista) {
            const char16_t u = Unidad(c);
            if (u >= 0x80)
                return false;
            fPlegado.append(u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u);
        }
        return true;
    });
    if (!ascii) {
        const QString plegado = rsNombre.toString().toCaseFolded();
        fPlegado.clear();
        fPlegado.append(reinterpret_cast<const char16_t*>(plegado.utf16()), plegado.size());
    }
}

size_t Hash(const TPlegado& rPlegado) {
    return qHash(QStringView(rPlegado.constData(), rPlegado.size()));
}

// The name part of a line, or a null view for a line without "=".
QStringView Nombre_De_Linea(QStringView rsLinea) {
    const qsizetype igual = rsLinea.indexOf(QLatin1Char('='));
    return igual < 0 ? QStringView() : rsLinea.left(igual);
}

// n when rsResto is the canonical decimal form of 1..riMaximo (what a numbered key's prefix + n produces).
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

QString Linea(QLatin1String rsLlave, const QString& rsValor) {
    return rsLlave + QLatin1Char('=') + rsValor;
}
QString Linea(QLatin1String rsLlave, int riValor) {
    return Linea(rsLlave, QString::number(riValor));
}
QString Linea_Fecha(QLatin1String rsLlave, double rdValor, const TTipoTarea& rTarea) {
    if (!Cabe_Sin_Punto(rdValor))
        throw EFechaFueraDeRango(rdValor, rTarea.tiLenguaje);
    return Linea(rsLlave, Float_To_Str_Sin_Punto(rdValor));
}

QString Texto_Fecha(double rdFecha, int riLenguaje) {
    if (!FechaOle::EsValida(rdFecha))
        return QString::number(rdFecha, 'g', 15);
    return Convertir_FechaHora_a_Cadena(rdFecha, QStringLiteral(" "), true, true, true, false, false, riLenguaje);
}

QString Texto_Dia(int riDia, int riLenguaje) {
    return Convertir_FechaHora_a_Cadena(riDia, QString(), true, false, false, false, false, riLenguaje);
}

QString Texto_Fuera_De_Rango(double rdFecha, int riLenguaje) {
    const int lenguaje = riLenguaje == 1 ? 1 : 0;
    const QString texto =
        lenguaje == 1
            ? QStringLiteral("La fecha %1 no se puede guardar en un recordatorio: las fechas van del %2 al %3")
            : QStringLiteral("The date %1 cannot be saved in a reminder: dates go from %2 to %3");
    return texto.arg(Texto_Fecha(rdFecha, lenguaje), Texto_Dia(kPrimerDiaSinPunto, lenguaje),
                     Texto_Dia(kUltimoDiaSinPunto, lenguaje));
}

void Agregar_Sonido(QStringList& fLineas, const TTipoTarea& rTarea) {
    if (rTarea.tiTocarSonido != 1) {
        fLineas << Linea(ClavesTarea::TocarSonido, 0) << Linea(ClavesTarea::UsarSonidoDefault, 1)
                << Linea(ClavesTarea::PathSonido, QStringLiteral("0")) << Linea(ClavesTarea::RepetirSonido, 0);
        return;
    }
    fLineas << Linea(ClavesTarea::TocarSonido, 1) << Linea(ClavesTarea::UsarSonidoDefault, rTarea.tiUsarSonidoDefault)
            << Linea(ClavesTarea::SonidoElegido, rTarea.tsSonidoElegido)
            << Linea(ClavesTarea::PathSonido, rTarea.tsPathDelSonido)
            << Linea(ClavesTarea::RepetirSonido, rTarea.tiRepetirSonido);
}

void Agregar_Hasta(QStringList& fLineas, const TTipoTarea& rTarea) {
    fLineas << Linea(ClavesTarea::SiempreHasta, rTarea.tiSiempreRepetirHasta)
            << Linea_Fecha(ClavesTarea::FechaFin, rTarea.tdFechaFin, rTarea);
}

void Agregar_Programa(QStringList& fLineas, const TTipoTarea& rTarea) {
    const QString inicio = Linea_Fecha(ClavesTarea::FechaInicio, rTarea.tdFechaInicio, rTarea);
    switch (rTarea.tiTareaTipo) {
    case TipoUnaVez:
        fLineas << inicio << Linea(ClavesTarea::AutoDelete, rTarea.tiAutoDelete);
        break;
    case TipoDiaria:
    case TipoAnual:
        fLineas << inicio;
        Agregar_Hasta(fLineas, rTarea);
        break;
    case TipoSemanal:
        fLineas << inicio << Linea(ClavesTarea::DiasSemana, rTarea.tsDiasSemana);
        Agregar_Hasta(fLineas, rTarea);
        break;
    case TipoMensual:
        fLineas << inicio << Linea(ClavesTarea::Meses, rTarea.tsMeses) << Linea(ClavesTarea::Dias, rTarea.tsDias);
        break;
    case TipoHoras:
        fLineas << inicio << Linea(ClavesTarea::RangoHoras, rTarea.tiRangoHoras)
                << Linea(ClavesTarea::RangoHoraInicio, rTarea.tsRangoHoraInicio)
                << Linea(ClavesTarea::RangoHoraFin, rTarea.tsRangoHoraFin)
                << Linea(ClavesTarea::RangoCadaHora, rTarea.tiRangoCadaHora)
                << Linea(ClavesTarea::HorasLista, rTarea.tsHorasLista)
                << Linea(ClavesTarea::DiasSemana, rTarea.tsDiasSemana);
        Agregar_Hasta(fLineas, rTarea);
        break;
    default: // type 5 has no schedule keys
        break;
    }
}

} // namespace

EFechaFueraDeRango::EFechaFueraDeRango(double rdFecha, int riLenguaje)
    : std::runtime_error(Texto_Fuera_De_Rango(rdFecha, riLenguaje).toStdString()) {}

QString EFechaFueraDeRango::Texto() const {
    return QString::fromUtf8(what());
}

QStringList Partir_Lineas(const QString& rsTexto) {
    QStringList lineas;
    Recorrer_Lineas(QStringView(rsTexto), [&](QStringView rsLinea) { lineas << rsLinea.toString(); });
    return lineas;
}

QString Recortar_Valor(QStringView rsValor) {
    return Recortar(rsValor).toString();
}

TValoresTarea::TValoresTarea(const QStringList& rLineas) {
    paEntradas.reserve(size_t(rLineas.size()));
    for (const QString& linea : rLineas)
        Agregar_Linea(linea);
}

void TValoresTarea::Agregar_Linea(QString rsLinea) {
    const QStringView nombre = Nombre_De_Linea(rsLinea);
    if (nombre.isNull())
        return;
    TPlegado plegado;
    Plegar(nombre, plegado);
    const size_t hash = Hash(plegado);
    // Only the first line of a name is kept: a file of repeated lines costs no more than its names.
    if (Buscar(QStringView(plegado.constData(), plegado.size()), hash))
        return;
    const qsizetype inicio = paNombres.size();
    paNombres.append(reinterpret_cast<const QChar*>(plegado.constData()), plegado.size());
    const qsizetype largoNombre = nombre.size();
    // The view points into the line's own buffer, which stays where it is when the list grows.
    paLineas.append(std::move(rsLinea));
    paEntradas.push_back({hash, inicio, plegado.size(), QStringView(paLineas.constLast()).sliced(largoNombre + 1)});
    if (!paIndice.empty())
        paIndice.emplace(hash, paEntradas.size() - 1);
    else if (paEntradas.size() > kEntradasSinIndice)
        for (size_t i = 0; i < paEntradas.size(); ++i)
            paIndice.emplace(paEntradas[i].hash, i);
}

const TValoresTarea::TEntrada* TValoresTarea::Buscar(QStringView rsPlegado, size_t riHash) const {
    if (paIndice.empty()) {
        for (const TEntrada& entrada : paEntradas)
            if (entrada.hash == riHash && Nombre(entrada) == rsPlegado)
                return &entrada;
        return nullptr;
    }
    const auto [desde, hasta] = paIndice.equal_range(riHash);
    for (auto it = desde; it != hasta; ++it)
        if (Nombre(paEntradas[it->second]) == rsPlegado)
            return &paEntradas[it->second];
    return nullptr;
}

const TValoresTarea::TEntrada* TValoresTarea::Buscar(QAnyStringView rsLlave) const {
    TPlegado plegado;
    Plegar(rsLlave, plegado);
    return Buscar(QStringView(plegado.constData(), plegado.size()), Hash(plegado));
}

QStringView TValoresTarea::Vista(QAnyStringView rsLlave) const {
    const TEntrada* entrada = Buscar(rsLlave);
    return entrada ? Recortar(entrada->valor) : QStringView();
}

QString TValoresTarea::Valor(const QString& rsLlave) const {
    return Vista(rsLlave).toString();
}

QString TValoresTarea::Lineas_Numeradas(const QString& rsPrefijo, int riMaximo) const {
    TPlegado plegado;
    Plegar(rsPrefijo, plegado);
    const QStringView prefijo(plegado.constData(), plegado.size());
    // Number -> value of the first line with that number's name (blank or not).
    std::vector<std::pair<int, QStringView>> porNumero;
    for (const TEntrada& entrada : paEntradas) {
        const QStringView nombre = Nombre(entrada);
        if (!nombre.startsWith(prefijo))
            continue;
        const int n = Numero_Canonico(nombre.sliced(prefijo.size()), riMaximo);
        if (n != 0 && std::none_of(porNumero.cbegin(), porNumero.cend(), [&](const auto& p) { return p.first == n; }))
            porNumero.emplace_back(n, entrada.valor);
    }
    std::sort(porNumero.begin(), porNumero.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QString texto;
    for (const auto& [n, valor] : porNumero) {
        const QStringView recortado = Recortar(valor);
        if (recortado.isEmpty())
            continue;
        if (!texto.isEmpty())
            texto += QStringLiteral("\r\n");
        texto += recortado;
    }
    return texto;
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
    lineas << Linea(ClavesTarea::TaskName, rTarea.tsTaskName);
    Agregar_Numeradas(lineas, ClavesTarea::Mensaje, rTarea.tsMensaje, false);
    Agregar_Numeradas(lineas, ClavesTarea::Summary, rTarea.tsSummary, true);
    lineas << Linea(ClavesTarea::Lenguaje, rTarea.tiLenguaje) << Linea(ClavesTarea::Chimora, rTarea.tiChimora);
    Agregar_Sonido(lineas, rTarea);
    lineas << Linea(ClavesTarea::TareaTipo, rTarea.tiTareaTipo);
    Agregar_Programa(lineas, rTarea);
    lineas << Linea_Fecha(ClavesTarea::FechaCreacion, rTarea.tdFechaCreacion, rTarea)
           << Linea(ClavesTarea::SnoozeTime, rTarea.tiSnoozeTime)
           << Linea_Fecha(ClavesTarea::SnoozeRun, rTarea.tdSnoozeRun, rTarea)
           << Linea_Fecha(ClavesTarea::LastRunTime, rTarea.tdLastRunTime, rTarea);
    return lineas;
}

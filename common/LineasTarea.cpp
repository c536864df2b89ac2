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

// A cheap hash (FNV-1a) of a folded name, taken one unit at a time while the name is folded: two
// names compared in a search are told apart by it without comparing their text.
constexpr quint64 kResumenInicial = 14695981039346656037ull;
quint64 Resumir(quint64 riResumen, char16_t rUnidad) {
    return (riResumen ^ rUnidad) * 1099511628211ull;
}

// fPlegado = the case-folded rsNombre; returns its Resumir hash. For ASCII, case folding only
// lowers A-Z, done here in place; anything else goes through Qt's full folding.
quint64 Plegar(QAnyStringView rsNombre, TPlegado& fPlegado) {
    fPlegado.resize(rsNombre.size());
    char16_t* destino = fPlegado.data();
    quint64 resumen = kResumenInicial;
    const bool ascii = rsNombre.visit([&](auto rVista) {
        for (auto c : rVista) {
            const char16_t u = Unidad(c);
            if (u >= 0x80)
                return false;
            *destino = u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u;
            resumen = Resumir(resumen, *destino++);
        }
        return true;
    });
    if (!ascii) {
        const QString plegado = rsNombre.toString().toCaseFolded();
        fPlegado.clear();
        fPlegado.append(reinterpret_cast<const char16_t*>(plegado.utf16()), plegado.size());
        resumen = kResumenInicial;
        for (char16_t u : fPlegado)
            resumen = Resumir(resumen, u);
    }
    return resumen;
}

// The bit of a name's resumen in TValoresTarea::paResumenes: a word and a bit in it, from the
// resumen's best mixed (highest) bits.
std::pair<size_t, quint64> Bit_De_Resumen(quint64 riResumen) {
    return {size_t(riResumen >> 62), quint64{1} << ((riResumen >> 56) & 63)};
}

// The first entry from fDesde on, going round, for which rEs holds; fDesde is left after it.
template <class TEntrada, class TPrueba>
const TEntrada* Buscar_En_Orden(const std::vector<TEntrada>& rEntradas, qsizetype& fDesde, TPrueba rEs) {
    const auto n = qsizetype(rEntradas.size());
    qsizetype i = fDesde < n && fDesde > 0 ? fDesde : 0;
    for (qsizetype vistas = 0; vistas < n; ++vistas) {
        if (rEs(rEntradas[size_t(i)])) {
            fDesde = i + 1;
            return &rEntradas[size_t(i)];
        }
        i = i + 1 < n ? i + 1 : 0;
    }
    return nullptr;
}

// True when the ASCII name rsLlave folds to rsPlegado; false too when rsLlave is not ASCII.
bool Pliega_A(QLatin1StringView rsLlave, QStringView rsPlegado) {
    if (rsLlave.size() != rsPlegado.size())
        return false;
    for (qsizetype i = 0; i < rsLlave.size(); ++i) {
        const auto u = static_cast<unsigned char>(rsLlave.data()[i]);
        if (u >= 0x80 || (u >= 'A' && u <= 'Z' ? char16_t(u + ('a' - 'A')) : char16_t(u)) != rsPlegado[i].unicode())
            return false;
    }
    return true;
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
    for (const QString& linea : rLineas)
        Agregar_Linea(linea);
}

void TValoresTarea::Tomar_Linea(QString& fsLinea) {
    const QStringView nombre = Nombre_De_Linea(fsLinea);
    if (nombre.isNull())
        return;
    TPlegado plegado;
    const quint64 resumen = Plegar(nombre, plegado);
    const QStringView plegadoVista(plegado.constData(), plegado.size());
    // Only the first line of a name is kept: a file of repeated lines costs no more than its names.
    qsizetype desde = 0;
    if (Buscar(plegadoVista, resumen, desde))
        return;
    if (paEntradas.empty()) {
        // Room for a typical file at once, so the first lines do not grow the buffers step by step.
        paEntradas.reserve(32);
        paNombres.reserve(512);
        paValores.reserve(1024);
    }
    TEntrada entrada{0, resumen, paNombres.size(), plegado.size(), -1, 0, fsLinea.size() - nombre.size() - 1};
    paNombres.append(plegadoVista);
    if (fsLinea.size() <= kLineaCorta) {
        entrada.inicioValor = paValores.size();
        paValores.append(QStringView(fsLinea).sliced(nombre.size() + 1));
    } else {
        entrada.linea = paLargas.size();
        entrada.inicioValor = nombre.size() + 1;
        paLargas.append(std::move(fsLinea));
        fsLinea = QString();
    }
    paEntradas.push_back(entrada);
    const auto [palabra, bit] = Bit_De_Resumen(resumen);
    paResumenes[palabra] |= bit;
    if (!paIndice.empty()) {
        paEntradas.back().hash = qHash(plegadoVista);
        paIndice.emplace(paEntradas.back().hash, paEntradas.size() - 1);
    } else if (paEntradas.size() > kEntradasSinIndice) {
        for (size_t i = 0; i < paEntradas.size(); ++i) {
            paEntradas[i].hash = qHash(Nombre(paEntradas[i]));
            paIndice.emplace(paEntradas[i].hash, i);
        }
    }
}

const TValoresTarea::TEntrada* TValoresTarea::Buscar(QStringView rsPlegado, quint64 riResumen,
                                                     qsizetype& fDesde) const {
    if (paIndice.empty()) {
        if (const auto [palabra, bit] = Bit_De_Resumen(riResumen); !(paResumenes[palabra] & bit))
            return nullptr;
        // Few names: comparing them costs less than a hash table.
        return Buscar_En_Orden(paEntradas, fDesde, [&](const TEntrada& rEntrada) {
            return rEntrada.resumen == riResumen && rEntrada.largoNombre == rsPlegado.size() &&
                   Nombre(rEntrada) == rsPlegado;
        });
    }
    const auto [desde, hasta] = paIndice.equal_range(qHash(rsPlegado));
    for (auto it = desde; it != hasta; ++it)
        if (Nombre(paEntradas[it->second]) == rsPlegado)
            return &paEntradas[it->second];
    return nullptr;
}

const TValoresTarea::TEntrada* TValoresTarea::Buscar(QAnyStringView rsLlave, qsizetype& fDesde) const {
    // The readers ask by the ASCII names of the keys: while the names are few they are compared
    // as they are, without folding a copy of the name asked for.
    const TEntrada* encontrada = nullptr;
    const bool comparada = paIndice.empty() && rsLlave.visit([&](auto rVista) {
        if constexpr (std::is_same_v<decltype(rVista), QLatin1StringView>) {
            if (std::all_of(rVista.data(), rVista.data() + rVista.size(),
                            [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
                encontrada = Buscar_En_Orden(
                    paEntradas, fDesde, [&](const TEntrada& rEntrada) { return Pliega_A(rVista, Nombre(rEntrada)); });
                return true;
            }
        }
        return false;
    });
    if (comparada)
        return encontrada;
    TPlegado plegado;
    const quint64 resumen = Plegar(rsLlave, plegado);
    return Buscar(QStringView(plegado.constData(), plegado.size()), resumen, fDesde);
}

QStringView TValoresTarea::Vista(QAnyStringView rsLlave) const {
    qsizetype desde = 0;
    return Vista(rsLlave, desde);
}

QStringView TValoresTarea::Vista(QAnyStringView rsLlave, qsizetype& fDesde) const {
    const TEntrada* entrada = Buscar(rsLlave, fDesde);
    return entrada ? Recortar(Valor_De(*entrada)) : QStringView();
}

QString TValoresTarea::Valor(const QString& rsLlave) const {
    return Vista(rsLlave).toString();
}

QString TValoresTarea::Lineas_Numeradas(const QString& rsPrefijo, int riMaximo) const {
    TPlegado plegado;
    Plegar(rsPrefijo, plegado);
    const QStringView prefijo(plegado.constData(), plegado.size());
    // Number -> value of the first line with that number's name (blank or not); on the stack for
    // the few lines of a usual message.
    QVarLengthArray<std::pair<int, QStringView>, 16> porNumero;
    for (const TEntrada& entrada : paEntradas) {
        const QStringView nombre = Nombre(entrada);
        // Both are folded: the prefix is the same units. A name that is the prefix alone has no number.
        if (nombre.size() <= prefijo.size() || !std::equal(prefijo.begin(), prefijo.end(), nombre.begin()))
            continue;
        const int n = Numero_Canonico(nombre.sliced(prefijo.size()), riMaximo);
        if (n != 0 && std::none_of(porNumero.cbegin(), porNumero.cend(), [&](const auto& p) { return p.first == n; }))
            porNumero.emplace_back(n, Valor_De(entrada));
    }
    std::sort(porNumero.begin(), porNumero.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    qsizetype largo = 0;
    for (const auto& [n, valor] : porNumero)
        largo += valor.size() + 2;
    QString texto;
    if (largo > 0)
        texto.reserve(largo);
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

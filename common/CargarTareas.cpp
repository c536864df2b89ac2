#include "common/CargarTareas.h"

#include "common/ArchivoTarea.h"
#include "common/ClavesTarea.h"
#include "common/LineasTarea.h"
#include "common/ListaArchivos.h"
#include "common/NumeroSinPunto.h"

#include <algorithm>
#include <climits>

namespace {

// Reads keys of one file and turns them into the format error codes of the loader. Values are
// checked as views into the file's lines; only those a record keeps become strings. The keys are
// asked for in about the order the writers write them, so each search starts after the last key
// found.
class TLector {
public:
    explicit TLector(const TValoresTarea& rValores) : pValores(rValores) {}

    QStringView Texto(QLatin1String rsLlave, QStringView rsDefecto = {}) {
        const QStringView valor = pValores.Vista(rsLlave, piDesde);
        return valor.isEmpty() ? rsDefecto : valor;
    }

    // riNoEntero when absent or not an integer, riRango when outside riMin..riMax.
    int Entero(QLatin1String rsLlave, int riNoEntero, int riRango, int riMin, int riMax, int& fValor,
               QStringView rsDefecto = {}) {
        bool ok = false;
        const int valor = Texto(rsLlave, rsDefecto).toInt(&ok, 10);
        if (!ok)
            return riNoEntero;
        if (valor < riMin || valor > riMax)
            return riRango;
        fValor = valor;
        return 0;
    }

    int Fecha(QLatin1String rsLlave, int riIlegible, double& fValor, QStringView rsDefecto = {}) {
        const double valor = Str_To_Float_Sin_Punto(Texto(rsLlave, rsDefecto));
        if (valor == -1)
            return riIlegible;
        fValor = valor;
        return 0;
    }

    // riVacio when absent, riInvalido when a character is not in rsPermitidos.
    int Lista(QLatin1String rsLlave, int riVacio, int riInvalido, QLatin1String rsPermitidos, QString& fValor) {
        const QStringView valor = Texto(rsLlave);
        if (valor.isEmpty())
            return riVacio;
        if (!std::all_of(valor.cbegin(), valor.cend(), [&](QChar c) { return rsPermitidos.contains(c); }))
            return riInvalido;
        fValor = valor.toString();
        return 0;
    }

    // A 24-hour "HH:MM" or "H:MM".
    int Hora(QLatin1String rsLlave, int riVacio, int riLargo, QString& fValor) {
        const QStringView valor = Texto(rsLlave);
        if (valor.isEmpty())
            return riVacio;
        if (valor.size() != 4 && valor.size() != 5)
            return riLargo;
        fValor = valor.toString();
        return 0;
    }

    // The end of a repeating type (always, or until a date), read the same way by each.
    int Hasta(int riNoEntero, int riRango, int riFechaFin, TTipoTarea& fTarea) {
        if (int c = Entero(ClavesTarea::SiempreHasta, riNoEntero, riRango, 0, 1, fTarea.tiSiempreRepetirHasta))
            return c;
        return Fecha(ClavesTarea::FechaFin, riFechaFin, fTarea.tdFechaFin);
    }

private:
    const TValoresTarea& pValores;
    qsizetype piDesde = 0; // the entry after the last key found
};

const QLatin1String kDiasSemana("1234567");
const QLatin1String kListaNumeros("0123456789,");

int Leer_Horas(TLector& l, TTipoTarea& fTarea) {
    int c = 0;
    if ((c = l.Fecha(ClavesTarea::FechaInicio, 34, fTarea.tdFechaInicio)) ||
        (c = l.Entero(ClavesTarea::RangoHoras, 36, 35, 1, 2, fTarea.tiRangoHoras)))
        return c;
    if (fTarea.tiRangoHoras == 1) {
        if ((c = l.Hora(ClavesTarea::RangoHoraInicio, 37, 38, fTarea.tsRangoHoraInicio)) ||
            (c = l.Hora(ClavesTarea::RangoHoraFin, 39, 40, fTarea.tsRangoHoraFin)) ||
            (c = l.Entero(ClavesTarea::RangoCadaHora, 42, 41, 0, INT_MAX, fTarea.tiRangoCadaHora)))
            return c;
    }
    // The list is kept with either mode so that editing the task does not lose it.
    fTarea.tsHorasLista = l.Texto(ClavesTarea::HorasLista).toString();
    if ((c = l.Lista(ClavesTarea::DiasSemana, 43, 44, kDiasSemana, fTarea.tsDiasSemana)))
        return c;
    return l.Hasta(46, 45, 47, fTarea);
}

int Leer_Programa(TLector& l, TTipoTarea& fTarea) {
    int c = 0;
    switch (fTarea.tiTareaTipo) {
    case TipoUnaVez:
        return l.Fecha(ClavesTarea::FechaInicio, 10, fTarea.tdFechaInicio);
    case TipoDiaria:
        return (c = l.Fecha(ClavesTarea::FechaInicio, 11, fTarea.tdFechaInicio)) ? c : l.Hasta(13, 12, 14, fTarea);
    case TipoSemanal:
        if ((c = l.Fecha(ClavesTarea::FechaInicio, 15, fTarea.tdFechaInicio)) ||
            (c = l.Lista(ClavesTarea::DiasSemana, 16, 17, kDiasSemana, fTarea.tsDiasSemana)))
            return c;
        return l.Hasta(19, 18, 20, fTarea);
    case TipoMensual:
        if ((c = l.Fecha(ClavesTarea::FechaInicio, 21, fTarea.tdFechaInicio)) ||
            (c = l.Lista(ClavesTarea::Meses, 22, 23, kListaNumeros, fTarea.tsMeses)))
            return c;
        return l.Lista(ClavesTarea::Dias, 24, 25, kListaNumeros, fTarea.tsDias);
    case TipoHoras:
        return Leer_Horas(l, fTarea);
    case TipoAnual:
        return (c = l.Fecha(ClavesTarea::FechaInicio, 48, fTarea.tdFechaInicio)) ? c : l.Hasta(50, 49, 51, fTarea);
    default: // type 5 has no schedule keys
        return 0;
    }
}

int Validar_Tarea(TLector& l, TTipoTarea& fTarea) {
    int c = 0;
    // Any integer is a valid language; only 1 means Spanish.
    if ((c = l.Entero(ClavesTarea::Lenguaje, 1, 1, INT_MIN, INT_MAX, fTarea.tiLenguaje)))
        return c;
    if (fTarea.tiLenguaje != 1)
        fTarea.tiLenguaje = 0;
    if ((c = l.Entero(ClavesTarea::Chimora, 3, 2, ModoAviso, ModoAvisoYVentana, fTarea.tiChimora)) ||
        (c = l.Entero(ClavesTarea::TocarSonido, 5, 4, 0, 1, fTarea.tiTocarSonido)) ||
        (c = l.Entero(ClavesTarea::UsarSonidoDefault, 7, 6, 1, 2, fTarea.tiUsarSonidoDefault)))
        return c;
    fTarea.tsSonidoElegido = l.Texto(ClavesTarea::SonidoElegido).toString();
    fTarea.tsPathDelSonido = l.Texto(ClavesTarea::PathSonido).toString();
    if ((c = l.Entero(ClavesTarea::RepetirSonido, 9, 8, 0, 1, fTarea.tiRepetirSonido)) ||
        (c = l.Entero(ClavesTarea::TareaTipo, 27, 26, 1, 7, fTarea.tiTareaTipo)) || (c = Leer_Programa(l, fTarea)))
        return c;
    if ((c = l.Fecha(ClavesTarea::FechaCreacion, 28, fTarea.tdFechaCreacion, u"0")) ||
        (c = l.Fecha(ClavesTarea::LastRunTime, 29, fTarea.tdLastRunTime, u"0")) ||
        (c = l.Entero(ClavesTarea::SnoozeTime, 30, 30, INT_MIN, INT_MAX, fTarea.tiSnoozeTime, u"-1")) ||
        (c = l.Fecha(ClavesTarea::SnoozeRun, 31, fTarea.tdSnoozeRun, u"0")))
        return c;
    return l.Entero(ClavesTarea::AutoDelete, 33, 32, 0, 1, fTarea.tiAutoDelete, u"0");
}

} // namespace

void Get_Files(QStringList& fStringList, const QString& rsPath, const QString& rsTipo, bool rbSorted,
               QList<QByteArray>& fIlegibles) {
    fStringList.clear();
    fStringList = Listar_Rutas(rsPath, rsTipo, rbSorted, fIlegibles);
}

int Leer_Tarea(const QString& rsArchivo, TTipoTarea& fTarea) {
    const TValoresTarea valores = Leer_Valores_Archivo_Tarea(rsArchivo);
    // A fresh record carries every default of the type-dependent fields.
    fTarea = TTipoTarea{};
    fTarea.tsFile = rsArchivo;
    fTarea.tsTaskName = valores.Valor(ClavesTarea::TaskName);
    fTarea.tsMensaje = valores.Lineas_Numeradas(ClavesTarea::Mensaje, 500);
    fTarea.tsSummary = valores.Lineas_Numeradas(ClavesTarea::Summary, 50);
    TLector lector(valores);
    return Validar_Tarea(lector, fTarea);
}

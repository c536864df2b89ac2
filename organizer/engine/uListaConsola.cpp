#include "organizer/engine/uListaConsola.h"

#include "common/ArchivoTarea.h"
#include "common/CargarTareas.h"
#include "common/FechaOle.h"
#include "common/NextRunTime.h"
#include "common/Reloj.h"
#include "organizer/engine/uListaTextos.h"
#include "organizer/engine/uTextos.h"

#include <QDir>
#include <algorithm>
#include <utility>

namespace Organizer {

namespace {

// Written by size: a name may hold a NUL, which must not end the output.
void Escribir(std::FILE* rArchivo, const QString& rsTexto) {
    const QByteArray bytes = rsTexto.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), rArchivo);
}

// A path whose bytes are not all UTF-8, written as Texto_En_Una_Linea does and each byte that
// does not decode as \xNN.
QString Ruta_Ilegible(QByteArrayView rRuta) {
    QString texto;
    for (qsizetype i = 0; i < rRuta.size();) {
        const auto c = static_cast<unsigned char>(rRuta[i]);
        const qsizetype largo = c < 0x80 ? 1 : c < 0xC2 ? 0 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : c < 0xF5 ? 4 : 0;
        if (largo > 0 && i + largo <= rRuta.size()) {
            // Qt's decoder refuses overlong forms and surrogates; what survives the round trip is UTF-8.
            const QByteArrayView trozo = rRuta.sliced(i, largo);
            const QString letra = QString::fromUtf8(trozo);
            if (letra.toUtf8() == trozo) {
                texto += Texto_En_Una_Linea(letra);
                i += largo;
                continue;
            }
        }
        texto += QStringLiteral("\\x") + QString::number(c, 16).toUpper().rightJustified(2, QLatin1Char('0'));
        ++i;
    }
    return texto;
}

// What the listing prints of a reminder. The rest of its record is let go as soon as the next run
// is worked out: thousands held for the sort then take a fraction of the memory to fault in.
struct TFilaListada {
    QString psArchivo;
    QString psNombre;
    int piTipo = 0;
    double pdProxima = 0;
    double pdUltima = 0;
};

// riValor (at least 0) with at least riAncho digits.
void Agregar_Cifras(QString& fsTexto, int riValor, int riAncho) {
    char cifras[12];
    int n = 0;
    do {
        cifras[n++] = char('0' + riValor % 10);
        riValor /= 10;
    } while (riValor > 0);
    for (int i = n; i < riAncho; ++i)
        fsTexto += QLatin1Char('0');
    while (n > 0)
        fsTexto += QLatin1Char(cifras[--n]);
}

void Agregar_Fecha_Tsv(QString& fsTexto, double rdValor, const char* rsNinguna) {
    if (rdValor == -1) {
        fsTexto += QLatin1String("startup");
        return;
    }
    if (rdValor <= 0) {
        fsTexto += QLatin1String(rsNinguna);
        return;
    }
    // Date and time are formatted apart: a wall-clock reading inside a daylight-saving gap
    // makes no valid local QDateTime, yet it is the time the task is due.
    const QDate fecha = FechaOle::Fecha(rdValor);
    const QTime hora = FechaOle::Tiempo(rdValor);
    if (!fecha.isValid() || fecha.year() < 1 || fecha.year() > 9999 || !hora.isValid()) {
        fsTexto +=
            fecha.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + hora.toString(QStringLiteral("HH:mm:ss"));
        return;
    }
    // The digits Qt's "yyyy-MM-dd HH:mm:ss" gives, written without parsing the format on every line.
    Agregar_Cifras(fsTexto, fecha.year(), 4);
    fsTexto += QLatin1Char('-');
    Agregar_Cifras(fsTexto, fecha.month(), 2);
    fsTexto += QLatin1Char('-');
    Agregar_Cifras(fsTexto, fecha.day(), 2);
    fsTexto += QLatin1Char(' ');
    Agregar_Cifras(fsTexto, hora.hour(), 2);
    fsTexto += QLatin1Char(':');
    Agregar_Cifras(fsTexto, hora.minute(), 2);
    fsTexto += QLatin1Char(':');
    Agregar_Cifras(fsTexto, hora.second(), 2);
}

void Imprimir_Tsv(const QList<TFilaListada>& rFilas, std::FILE* rSalida) {
    const QChar tab = QLatin1Char('\t');
    // Lines are gathered and written in pieces: a conversion and a write for each line would
    // cost more than the line itself.
    constexpr qsizetype kPieza = qsizetype{64} * 1024;
    QString texto;
    texto.reserve(kPieza + 1024);
    for (const TFilaListada& f : rFilas) {
        texto += Texto_En_Una_Linea(f.psArchivo);
        texto += tab;
        texto += QString::number(f.piTipo);
        texto += tab;
        Agregar_Fecha_Tsv(texto, f.pdProxima, "never");
        texto += tab;
        Agregar_Fecha_Tsv(texto, f.pdUltima, "never");
        texto += tab;
        texto += Nombre_En_Una_Linea(f.psNombre);
        texto += QLatin1Char('\n');
        if (texto.size() >= kPieza) {
            Escribir(rSalida, texto);
            texto.resize(0);
        }
    }
    Escribir(rSalida, texto);
}

void Imprimir_Tabla(QList<TFilaListada> rFilas, int riLenguaje, std::FILE* rSalida) {
    // Sorted by next run, ascending, as the list is at start.
    std::stable_sort(rFilas.begin(), rFilas.end(), [](const TFilaListada& a, const TFilaListada& b) {
        return Comparar_Por_Fecha(a.pdProxima, a.psNombre, b.pdProxima, b.psNombre) < 0;
    });
    const TTextosLista& textos = Textos_Lista(riLenguaje);
    QList<QStringList> filas{{textos.psColumnaNombre, textos.psColumnaProxima, textos.psColumnaUltima}};
    for (const TFilaListada& f : rFilas)
        filas.append({Nombre_En_Una_Linea(f.psNombre), Texto_Proxima_Ejecucion(f.pdProxima, riLenguaje),
                      Texto_Ultima_Ejecucion(f.pdUltima, riLenguaje)});
    qsizetype ancho[2] = {0, 0};
    for (const QStringList& fila : filas)
        for (int c = 0; c < 2; ++c)
            ancho[c] = std::max(ancho[c], fila[c].size());
    for (const QStringList& fila : filas)
        Escribir(rSalida, fila[0].leftJustified(ancho[0] + 2) + fila[1].leftJustified(ancho[1] + 2) + fila[2] +
                              QLatin1Char('\n'));
}

} // namespace

// Error lines name paths as the TSV file field does, so each stays one line.
QString Texto_Sin_Acceso(int riLenguaje, const QString& rsCarpeta) {
    return Texto(riLenguaje, "There is no access to directory: ", "No hay acceso al directorio: ") +
           Texto_En_Una_Linea(rsCarpeta) + QLatin1Char('\n');
}

QString Texto_En_Una_Linea(const QString& rsRuta) {
    // Most paths have nothing to escape: they are returned as they are, without a copy.
    if (std::none_of(rsRuta.cbegin(), rsRuta.cend(), [](QChar c) {
            return c == QLatin1Char('\\') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
        }))
        return rsRuta;
    QString texto;
    texto.reserve(rsRuta.size());
    for (QChar c : rsRuta) {
        switch (c.unicode()) {
        case u'\\':
            texto += QLatin1String("\\\\");
            break;
        case u'\t':
            texto += QLatin1String("\\t");
            break;
        case u'\n':
            texto += QLatin1String("\\n");
            break;
        case u'\r':
            texto += QLatin1String("\\r");
            break;
        default:
            texto += c;
        }
    }
    return texto;
}

int Listar_Tareas(const QString& rsCarpeta, bool rbTsv, int riLenguaje, std::FILE* rSalida, std::FILE* rErrores) {
    if (!QDir(rsCarpeta).exists()) {
        Escribir(rErrores, Texto_Sin_Acceso(riLenguaje, rsCarpeta));
        return 2;
    }
    QStringList archivos;
    QList<QByteArray> ilegibles;
    try {
        Get_Files(archivos, rsCarpeta, QStringLiteral("*.od"), true, ilegibles);
    } catch (const ECarpetaSinAcceso&) {
        Escribir(rErrores, Texto_Sin_Acceso(riLenguaje, rsCarpeta));
        return 2;
    }
    int estado = 0;
    for (const QByteArray& ruta : ilegibles) {
        Escribir(rErrores, Texto(riLenguaje, "Error 207 - Cannot open the task file %1: its name is not valid UTF-8\n",
                                 "Error 207 - No se puede abrir el archivo de recordatorio %1: su nombre no es UTF-8 "
                                 "válido\n")
                               .arg(Ruta_Ilegible(ruta)));
        estado = 1;
    }
    // Every next run is worked out from the one moment the listing began.
    const double ahora = Reloj::Ahora();
    QList<TFilaListada> filas;
    filas.reserve(archivos.size());
    TTipoTarea tarea;
    for (const QString& archivo : archivos) {
        try {
            const int codigo = Leer_Tarea(archivo, tarea);
            if (codigo == 0) {
                const double proxima = Calcular_Next_Run_De_Tarea(tarea, ahora, 0);
                filas.append({std::move(tarea.tsFile), std::move(tarea.tsTaskName), tarea.tiTareaTipo, proxima,
                              tarea.tdLastRunTime});
            } else
                Escribir(rErrores, QStringLiteral("Error 205-") + QString::number(codigo) +
                                       Texto(riLenguaje, " Invalid format: ", " Formato inválido: ") +
                                       Texto_En_Una_Linea(archivo) + QLatin1Char('\n'));
        } catch (const EArchivoTarea& e) {
            Escribir(rErrores, QStringLiteral("Error 207 - ") + Texto_En_Una_Linea(e.Texto()) + QLatin1Char('\n'));
            estado = 1;
        }
    }
    if (rbTsv)
        Imprimir_Tsv(filas, rSalida);
    else
        Imprimir_Tabla(std::move(filas), riLenguaje, rSalida);
    return estado;
}

} // namespace Organizer

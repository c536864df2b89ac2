#include "EscriturasTarea.h"

#include "ArchivoTarea.h"
#include "Cifrado.h"
#include "LineasTarea.h"
#include "NumeroSinPunto.h"
#include "Reloj.h"

#include <QFile>
#include <QFileInfo>
#include <initializer_list>
#include <utility>

namespace {

using TCambio = std::pair<QString, QString>;

void Cambiar_Llaves(const QString& rsArchivo, std::initializer_list<TCambio> rCambios) {
    if (Es_Archivo_De_Prueba(rsArchivo))
        return;
    QStringList almacenadas = Leer_Lineas_Almacenadas(rsArchivo);
    QStringList planas = almacenadas;
    for (QString& linea : planas)
        linea = DesEncriptar(linea);
    for (const auto& [llave, valor] : rCambios) {
        const qsizetype i = Fijar_Valor_De_Llave(planas, llave, valor);
        if (i < almacenadas.size())
            almacenadas[i] = Encriptar(planas.at(i));
        else
            almacenadas << Encriptar(planas.at(i));
    }
    Grabar_Lineas_Almacenadas(rsArchivo, almacenadas);
}

void Renombrar(const QString& rsDesde, const QString& rsHacia) {
    QFile archivo(rsDesde);
    if (!archivo.rename(rsHacia)) {
        if (!QFileInfo::exists(rsDesde))
            throw EArchivoTareaNoEncontrado(rsDesde);
        throw EArchivoTarea(QStringLiteral("Cannot rename ") + rsDesde + QStringLiteral(" to ") + rsHacia +
                            QStringLiteral(": ") + archivo.errorString());
    }
}

} // namespace

void Grabar_LastRunTime(const QString& rsArchivo, double rdVencimiento) {
    Cambiar_Llaves(rsArchivo, {{QStringLiteral("LastRunTime"), Float_To_Str_Sin_Punto(rdVencimiento)}});
}

void Grabar_Snooze(const QString& rsArchivo, int riMinutos) {
    Restaurar_AutoDelete(rsArchivo);
    const double corrida = Reloj::Ahora() + riMinutos / 1440.0;
    Cambiar_Llaves(rsArchivo, {{QStringLiteral("SnoozeTime"), QString::number(riMinutos)},
                               {QStringLiteral("SnoozeRun"), Float_To_Str_Sin_Punto(corrida)}});
}

void Cancelar_Snooze(const QString& rsArchivo) {
    Cambiar_Llaves(rsArchivo, {{QStringLiteral("SnoozeRun"), QStringLiteral("0")}});
}

void Renombrar_AutoDelete(const QString& rsArchivo) {
    Renombrar(rsArchivo, rsArchivo + QLatin1Char('b'));
}

bool Restaurar_AutoDelete(const QString& rsArchivo) {
    const QString borrado = rsArchivo + QLatin1Char('b');
    if (!QFileInfo::exists(borrado))
        return false;
    Renombrar(borrado, rsArchivo);
    return true;
}

#include "platform/Bitacora.h"

#include "common/ArchivosPrivados.h"
#include "common/FechaOle.h"
#include "common/Reloj.h"

#include <QFile>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

namespace {
QMutex& Guardia() {
    static QMutex guardia;
    return guardia;
}
} // namespace

QString Marca_De_Tiempo_Bitacora(double rdFecha) {
    const QLocale sistema = QLocale::system();
    // Qt's long time carries the time zone; the log's long time is the clock reading alone.
    QString formatoHora = sistema.timeFormat(QLocale::LongFormat);
    formatoHora.remove(QRegularExpression(QStringLiteral("\\s*t+\\s*$")));
    formatoHora.remove(QRegularExpression(QStringLiteral("^\\s*t+\\s*")));
    return sistema.toString(FechaOle::Fecha(rdFecha), QLocale::ShortFormat) + QLatin1Char(' ') +
           sistema.toString(FechaOle::Tiempo(rdFecha), formatoHora);
}

bool Add_To_Log(const QString& rsArchivo, const QString& rsLinea) {
    QMutexLocker lock(&Guardia());
    QByteArray contenido;
    QFile anterior(rsArchivo);
    if (anterior.exists()) {
        if (!anterior.open(QIODevice::ReadOnly))
            return false;
        contenido = anterior.readAll();
        anterior.close();
        if (!contenido.isEmpty() && !contenido.endsWith('\n'))
            contenido += '\n';
        if (contenido.count('\n') > 100)
            contenido.clear();
    }
    contenido += (Marca_De_Tiempo_Bitacora(Reloj::Ahora()) + QStringLiteral(" - ") + rsLinea).toUtf8() + '\n';
    return Grabar_Archivo_Privado(rsArchivo, contenido);
}

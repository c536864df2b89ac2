#include "platform/Bitacora.h"

#include "common/ArchivosPrivados.h"
#include "common/FechaOle.h"
#include "common/Reloj.h"
#include "platform/Avisos.h"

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
    using R = TLecturaAcotada::TResultado;
    QString problema;
    {
        QMutexLocker lock(&Guardia());
        const TLecturaAcotada anterior = Leer_Archivo_Acotado(rsArchivo, kBytesMaximoBitacora);
        QByteArray contenido;
        switch (anterior.pResultado) {
        case R::Leido:
            contenido = anterior.pBytes;
            if (!contenido.isEmpty() && !contenido.endsWith('\n'))
                contenido += '\n';
            if (contenido.count('\n') > 100)
                contenido.clear();
            break;
        case R::NoExiste:
        case R::Grande:
            // Too long for a log (a file without line breaks never reaches the line bound): it
            // starts anew, as a full one does, without being read.
            break;
        case R::NoRegular:
        case R::Error:
            problema = Causa_Lectura(anterior, kBytesMaximoBitacora);
            break;
        }
        if (problema.isNull()) {
            contenido += (Marca_De_Tiempo_Bitacora(Reloj::Ahora()) + QStringLiteral(" - ") + rsLinea).toUtf8() + '\n';
            if (Grabar_Archivo_Privado(rsArchivo, contenido, &problema))
                return true;
        }
    }
    // Outside the lock: the report may itself come back here, where it is written nowhere.
    Avisar_Una_Vez(QStringLiteral("Bitacora:") + rsArchivo,
                   QStringLiteral("Cannot write the log ") + rsArchivo + QStringLiteral(": ") + problema);
    return false;
}

/*
 * Turns OLE date-times into display texts in English or Spanish, and turns 24-hour and 12-hour
 * time texts back into date-times. Relative words for yesterday, today and tomorrow are measured
 * against Reloj::Ahora(). The 12-hour reader first rewrites its text as "HH:MM" in a small stack
 * buffer (THora), and the 24-hour reader then parses that, so both share one set of range checks.
 * Bad input gives 0 or an empty text rather than an error. Extraer_Cadena_Hasta_Signo walks a
 * separated list by consuming the caller's string.
 */
#include "common/TextoFecha.h"

#include "common/FechaOle.h"
#include "common/NombresFecha.h"
#include "common/Reloj.h"

#include <QVarLengthArray>

namespace {

// riDiasHastaHoy counts the days from the date to today, so 1 is yesterday and -1 is tomorrow. Any
// other count, or a language other than 0 or 1, gives an empty text, and the caller then falls
// back to the month form.
QString Palabra_Relativa(int riDiasHastaHoy, int riLenguaje) {
    const bool espaniol = riLenguaje == 1;
    if (riLenguaje != 0 && !espaniol)
        return {};
    switch (riDiasHastaHoy) {
    case 0:
        return espaniol ? QStringLiteral("Hoy") : QStringLiteral("Today");
    case 1:
        return espaniol ? QStringLiteral("Ayer") : QStringLiteral("Yesterday");
    case -1:
        return espaniol ? QStringLiteral("Mañana") : QStringLiteral("Tomorrow");
    default:
        return {};
    }
}

} // namespace

QString Int_To_Str_Con_Ceros(int riNumero, int riAncho) {
    // rightJustified pads but never truncates: 7 with width 2 gives "07", while 123 with width 2
    // stays "123".
    return QString::number(riNumero).rightJustified(riAncho, u'0');
}

double Obtener_Fecha_Hora(double rdFecha, double rdHora) {
    if (!FechaOle::EsValida(rdFecha) || !FechaOle::EsValida(rdHora))
        return 0;
    const QTime hora = FechaOle::Tiempo(rdHora);
    // Milliseconds of rdHora are dropped here: 08:05:30.750 gives 29130 seconds, so 29130/86400 of
    // a day goes onto the day of rdFecha.
    const int segundos = hora.hour() * 3600 + hora.minute() * 60 + hora.second();
    return FechaOle::Con_Hora(FechaOle::Dia(rdFecha), segundos / 86400.0);
}

QString Convertir_FechaHora_a_Cadena(double rdFecha, const QString& rsSeparador, bool rbIncluirFecha,
                                     bool rbIncluirHora, bool rbSegundos, bool rbDosDigitosHora, bool rbAyerHoyManiana,
                                     int riLenguaje) {
    if (!FechaOle::EsValida(rdFecha))
        return {};
    const QDate fecha = FechaOle::Fecha(rdFecha);
    const QTime tiempo = FechaOle::Tiempo(rdFecha);

    int hora = tiempo.hour();
    // The suffix comes from the 24-hour value before the hour is folded, so 12 stays "12 PM", 0
    // stays "0 AM" (never 12), and 13 becomes "1 PM".
    const QString sufijo = hora < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM");
    if (hora > 12)
        hora -= 12;
    const QString textoHora = rbDosDigitosHora ? Int_To_Str_Con_Ceros(hora, 2) : QString::number(hora);

    QString textoFecha;
    if (rbAyerHoyManiana) {
        const QDate hoy = FechaOle::Fecha(Reloj::Ahora());
        // When "now" is no valid date, textoFecha stays empty and the month form is used.
        if (hoy.isValid())
            textoFecha = Palabra_Relativa(static_cast<int>(fecha.daysTo(hoy)), riLenguaje);
    }
    if (textoFecha.isEmpty()) {
        const QString mes = NombresFecha::Abreviatura_Mes(fecha.month(), riLenguaje);
        // English gives "Jan 5, 2011"; any other language gives day/month/year with that
        // language's abbreviation.
        if (riLenguaje == 0)
            textoFecha =
                mes + u' ' + QString::number(fecha.day()) + QStringLiteral(", ") + QString::number(fecha.year());
        else
            textoFecha = QString::number(fecha.day()) + u'/' + mes + u'/' + QString::number(fecha.year());
    }

    QString textoTiempo = textoHora + u':' + Int_To_Str_Con_Ceros(tiempo.minute(), 2);
    if (rbSegundos)
        textoTiempo += u':' + Int_To_Str_Con_Ceros(tiempo.second(), 2);
    textoTiempo += sufijo;

    // With only one flag set, that part comes back alone. With both flags set, or neither, date
    // and time are joined, with a space when rsSeparador is empty.
    if (rbIncluirFecha && !rbIncluirHora)
        return textoFecha;
    if (rbIncluirHora && !rbIncluirFecha)
        return textoTiempo;
    return textoFecha + (rsSeparador.isEmpty() ? QStringLiteral(" ") : rsSeparador) + textoTiempo;
}

QString Convertir_Fecha_a_HHMM(double rdFecha, bool rbAMPM) {
    if (!FechaOle::EsValida(rdFecha))
        return {};
    const QTime tiempo = FechaOle::Tiempo(rdFecha);
    const int hora = tiempo.hour();
    const QString minuto = Int_To_Str_Con_Ceros(tiempo.minute(), 2);
    if (!rbAMPM)
        return Int_To_Str_Con_Ceros(hora, 2) + u':' + minuto;
    // In 12-hour form, hour 0 shows as 12 AM and hour 12 as 12 PM; 13 to 23 lose 12, so 13:05
    // gives "01:05 PM".
    if (hora == 0)
        return QStringLiteral("12:") + minuto + QStringLiteral(" AM");
    if (hora == 12)
        return QStringLiteral("12:") + minuto + QStringLiteral(" PM");
    if (hora > 12)
        return Int_To_Str_Con_Ceros(hora - 12, 2) + u':' + minuto + QStringLiteral(" PM");
    return Int_To_Str_Con_Ceros(hora, 2) + u':' + minuto + QStringLiteral(" AM");
}

namespace {

// A short time text; the conversions below build theirs on the stack.
using THora = QVarLengthArray<char16_t, 16>;

QStringView Vista(const THora& rHora) {
    return QStringView(rHora.constData(), rHora.size());
}

// rsCadena with a "0" before it when it has riLargo - 1 characters, in fHora; else rsCadena itself.
QStringView Con_Cero_Delante(QStringView rsCadena, qsizetype riLargo, THora& fHora) {
    if (rsCadena.size() != riLargo - 1)
        return rsCadena;
    // The returned view points into fHora, so the caller's buffer must outlive it. "8:05 PM" with
    // riLargo 8 becomes "08:05 PM".
    fHora.append(u'0');
    fHora.append(rsCadena.utf16(), rsCadena.size());
    return Vista(fHora);
}

void Agregar(THora& fHora, QStringView rsTexto) {
    fHora.append(rsTexto.utf16(), rsTexto.size());
}

void HHMM_De_AMPM(QStringView rsCadena, THora& fHHMM) {
    THora conCero;
    const QStringView texto = Con_Cero_Delante(rsCadena, 8, conCero);
    // Midnight and noon are caught as whole texts before the general rules below.
    if (texto == u"12:00 AM" || texto == u"00:00 AM")
        return Agregar(fHHMM, u"00:00");
    if (texto == u"12:00 PM")
        return Agregar(fHHMM, u"12:00");

    const bool completo = texto.size() == 8;
    // A text that is not 8 characters long after padding leaves hh empty. It is then never AM, and
    // its hour read fails, giving "12:00".
    const QStringView hh = completo ? texto.left(2) : QStringView();
    const QStringView mm = texto.mid(3, 2);
    // Only a and m upper-case to "AM".
    if (completo && (texto[6] == u'A' || texto[6] == u'a') && (texto[7] == u'M' || texto[7] == u'm')) {
        Agregar(fHHMM, hh == u"12" ? QStringView(u"00") : hh);
        fHHMM.append(u':');
        return Agregar(fHHMM, mm);
    }

    // Anything that is not AM counts as PM; an unreadable hour (a 24-hour text, say) gives noon.
    bool horaOk = false;
    const int hora = hh.toInt(&horaOk);
    if (!horaOk)
        return Agregar(fHHMM, u"12:00");
    // 12 PM keeps 12; any other hour gets 12 added, so "08:30 PM" gives "20:30".
    if (hh == u"12") {
        Agregar(fHHMM, hh);
    } else {
        // Two characters of hour read as -9 to 99, so this is 3 to 111: at least two digits.
        const int tarde = hora + 12;
        // A sum of 100 or more gives three digits: "99:00 PM" gives "111:00", which Hora_De_HHMM
        // then refuses by its length.
        if (tarde >= 100)
            fHHMM.append(char16_t(u'0' + tarde / 100));
        fHHMM.append(char16_t(u'0' + tarde / 10 % 10));
        fHHMM.append(char16_t(u'0' + tarde % 10));
    }
    fHHMM.append(u':');
    Agregar(fHHMM, mm);
}

double Hora_De_HHMM(double raFecha, QStringView rsCadena) {
    THora conCero;
    // A four-character "8:30" is padded to "08:30". The result is the day of raFecha plus
    // (8*60+30)/1440 = 510/1440 of a day.
    const QStringView texto = Con_Cero_Delante(rsCadena, 5, conCero);
    if (texto.size() != 5 || !FechaOle::EsValida(raFecha))
        return 0;
    // Only the digit positions count; the separator is never checked ("08.30" reads as 08:30).
    bool horaOk = false, minutoOk = false;
    const int hora = texto.left(2).toInt(&horaOk);
    const int minuto = texto.mid(3, 2).toInt(&minutoOk);
    if (!horaOk || !minutoOk || hora < 0 || hora > 23 || minuto < 0 || minuto > 59)
        return 0;
    return FechaOle::Con_Hora(FechaOle::Dia(raFecha), (hora * 60 + minuto) / 1440.0);
}

} // namespace

double Convertir_HHMM_a_Fecha(double raFecha, const QString& rsCadena) {
    return Hora_De_HHMM(raFecha, rsCadena);
}

QString Convertir_HHMMAMPM_a_HHMM(const QString& rsCadena) {
    THora hhmm;
    HHMM_De_AMPM(rsCadena, hhmm);
    // The view into the stack buffer is copied into a QString before hhmm goes out of scope.
    return Vista(hhmm).toString();
}

double Convertir_HHMMAMPM_a_Fecha(double raFecha, QStringView rsCadena) {
    THora hhmm;
    HHMM_De_AMPM(rsCadena, hhmm);
    // hhmm lives until Hora_De_HHMM returns, so the view it is given stays valid while it is read.
    return Hora_De_HHMM(raFecha, Vista(hhmm));
}

QString Extraer_Cadena_Hasta_Signo(QString& fsCadena, const QString& rsSigno) {
    // An empty separator would "match" at 0 and never consume anything.
    const qsizetype posicion = rsSigno.isEmpty() ? -1 : fsCadena.indexOf(rsSigno);
    if (posicion < 0) {
        QString todo = fsCadena;
        fsCadena.clear();
        return todo;
    }
    QString antes = fsCadena.left(posicion);
    // The separator is removed as well, so "a;b;c" split on ";" gives "a" and leaves "b;c". The
    // last call gives "c" and empties the string.
    fsCadena.remove(0, posicion + rsSigno.size());
    return antes;
}

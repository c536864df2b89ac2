#pragma once
#include <QString>

// Date, time and number text: how date-times are shown to the user, and the 24-hour ("08:00")
// and 12-hour ("08:00 AM") time texts of hourly tasks. Date-times are OLE values in local
// wall-clock time (FechaOle); a value outside the OLE range is no date.

// Decimal text of riNumero, left-padded with "0" to riAncho characters.
QString Int_To_Str_Con_Ceros(int riNumero, int riAncho);

// The date of rdFecha at the time of day of rdHora, to the whole second; 0 when either is no date.
double Obtener_Fecha_Hora(double rdFecha, double rdHora);

// Display text such as "Today at 8:05:00 AM", "Jan 5, 2011 at 11:30:00 PM" or
// "5/Ene/2011 a las 0:15:00 AM". riLenguaje 0 English, 1 Spanish; "today" is Reloj::Ahora().
// Empty for a value that is no date.
QString Convertir_FechaHora_a_Cadena(double rdFecha, const QString& rsSeparador, bool rbIncluirFecha,
                                     bool rbIncluirHora, bool rbSegundos, bool rbDosDigitosHora, bool rbAyerHoyManiana,
                                     int riLenguaje);

// "HH:MM" (00-23), or with rbAMPM "hh:MM AM"/"hh:MM PM" (01-12). Empty for a value that is no date.
QString Convertir_Fecha_a_HHMM(double rdFecha, bool rbAMPM);

// The date of raFecha at the time "HH:MM" or "H:MM"; 0 when the text is not such a time.
double Convertir_HHMM_a_Fecha(double raFecha, const QString& rsCadena);

// "hh:MM AM"/"hh:MM PM" (or "h:MM PM") to "HH:MM"; "12:00" when the hour is unreadable.
QString Convertir_HHMMAMPM_a_HHMM(const QString& rsCadena);
// Convertir_HHMM_a_Fecha(raFecha, Convertir_HHMMAMPM_a_HHMM(rsCadena)) without building a string.
double Convertir_HHMMAMPM_a_Fecha(double raFecha, QStringView rsCadena);

// The text before the first rsSigno; fsCadena keeps the text after it (or becomes empty when
// there is no rsSigno), so repeated calls walk a list.
QString Extraer_Cadena_Hasta_Signo(QString& fsCadena, const QString& rsSigno);

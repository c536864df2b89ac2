#include "platform/AjustesIniciales.h"

namespace {

QString Leer(const TRegistro& rRegistro, const char* rsNombre) {
    return rRegistro.Leer(HKEY_CURRENT_USER, LlavePrograma, QString::fromLatin1(rsNombre), QString());
}

// Only A to Z are lowered, as the language names were compared.
QString Minusculas_Ascii(QString rsTexto) {
    for (QChar& c : rsTexto) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return rsTexto;
}

int Entero_O(const QString& rsTexto, int riDefecto) {
    bool ok = false;
    int valor = rsTexto.toInt(&ok);
    return ok ? valor : riDefecto;
}

} // namespace

int Lenguaje_Del_Sistema(const QLocale& rLocale) {
    const QString nombre = Minusculas_Ascii(QLocale::languageToString(rLocale.language()) + QLatin1Char(' ') +
                                            rLocale.nativeLanguageName());
    if (nombre.contains(QLatin1String("english")))
        return 0;
    if (nombre.contains(QLatin1String("spanish")) || nombre.contains(QStringLiteral("español")))
        return 1;
    return 0;
}

int Leer_Lenguaje_Inicial(const TRegistro& rRegistro, const QLocale& rLocale) {
    if (Leer(rRegistro, "Language").isEmpty()) {
        const QString sistema =
            rRegistro.Leer(HKEY_LOCAL_MACHINE, LlavePrograma, QStringLiteral("Language"), QString());
        if (!sistema.isEmpty())
            rRegistro.Grabar(HKEY_CURRENT_USER, LlavePrograma, QStringLiteral("Language"), sistema);
    }
    const QString usuario = Leer(rRegistro, "Language");
    if (!usuario.isEmpty())
        return usuario == QLatin1String("1") ? 1 : 0;
    const int lenguaje = Lenguaje_Del_Sistema(rLocale);
    rRegistro.Grabar(HKEY_CURRENT_USER, LlavePrograma, QStringLiteral("Language"), QString::number(lenguaje));
    return lenguaje;
}

int Leer_Lenguaje_Guardado(const TRegistro& rRegistro, const QLocale& rLocale) {
    QString valor = Leer(rRegistro, "Language");
    if (valor.isEmpty())
        valor = rRegistro.Leer(HKEY_LOCAL_MACHINE, LlavePrograma, QStringLiteral("Language"), QString());
    if (valor.isEmpty())
        return Lenguaje_Del_Sistema(rLocale);
    return valor == QLatin1String("1") ? 1 : 0;
}

QString Linea_Run_Esperada(const QString& rsArchivoPrograma) {
    return QLatin1Char('"') + rsArchivoPrograma + QStringLiteral("\" silent");
}

TAjustesIniciales Leer_Ajustes_Iniciales(const TRegistro& rRegistro, const QString& rsArchivoPrograma,
                                         const std::function<bool(const QString&)>& rFuenteInstalada) {
    TAjustesIniciales ajustes;
    ajustes.psDefaultSound = Leer(rRegistro, "DefaultSound");
    if (ajustes.psDefaultSound.isEmpty()) {
        ajustes.psDefaultSound = QStringLiteral("s1.mp3");
        rRegistro.Grabar(HKEY_CURRENT_USER, LlavePrograma, QStringLiteral("DefaultSound"), ajustes.psDefaultSound);
    }

    const QString run = rRegistro.Leer(HKEY_CURRENT_USER, LlaveRun, QString::fromLatin1(ValorRun), QString());
    ajustes.pbStartWithWindows = !run.isEmpty() && run == Linea_Run_Esperada(rsArchivoPrograma);

    ajustes.pbWakeUpComputer = Leer(rRegistro, "WakeUpComputer") != QLatin1String("0");
    const int espera = Entero_O(Leer(rRegistro, "WaitTimeAlert"), 10);
    ajustes.piDesktopAlertDuracion = espera < 1 || espera > 99999 ? 10 : espera;
    ajustes.pbDesktopAlertPermanent = Leer(rRegistro, "PermanentAlert") == QLatin1String("1");
    ajustes.piDefaultSnoozeTime = Entero_O(Leer(rRegistro, "SnoozeTime"), 10);

    ajustes.psFontMensaje = Leer(rRegistro, "Font");
    if (ajustes.psFontMensaje.isEmpty())
        ajustes.psFontMensaje = QStringLiteral("Segoe UI");
    if (!rFuenteInstalada(ajustes.psFontMensaje))
        ajustes.psFontMensaje = QStringLiteral("Arial");
    ajustes.pbMostrarPerdidos = Leer(rRegistro, "ShowMissedReminders") != QLatin1String("0");
    return ajustes;
}

/*
 * Turns the stored settings into a TAjustes at start-up, using the default of each TClaveAjuste
 * when a value is missing or unusable. The language is settled on its own: Leer_Lenguaje_Inicial
 * may copy the system-wide value into the user's settings or write the one chosen from the locale,
 * while Leer_Lenguaje_Guardado follows the same chain without writing anything.
 * Leer_Ajustes_Iniciales writes only the default sound back when none is stored; its other
 * fallbacks stay in memory.
 */
#include "platform/AjustesIniciales.h"

namespace {

// A missing value reads as empty text.
QString Leer(const TRegistro& rRegistro, const TClaveAjuste& rClave) {
    return rRegistro.Leer(HKEY_CURRENT_USER, LlavePrograma, rClave.Nombre(), QString());
}

// A yes/no value: what is not the opposite of the default is the default.
bool Si_No(const TRegistro& rRegistro, const TClaveAjuste& rClave) {
    // WakeUpComputer, for example, defaults to "1", so only a stored "0" turns it off; empty text
    // or any other text keeps it on.
    const QString contrario = rClave.Si() ? QStringLiteral("0") : QStringLiteral("1");
    return Leer(rRegistro, rClave) == contrario ? !rClave.Si() : rClave.Si();
}

// Only A to Z are lowered, as the language names were compared.
QString Minusculas_Ascii(QString rsTexto) {
    // Lowering only A to Z keeps the result free of the locale's own case rules.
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
    // Joins the language name Qt gives with the language's own name, which is "spanish español"
    // for a Spanish locale. English is tested first, and every language that matches neither gives
    // 0.
    const QString nombre = Minusculas_Ascii(QLocale::languageToString(rLocale.language()) + QLatin1Char(' ') +
                                            rLocale.nativeLanguageName());
    if (nombre.contains(QLatin1String("english")))
        return 0;
    if (nombre.contains(QLatin1String("spanish")) || nombre.contains(QStringLiteral("español")))
        return 1;
    return 0;
}

int Leer_Lenguaje_Inicial(const TRegistro& rRegistro, const QLocale& rLocale) {
    // On a first run the system-wide value, when there is one, is copied into the user's settings.
    if (Leer(rRegistro, ClaveLanguage).isEmpty()) {
        const QString sistema = rRegistro.Leer(HKEY_LOCAL_MACHINE, LlavePrograma, ClaveLanguage.Nombre(), QString());
        if (!sistema.isEmpty())
            rRegistro.Grabar(HKEY_CURRENT_USER, LlavePrograma, ClaveLanguage.Nombre(), sistema);
    }
    const QString usuario = Leer(rRegistro, ClaveLanguage);
    if (!usuario.isEmpty())
        return usuario == QLatin1String("1") ? 1 : 0;
    const int lenguaje = Lenguaje_Del_Sistema(rLocale);
    // With nothing stored anywhere the locale decides, and that choice is written so that later
    // starts read it.
    rRegistro.Grabar(HKEY_CURRENT_USER, LlavePrograma, ClaveLanguage.Nombre(), QString::number(lenguaje));
    return lenguaje;
}

// Follows the same order as Leer_Lenguaje_Inicial (user, then system, then locale) but writes
// nothing.
int Leer_Lenguaje_Guardado(const TRegistro& rRegistro, const QLocale& rLocale) {
    QString valor = Leer(rRegistro, ClaveLanguage);
    if (valor.isEmpty())
        valor = rRegistro.Leer(HKEY_LOCAL_MACHINE, LlavePrograma, ClaveLanguage.Nombre(), QString());
    if (valor.isEmpty())
        return Lenguaje_Del_Sistema(rLocale);
    return valor == QLatin1String("1") ? 1 : 0;
}

QString Linea_Run_Esperada(const QString& rsArchivoPrograma) {
    // The path is quoted so that spaces survive: /opt/x y/Organizer gives "/opt/x y/Organizer"
    // silent.
    return QLatin1Char('"') + rsArchivoPrograma + QStringLiteral("\" silent");
}

TEstiloNotificacion Estilo_Notificacion_De_Sesion(bool rbWayland) {
    return rbWayland ? TEstiloNotificacion::Escritorio : TEstiloNotificacion::Integrada;
}

TAjustes Leer_Ajustes_Iniciales(const TRegistro& rRegistro, const QString& rsArchivoPrograma,
                                const std::function<bool(const QString&)>& rFuenteInstalada) {
    TAjustes ajustes;
    ajustes.psDefaultSound = Leer(rRegistro, ClaveDefaultSound);
    if (ajustes.psDefaultSound.isEmpty()) {
        ajustes.psDefaultSound = ClaveDefaultSound.Defecto();
        rRegistro.Grabar(HKEY_CURRENT_USER, LlavePrograma, ClaveDefaultSound.Nombre(), ajustes.psDefaultSound);
    }

    const QString run = rRegistro.Leer(HKEY_CURRENT_USER, LlaveRun, QString::fromLatin1(ValorRun), QString());
    // Only an entry equal to the expected line counts, so an entry pointing to another path reads
    // as off.
    ajustes.pbStartWithWindows = !run.isEmpty() && run == Linea_Run_Esperada(rsArchivoPrograma);

    ajustes.pbWakeUpComputer = Si_No(rRegistro, ClaveWakeUpComputer);
    const int espera = Entero_O(Leer(rRegistro, ClaveWaitTimeAlert), ClaveWaitTimeAlert.Entero());
    // A value outside 1 to 99999, or one that is not a number, gives the default of 10.
    ajustes.piDesktopAlertDuracion = espera < 1 || espera > 99999 ? ClaveWaitTimeAlert.Entero() : espera;
    ajustes.pbDesktopAlertPermanent = Si_No(rRegistro, ClavePermanentAlert);
    // Any whole number is taken as it stands; text that is not a whole number gives 10.
    ajustes.piDefaultSnoozeTime = Entero_O(Leer(rRegistro, ClaveSnoozeTime), ClaveSnoozeTime.Entero());

    // A family this system does not have is the desktop's font in memory; the file keeps its name.
    ajustes.psFontMensaje = Familia_Sin_Fabricante(Leer(rRegistro, ClaveFont));
    if (!ajustes.psFontMensaje.isEmpty() && !rFuenteInstalada(ajustes.psFontMensaje))
        ajustes.psFontMensaje.clear();
    ajustes.pbMostrarPerdidos = Si_No(rRegistro, ClaveShowMissedReminders);
    // An unknown value is no choice either.
    const QString estilo = Leer(rRegistro, ClaveNotificationStyle);
    // A stored "BuiltIn" or "Desktop" decides the style; missing or unknown text follows the
    // session.
    if (estilo == ClaveNotificationStyle.Defecto())
        ajustes.pEstiloNotificacion = TEstiloNotificacion::Integrada;
    else if (estilo == QLatin1String(EstiloNotificacionDesktop))
        ajustes.pEstiloNotificacion = TEstiloNotificacion::Escritorio;
    else
        ajustes.pEstiloNotificacion = Estilo_Notificacion_De_Sesion();
    return ajustes;
}

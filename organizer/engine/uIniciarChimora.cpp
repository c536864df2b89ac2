/*
 * Starts the alert window program for one reminder without waiting for it. The program path is
 * built from the settings' program folder. The sound is either the default sound now set, taken
 * from the sounds folder, or the task's own sound path. A missing program and a failed start come
 * back as different failures.
 */
#include "organizer/engine/uIniciarChimora.h"

#include "common/NerlaConfig.h"
#include "platform/Procesos.h"

#include <QFileInfo>
#include <cerrno>

namespace Organizer {

namespace {
// Adds a slash only when one is missing, so "/opt/x" and "/opt/x/" both give "/opt/x/".
QString Con_Barra(const QString& rsCarpeta) {
    return rsCarpeta.endsWith(QLatin1Char('/')) ? rsCarpeta : rsCarpeta + QLatin1Char('/');
}
} // namespace

TChimoraIniciado Iniciar_Chimora(const TTipoTarea& rTarea, const TAjustesChimora& rAjustes) {
    const QString programa = Con_Barra(rAjustes.psEXEPath) + QStringLiteral("Chimora");
    // Checked before starting, so a missing program is reported as Falta with ENOENT's text and
    // the path, apart from other start failures.
    if (!QFileInfo::exists(programa))
        return {TChimoraIniciado::TFalla::Falta, Texto_Error_Sistema(ENOENT) + QStringLiteral(": ") + programa};
    // The default sound as it is set at this moment.
    const QString sonido = rTarea.tiUsarSonidoDefault == 1
                               ? Con_Barra(rAjustes.psAppDataSoundsAllUsers) + rAjustes.pAjustes.psDefaultSound
                               : rTarea.tsPathDelSonido;
    const TProcesoIniciado proceso = Iniciar_Programa(
        programa, {rTarea.tsFile, sonido, QString::fromLatin1(NerlaConfig::LaunchToken),
                   QString::number(rAjustes.pAjustes.piDefaultSnoozeTime), rAjustes.pAjustes.psFontMensaje});
    if (!proceso.Iniciado())
        return {TChimoraIniciado::TFalla::NoInicio, proceso.psError};
    return {};
}

} // namespace Organizer

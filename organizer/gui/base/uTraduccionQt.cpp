/*
 * Installs or removes Qt's Spanish translation for the running application. The single translator
 * is found again by its object name among the application's direct children, so repeated calls
 * reuse it instead of adding new ones.
 */
#include "organizer/gui/base/uTraduccionQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace Organizer {

namespace {

const QString NombreTraductor = QStringLiteral("TraductorQt");

} // namespace

void Aplicar_Traduccion_Qt(int riLenguaje) {
    QCoreApplication* aplicacion = QCoreApplication::instance();
    if (!aplicacion)
        return;
    // One translator per application, owned by it, so nothing outlives the application.
    auto* traductor = aplicacion->findChild<QTranslator*>(NombreTraductor, Qt::FindDirectChildrenOnly);
    if (!traductor) {
        traductor = new QTranslator(aplicacion);
        traductor->setObjectName(NombreTraductor);
    }
    // Removed first, so any language other than 1, or a failed load, leaves Qt in English.
    // Installing again after a load makes Qt use the newly loaded texts.
    QCoreApplication::removeTranslator(traductor);
    if (riLenguaje != 1)
        return;
    if (traductor->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(traductor);
}

} // namespace Organizer

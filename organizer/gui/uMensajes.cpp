/*
 * Shows the program's message boxes. MessageBoxBeep turns a caption, body and language into a
 * TCajaMensaje, and Mostrar either hands it to a responder installed through
 * Fijar_Respondedor_Cajas or shows a modal QMessageBox. The result is 1 for OK and 2 otherwise.
 * File_Not_Found and Error_Registry compose English or Spanish texts and show them as errors.
 */
#include "organizer/gui/uMensajes.h"

#include <QApplication>

namespace Organizer {

namespace {

// A function-local static, so the responder exists on first use whatever the initialisation order.
TRespondedorCajas& Respondedor() {
    static TRespondedorCajas respondedor;
    return respondedor;
}

const QChar CR(0x000D);

// The caption is matched against both the English and the Spanish words; any other caption gets no
// icon.
QMessageBox::Icon Icono_Del_Tipo(const QString& rsCaption) {
    if (rsCaption == QLatin1String("Error"))
        return QMessageBox::Critical;
    if (rsCaption == QLatin1String("Information") || rsCaption == QStringLiteral("Información"))
        return QMessageBox::Information;
    if (rsCaption == QLatin1String("Confirm") || rsCaption == QStringLiteral("Confirmación"))
        return QMessageBox::Question;
    return QMessageBox::NoIcon;
}

int Mostrar(const TCajaMensaje& rCaja) {
    // With a responder set, no box is shown and no beep sounds; its answer is returned unchanged.
    if (Respondedor())
        return Respondedor()(rCaja);
    if (rCaja.pbBeep)
        QApplication::beep();
    QString texto = rCaja.psTexto;
    // CR LF pairs are turned into LF first, then lone CRs. In the other order "A\r\nB" would
    // become two line breaks instead of one.
    texto.replace(QString(CR) + QLatin1Char('\n'), QStringLiteral("\n")).replace(CR, QLatin1Char('\n'));
    const auto botones = rCaja.piBotones == 1 ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok;
    QMessageBox caja(rCaja.pIcono, rCaja.psTitulo, texto, botones, rCaja.pDueno);
    // File names and failure texts are shown as they are, never read as markup.
    caja.setTextFormat(Qt::PlainText);
    caja.setDefaultButton(QMessageBox::Ok);
    // Cancel, or closing the box, gives 2.
    return caja.exec() == QMessageBox::Ok ? 1 : 2;
}

} // namespace

void Fijar_Respondedor_Cajas(TRespondedorCajas rRespondedor) {
    Respondedor() = std::move(rRespondedor);
}

int MessageBoxBeep(QWidget* rHandle, const QString& rsBody, const QString& rsCaption, int rBotones,
                   int riLenguajeActual) {
    TCajaMensaje caja;
    caja.pDueno = rHandle;
    caja.psTexto = rsBody;
    caja.psTipo = rsCaption;
    caja.pIcono = Icono_Del_Tipo(rsCaption);
    caja.pbBeep = caja.pIcono == QMessageBox::Question;
    caja.piBotones = rBotones == 1 ? 1 : 0;
    // The language is checked only after the box is filled; any value other than 0 or 1 returns 0
    // without showing anything.
    if (riLenguajeActual != 0 && riLenguajeActual != 1)
        return 0;
    caja.psTitulo = riLenguajeActual == 0 ? QStringLiteral("Nerla Organizer") : QStringLiteral("Organizador Nerla");
    return Mostrar(caja);
}

void File_Not_Found(QWidget* rOwner, const QString& rsFile, int riLenguajeActual) {
    QString texto = riLenguajeActual == 1 ? QStringLiteral("Archivo no encontrado") : QStringLiteral("File not found");
    // The file name follows a CR, which Mostrar turns into a line break.
    if (!rsFile.isEmpty())
        texto += CR + rsFile;
    MessageBoxBeep(rOwner, texto, QStringLiteral("Error"), 0, riLenguajeActual);
}

void Error_Registry(QWidget* rOwner, int riLenguaje, const QString& rsError, int riLenguajeActual) {
    const QString texto =
        riLenguaje == 1
            ? QStringLiteral("Error ") + rsError +
                  QStringLiteral(". No se puede grabar en el registro. Este mensaje de error puede producirse si la "
                                 "cuenta de usuario no tiene permisos de control total para una o más llaves del "
                                 "registro")
            : QStringLiteral("Error ") + rsError +
                  QStringLiteral(". Unable to save to registry. This error message can occur if the user account "
                                 "does not have full control permissions for one or more registry keys");
    MessageBoxBeep(rOwner, texto, QStringLiteral("Error"), 0, riLenguajeActual);
}

} // namespace Organizer

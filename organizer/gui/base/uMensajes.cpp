/*
 * Builds and shows the program's message boxes and the one problems box. MessageBoxBeep,
 * File_Not_Found and Error_Registry fill a TCajaMensaje from a kind word and a language and pass
 * it to Mostrar. Mostrar either hands the box to the answerer set by Fijar_Respondedor_Cajas or
 * shows it as a modal QMessageBox. TCajaProblemas::Mostrar asks the same answerer first; without
 * one, it keeps a single non-modal dialog across calls and appends each problem to its text. Every
 * window shown here first goes through Sobre_Ventanas_Alerta, so it is stacked with the alert
 * windows while any is open.
 */
#include "organizer/gui/base/uMensajes.h"

#include "organizer/gui/base/uControles.h"
#include "platform/VentanasAlerta.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QVBoxLayout>

namespace Organizer {

namespace {

// A function-local static, so it is built on first use and shared by both the message boxes and
// the problems box.
TRespondedorCajas& Respondedor() {
    static TRespondedorCajas respondedor;
    return respondedor;
}

// Carriage return, the line break the callers put into their texts.
const QChar CR(0x000D);

// Each language's kind word gives the same icon, so callers can pass the word in the current
// language. The icon chosen here also decides in MessageBoxBeep whether the box beeps.
QMessageBox::Icon Icono_Del_Tipo(const QString& rsCaption) {
    if (rsCaption == QLatin1String("Error"))
        return QMessageBox::Critical;
    if (rsCaption == QLatin1String("Information") || rsCaption == QStringLiteral("Información"))
        return QMessageBox::Information;
    if (rsCaption == QLatin1String("Confirm") || rsCaption == QStringLiteral("Confirmación"))
        return QMessageBox::Question;
    return QMessageBox::NoIcon;
}

// Value 0 gives the English title and any other value the Spanish one. Both callers return early
// for values other than 0 and 1, so only those two reach here.
QString Titulo(int riLenguajeActual) {
    return riLenguajeActual == 0 ? QStringLiteral("Nerla Organizer") : QStringLiteral("Organizador Nerla");
}

// The callers' CR and CR LF line breaks, as Qt shows them.
QString Con_Saltos(QString rsTexto) {
    // CR LF pairs are replaced before lone CRs. In the other order, "a\r\nb" would become
    // "a\n\nb", with an empty line between the two parts.
    return rsTexto.replace(QString(CR) + QLatin1Char('\n'), QStringLiteral("\n")).replace(CR, QLatin1Char('\n'));
}

// With an answerer set, its result is returned as is, with no beep and no window.
int Mostrar(const TCajaMensaje& rCaja) {
    if (Respondedor())
        return Respondedor()(rCaja);
    if (rCaja.pbBeep)
        QApplication::beep();
    const QString texto = Con_Saltos(rCaja.psTexto);
    // Only the value 1 adds Cancel; any other value leaves a single OK button.
    const auto botones = rCaja.piBotones == 1 ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok;
    QMessageBox caja(rCaja.pIcono, rCaja.psTitulo, texto, botones, rCaja.pDueno);
    // File names and failure texts are shown as they are, never read as markup.
    caja.setTextFormat(Qt::PlainText);
    // Enter chooses OK even when Cancel is offered.
    caja.setDefaultButton(QMessageBox::Ok);
    Sobre_Ventanas_Alerta(&caja);
    // Any result other than Ok, such as Cancel, is reported as 2.
    return caja.exec() == QMessageBox::Ok ? 1 : 2;
}

} // namespace

// The stay-on-top flag is only ever set here, never cleared, so a window that got it keeps it for
// its whole life.
void Sobre_Ventanas_Alerta(QWidget* rVentana) {
    if (!Archivos_Con_Ventana_Abierta(QStringLiteral("Chimora")).isEmpty())
        rVentana->setWindowFlag(Qt::WindowStaysOnTopHint);
}

// Respondedor is tested as a boolean, so moving in an empty function brings the real boxes back.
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
    // Only the question icon beeps: "Confirm" or "Confirmación" do, while errors and information
    // boxes are silent.
    caja.pbBeep = caja.pIcono == QMessageBox::Question;
    // Normalised to 0 or 1, for example rBotones 2 gives an OK-only box.
    caja.piBotones = rBotones == 1 ? 1 : 0;
    // This check comes after the fields are filled but before Mostrar, so an answerer never
    // receives a box with a language outside 0 and 1 either.
    if (riLenguajeActual != 0 && riLenguajeActual != 1)
        return 0;
    caja.psTitulo = Titulo(riLenguajeActual);
    return Mostrar(caja);
}

// Language 1 gives the Spanish text and any other value the English one. An out-of-range language
// still builds the text, but MessageBoxBeep then returns without showing it.
void File_Not_Found(QWidget* rOwner, const QString& rsFile, int riLenguajeActual) {
    QString texto = riLenguajeActual == 1 ? QStringLiteral("Archivo no encontrado") : QStringLiteral("File not found");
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
    // Whether the box shows, and its title, depend only on riLenguajeActual. For example,
    // riLenguaje 1 with riLenguajeActual 0 gives the Spanish text under the English title.
    MessageBoxBeep(rOwner, texto, QStringLiteral("Error"), 0, riLenguajeActual);
}

void TCajaProblemas::Mostrar(QWidget* rDueno, const QString& rsTexto, int riLenguajeActual) {
    if (riLenguajeActual != 0 && riLenguajeActual != 1)
        return;
    // With an answerer set, no dialog is created and the answerer's return value is ignored, since
    // nothing waits on a problem.
    if (Respondedor()) {
        TCajaMensaje caja;
        caja.pDueno = rDueno;
        caja.psTitulo = Titulo(riLenguajeActual);
        caja.psTexto = rsTexto;
        caja.psTipo = QStringLiteral("Error");
        caja.pIcono = QMessageBox::Critical;
        caja.pbNoModal = true;
        Respondedor()(caja);
        return;
    }
    // pCaja is a QPointer. Once the box is closed and deleted (WA_DeleteOnClose), it reads null
    // and the next problem builds a fresh, empty box, with pTexto pointing into the new one.
    if (!pCaja) {
        // A window of its own (not a message box): its text scrolls, however many files a load
        // rejects.
        pCaja = new QDialog(rDueno, Qt::Dialog);
        pCaja->setObjectName(QStringLiteral("CajaProblemas"));
        pCaja->setAttribute(Qt::WA_DeleteOnClose);
        pCaja->setModal(false);
        // The title is fixed when the box is created. A later call in another language adds its
        // text but leaves the title as it was.
        pCaja->setWindowTitle(Titulo(riLenguajeActual));
        auto* icono = new QLabel(pCaja);
        const int lado = pCaja->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, pCaja);
        icono->setPixmap(pCaja->style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, pCaja).pixmap(lado));
        icono->setAlignment(Qt::AlignTop);
        pTexto = Nuevo_Control<QPlainTextEdit>(pCaja.data(), "MemoProblemas");
        pTexto->setReadOnly(true);
        pTexto->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok, pCaja);
        QObject::connect(botones, &QDialogButtonBox::accepted, pCaja, &QDialog::accept);
        auto* fila = new QHBoxLayout;
        fila->addWidget(icono);
        fila->addWidget(pTexto, 1);
        auto* columna = new QVBoxLayout(pCaja);
        columna->addLayout(fila, 1);
        columna->addWidget(botones);
        // Only the starting size is set; longer text scrolls inside the edit, which takes the
        // row's spare width.
        pCaja->resize(560, 300);
        Sobre_Ventanas_Alerta(pCaja);
        pCaja->show();
    } else {
        // An alert window that appeared since the box opened: the box joins its layer (a change
        // of flags hides the window, so it is shown again).
        Sobre_Ventanas_Alerta(pCaja);
        pCaja->show();
        pCaja->raise();
    }
    // Problems are set apart by an empty line; the newest is in view.
    if (!pTexto->document()->isEmpty())
        pTexto->appendPlainText(QString());
    pTexto->appendPlainText(Con_Saltos(rsTexto));
    pTexto->ensureCursorVisible();
}

} // namespace Organizer

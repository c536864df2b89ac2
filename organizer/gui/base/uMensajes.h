#pragma once
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <functional>

class QDialog;
class QPlainTextEdit;
class QWidget;

namespace Organizer {

// The message boxes of Organizer. Every window calls these through the main window, which
// passes its current language (piLenguaje) as riLenguajeActual: it picks the box title.

// One box as it is about to be shown.
struct TCajaMensaje {
    QWidget* pDueno = nullptr;
    QString psTitulo;
    QString psTexto; // as the caller built it (line breaks are CR)
    QString psTipo;  // the kind word (rsCaption)
    QMessageBox::Icon pIcono = QMessageBox::NoIcon;
    bool pbBeep = false;    // questions beep before they are shown
    int piBotones = 0;      // 0 OK, 1 OK and Cancel
    bool pbNoModal = false; // a problem for TCajaProblemas: it blocks nothing and waits for no answer
};

// Tests: rRespondedor answers every box instead of a person (1 = OK, 2 = Cancel) and no box
// appears; an empty function shows the boxes again.
using TRespondedorCajas = std::function<int(const TCajaMensaje&)>;
void Fijar_Respondedor_Cajas(TRespondedorCajas rRespondedor);

// Shows rsBody with the icon of the kind word rsCaption ("Error", "Information"/"Información",
// "Confirm"/"Confirmación"; letter case counts, any other word has no icon) and the buttons
// rBotones (0 OK, 1 OK and Cancel). Returns 1 for OK, 2 for Cancel, and 0 without showing
// anything when riLenguajeActual is neither 0 nor 1.
int MessageBoxBeep(QWidget* rHandle, const QString& rsBody, const QString& rsCaption, int rBotones,
                   int riLenguajeActual);

// Alert windows stay above every normal window, so a box or dialog opened in the normal layer
// while one is on the screen opens hidden under it (and the program seems to hang on a modal box
// nobody can see). While an alert window is open, this puts rVentana, not yet shown, in the alert
// windows' layer: there the window manager stacks the window raised and activated last, the box,
// above them. Message boxes and the problems box do it themselves.
void Sobre_Ventanas_Alerta(QWidget* rVentana);

// "File not found", with the file on a second line when one is given.
void File_Not_Found(QWidget* rOwner, const QString& rsFile, int riLenguajeActual);

// A setting that could not be saved; the text is in riLenguaje (the language being chosen in
// the options), the title in riLenguajeActual.
void Error_Registry(QWidget* rOwner, int riLenguaje, const QString& rsError, int riLenguajeActual);

// The problems the program finds by itself (a task file it cannot use, a missing folder or
// program, a failure of the alert thread), as opposed to answers to a command. They are shown in
// one box that is never modal: nothing waits for it to be closed (the alert thread starts and
// fires meanwhile), and a problem found while it is open is added to it instead of opening a
// box over it. Closing it empties it; the next problem opens it again.
class TCajaProblemas {
public:
    // Adds rsTexto (line breaks CR, as for MessageBoxBeep) to the box, titled in
    // riLenguajeActual; rDueno owns the box it opens. A set answerer (Fijar_Respondedor_Cajas)
    // gets the problem instead, with pbNoModal set.
    void Mostrar(QWidget* rDueno, const QString& rsTexto, int riLenguajeActual);

private:
    QPointer<QDialog> pCaja;
    QPlainTextEdit* pTexto = nullptr; // in pCaja
};

} // namespace Organizer

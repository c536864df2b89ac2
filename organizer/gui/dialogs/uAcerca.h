#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace Organizer {

// The about box: name and version, the web site and the support address (both open on a
// click), and the libraries the program is built on.
class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    // rsSitio: the web site the homepage link points to (the build's own unless a test says).
    explicit TfrmAbout(int riLenguaje, QWidget* rParent = nullptr, QString rsSitio = QString());
    ~TfrmAbout() override;

    bool Inicializar();

protected:
    bool eventFilter(QObject* rObjeto, QEvent* rEvento) override;

private Q_SLOTS:
    void LabelPaginaWebClick();
    void LabelCorreoClick();
    void BitBtnAceptarClick();

private:
    void Crear_Controles();
    QString Correo() const;

    QLabel* Image1 = nullptr;
    QLabel* LabelNombre = nullptr;
    QLabel* LabelPaginaWeb2 = nullptr;
    QLabel* LabelPaginaWeb = nullptr;
    QLabel* LabelCorreo2 = nullptr;
    QLabel* LabelCorreo = nullptr;
    QLabel* LabelAtribucion1 = nullptr;
    QLabel* LabelAtribucion2 = nullptr;
    QPushButton* BitBtnAceptar = nullptr;

    int piLenguaje = 0;
    QString psSitio;
};

} // namespace Organizer

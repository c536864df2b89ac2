/*
 * Builds the about dialog. The constructor creates the controls with their object names but leaves
 * every label empty; Inicializar, called afterwards, fills all texts in piLenguaje and always
 * returns true. The homepage and mail labels act as links through eventFilter, which turns a
 * left-button release on either into its click handler. The homepage opens through Load_URL; the
 * mail address opens as a mailto through Abrir_Documento, with an error box when that cannot
 * start.
 */
#include "organizer/gui/dialogs/uAcerca.h"

#include "common/NerlaConfig.h"
#include "organizer/gui/base/uControles.h"
#include "organizer/gui/base/uMensajes.h"
#include "organizer/gui/base/uTextos.h"
#include "organizer/gui/dialogs/uAyudaWeb.h"
#include "platform/AbrirDocumento.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

// Q_INIT_RESOURCE cannot be used inside a namespace, so it sits in this free function. The
// constructor calls it before the icon is loaded from the ":/acerca/" resource path.
static void Iniciar_Recursos_Acerca() {
    Q_INIT_RESOURCE(acerca);
}

namespace Organizer {

namespace {
// This only changes the look; the click itself is caught by the dialog's eventFilter.
void Como_Enlace(QLabel* rEtiqueta) {
    QPalette paleta = rEtiqueta->palette();
    paleta.setColor(QPalette::WindowText, Qt::blue);
    rEtiqueta->setPalette(paleta);
    rEtiqueta->setCursor(Qt::PointingHandCursor);
}
} // namespace

// A null rsSitio, the default, takes Sitio_Web(). An empty but non-null string is kept, so the
// homepage link becomes just "/".
TfrmAbout::TfrmAbout(int riLenguaje, QWidget* rParent, QString rsSitio)
    : QDialog(rParent), piLenguaje(riLenguaje), psSitio(rsSitio.isNull() ? Sitio_Web() : std::move(rsSitio)) {
    Iniciar_Recursos_Acerca();
    setObjectName(QStringLiteral("frmAbout"));
    Crear_Controles();
}

TfrmAbout::~TfrmAbout() = default;

void TfrmAbout::Crear_Controles() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setMinimumHeight(145);
    Image1 = Nuevo_Control<QLabel>(panel, "Image1");
    Image1->setFixedSize(128, 128);
    Image1->setPixmap(QIcon(QStringLiteral(":/acerca/nerla-organizer.svg")).pixmap(128, 128));
    LabelNombre = Nuevo_Control<QLabel>(panel, "LabelNombre");
    QFont negrita = LabelNombre->font();
    negrita.setBold(true);
    // Scales the label's own font: a 10 pt font becomes 12 pt.
    negrita.setPointSizeF(negrita.pointSizeF() * 1.2);
    LabelNombre->setFont(negrita);
    LabelPaginaWeb2 = Nuevo_Control<QLabel>(panel, "LabelPaginaWeb2");
    LabelPaginaWeb = Nuevo_Control<QLabel>(panel, "LabelPaginaWeb");
    LabelCorreo2 = Nuevo_Control<QLabel>(panel, "LabelCorreo2");
    LabelCorreo = Nuevo_Control<QLabel>(panel, "LabelCorreo");
    Como_Enlace(LabelPaginaWeb);
    Como_Enlace(LabelCorreo);
    // With the dialog as filter, it sees the labels' mouse events before they do, which is how
    // plain labels become clickable.
    LabelPaginaWeb->installEventFilter(this);
    LabelCorreo->installEventFilter(this);

    auto* textos = new QGridLayout;
    textos->addWidget(LabelNombre, 0, 0, 1, 2);
    textos->addWidget(LabelPaginaWeb2, 1, 0);
    textos->addWidget(LabelPaginaWeb, 1, 1);
    textos->addWidget(LabelCorreo2, 2, 0);
    textos->addWidget(LabelCorreo, 2, 1);
    // Column 1 takes the spare width, and the empty row 3 takes the spare height, so the text rows
    // stay at the top beside the image.
    textos->setColumnStretch(1, 1);
    textos->setRowStretch(3, 1);
    auto* filaPanel = new QHBoxLayout(panel);
    filaPanel->addWidget(Image1, 0, Qt::AlignTop);
    filaPanel->addSpacing(12);
    filaPanel->addLayout(textos, 1);

    LabelAtribucion1 = Nuevo_Control<QLabel>(this, "LabelAtribucion1");
    LabelAtribucion2 = Nuevo_Control<QLabel>(this, "LabelAtribucion2");
    BitBtnAceptar = Nuevo_Control<QPushButton>(this, "BitBtnAceptar");
    BitBtnAceptar->setDefault(true);
    connect(BitBtnAceptar, &QPushButton::clicked, this, &TfrmAbout::BitBtnAceptarClick);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BitBtnAceptar);
    botones->addStretch();
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(panel);
    principal->addWidget(LabelAtribucion1);
    principal->addWidget(LabelAtribucion2);
    principal->addSpacing(8);
    principal->addLayout(botones);
    // The dialog always takes its layout's size hint, so the user cannot resize it, and it grows
    // or shrinks to fit the texts set in Inicializar.
    principal->setSizeConstraint(QLayout::SetFixedSize);
}

QString TfrmAbout::Correo() const {
    // Language 1 gives the Spanish address and any other value the English one.
    return QString::fromUtf8(piLenguaje == 1 ? NerlaConfig::MailEs : NerlaConfig::MailEn);
}

bool TfrmAbout::Inicializar() {
    const int l = piLenguaje;
    setWindowTitle(Texto(l, "About Nerla Organizer", "Acerca de Organizador Nerla"));
    const QString version = QString::fromUtf8(NerlaConfig::Version);
    // The version string is appended as it is, untranslated, after the localized label.
    LabelNombre->setText(Texto(l, "Nerla Organizer. Version ", "Organizador Nerla. Versión ") + version);
    LabelPaginaWeb2->setText(Texto(l, "Homepage", "Página Web"));
    LabelPaginaWeb->setText(Pagina_Homepage(l, psSitio));
    LabelCorreo2->setText(Texto(l, "Email", "Correo"));
    LabelCorreo->setText(Correo());
    LabelAtribucion1->setText(Texto(l, "This program is built on Qt, GStreamer and OpenSSL, whose source code",
                                    "Este programa está hecho con Qt, GStreamer y OpenSSL, cuyo código fuente"));
    LabelAtribucion2->setText(Texto(l, "can be obtained at qt.io, gstreamer.freedesktop.org and openssl.org",
                                    "se puede obtener en qt.io, gstreamer.freedesktop.org y openssl.org"));
    BitBtnAceptar->setText(Texto(l, "OK", "Aceptar"));
    return true;
}

// Only the left-button release counts, so a press or a right click on a link does nothing special.
// Returning true stops the label from handling the release itself; all other events go to the base
// filter.
bool TfrmAbout::eventFilter(QObject* rObjeto, QEvent* rEvento) {
    if (rEvento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(rEvento)->button() == Qt::LeftButton) {
        if (rObjeto == LabelPaginaWeb) {
            LabelPaginaWebClick();
            return true;
        }
        if (rObjeto == LabelCorreo) {
            LabelCorreoClick();
            return true;
        }
    }
    return QDialog::eventFilter(rObjeto, rEvento);
}

void TfrmAbout::LabelPaginaWebClick() {
    Load_URL(this, Pagina_Homepage(piLenguaje, psSitio), piLenguaje);
}

void TfrmAbout::LabelCorreoClick() {
    const QString correo = Correo();
    // An empty subject and body are passed. If no mail program starts, the box shows the address
    // so it can be copied.
    if (!Abrir_Documento(QStringLiteral("mailto:") + correo + QStringLiteral("?subject=&body=")).Iniciado())
        MessageBoxBeep(this,
                       Texto(piLenguaje, "Can't find default mail client. Please send us an email to ",
                             "No se encontró el programa de correos predeterminado. Por favor envíanos un correo a ") +
                           correo,
                       QStringLiteral("Error"), 0, piLenguaje);
}

void TfrmAbout::BitBtnAceptarClick() {
    accept();
}

} // namespace Organizer

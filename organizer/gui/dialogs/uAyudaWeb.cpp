/*
 * Builds the web site's page addresses and the help file path, opens them with the desktop's
 * handler, and checks the site for a newer version. Load_URL, Ver_Ayuda and Ver_Log start an
 * external program through Abrir_Documento and report a failure in an error box prefixed with a
 * number; the two file openers first check that the file exists. TBuscarActualizaciones::Buscar
 * sends one GET request and waits in a local event loop that excludes user input, bounding the
 * answer by size and by time. It parses the answer with Leer_Version and offers the download page
 * when that number is higher than the build's own.
 */
#include "organizer/gui/dialogs/uAyudaWeb.h"

#include "common/NerlaConfig.h"
#include "common/Reloj.h"
#include "organizer/gui/base/uMensajes.h"
#include "organizer/gui/base/uTextos.h"
#include "platform/AbrirDocumento.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <cerrno>
#include <cmath>

namespace Organizer {

namespace {

const QChar CR(0x000D);

// The longest answer of the update check that is read; a version number takes a few bytes.
constexpr qint64 kBytesMaximoRespuesta = 4096;

// Opens a file that must exist first: xdg-open would otherwise start and fail out of sight.
void Abrir_Archivo(QWidget* rOwner, const QString& rsArchivo, const QString& rsNumero, int riLenguajeActual) {
    QString error;
    if (!QFileInfo(rsArchivo).isFile()) {
        // Anything that is not a regular file, a folder included, is reported with the system's
        // text for a missing file.
        error = Texto_Error_Sistema(ENOENT);
    } else {
        const TProcesoIniciado proceso = Abrir_Documento(rsArchivo);
        if (!proceso.Iniciado())
            error = proceso.psError;
    }
    // error stays null unless a step failed, so nothing is shown when the document opened.
    if (!error.isNull())
        MessageBoxBeep(rOwner, QStringLiteral("Error ") + rsNumero + QStringLiteral(". ") + error,
                       QStringLiteral("Error"), 0, riLenguajeActual);
}

} // namespace

// Trailing slashes are removed because every page path below starts with "/". A site given as
// "x//" becomes "x", and the homepage becomes "x/" rather than "x///".
QString Sitio_Web() {
    QString sitio = QString::fromUtf8(NerlaConfig::WebSite);
    while (sitio.endsWith(QLatin1Char('/')))
        sitio.chop(1);
    return sitio;
}

QString Pagina_Homepage(int riLenguaje, const QString& rsSitio) {
    return rsSitio + Texto(riLenguaje, QStringLiteral("/"), QStringLiteral("/es/"));
}

QString Pagina_Movil(int riLenguaje, const QString& rsSitio) {
    return rsSitio + Texto(riLenguaje, QStringLiteral("/mac/index.html"), QStringLiteral("/es/mac/index.html"));
}

QString Pagina_Descarga(int riLenguaje, const QString& rsSitio) {
    return rsSitio + Texto(riLenguaje, QStringLiteral("/download.html"), QStringLiteral("/es/descargar.html"));
}

// rsEXEPath is a folder, with or without a final slash. For example, "/usr/bin" gives
// "/usr/bin/../share/…/help/", which cleanPath turns into "/usr/share/…/help", followed by "/" and
// the file name for the language.
QString Archivo_Ayuda(const QString& rsEXEPath, int riLenguaje) {
    QString carpeta = rsEXEPath;
    if (!carpeta.endsWith(QLatin1Char('/')))
        carpeta += QLatin1Char('/');
    return QDir::cleanPath(carpeta + QStringLiteral("../share/nerla-organizer/help/")) + QLatin1Char('/') +
           Texto(riLenguaje, QStringLiteral("Help Nerla Organizer.html"),
                 QStringLiteral("Ayuda Organizador Nerla.html"));
}

// The URL is passed on unchanged; only a failure to start a handler shows a box.
void Load_URL(QWidget* rOwner, const QString& rsURL, int riLenguajeActual) {
    const TProcesoIniciado proceso = Abrir_Documento(rsURL);
    if (!proceso.Iniciado())
        MessageBoxBeep(rOwner, QStringLiteral("Error 201. ") + proceso.psError, QStringLiteral("Error"), 0,
                       riLenguajeActual);
}

void Ver_Ayuda(QWidget* rOwner, const QString& rsEXEPath, int riLenguajeActual) {
    Abrir_Archivo(rOwner, Archivo_Ayuda(rsEXEPath, riLenguajeActual), QStringLiteral("216"), riLenguajeActual);
}

void Ver_Log(QWidget* rOwner, const QString& rsArchivoLog, int riLenguajeActual) {
    Abrir_Archivo(rOwner, rsArchivoLog, QStringLiteral("217"), riLenguajeActual);
}

// piTimeOutMs serves twice: as the idle limit of the transfer and as the deadline of the whole
// check.
TBuscarActualizaciones::TBuscarActualizaciones(QString rsSitio, int riTimeOutMs)
    : psSitio(std::move(rsSitio)), piTimeOutMs(riTimeOutMs) {}

// rdAhora is written with up to 15 significant digits: 1700000000.25 gives "1700000000.25", with
// no exponent and no locale grouping.
QString TBuscarActualizaciones::Direccion(double rdAhora) const {
    // Numbers in addresses always use ".", whatever the user's locale.
    return psSitio + QStringLiteral("/checkforupdates.php?time=") + QString::number(rdAhora, 'g', 15) +
           QStringLiteral("&s=Full&v=") + QString::fromUtf8(NerlaConfig::Version);
}

// The tags are removed wherever they appear, ignoring case, and the rest is trimmed. On failure,
// fdVersion is left untouched and only fsError is set.
bool TBuscarActualizaciones::Leer_Version(const QByteArray& rsCuerpo, int riLenguaje, double& fdVersion,
                                          QString& fsError) {
    QString texto = QString::fromUtf8(rsCuerpo);
    texto.remove(QStringLiteral("<html><body>"), Qt::CaseInsensitive);
    texto.remove(QStringLiteral("</body></html>"), Qt::CaseInsensitive);
    texto = texto.trimmed();
    // Only "." separates decimals, and no grouping: "1,7" is refused, never read as 17.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double version = c.toDouble(texto, &ok);
    if (ok && std::isfinite(version)) {
        fdVersion = version;
        return true;
    }
    // At most 100 characters are quoted in the message. For example, a 4097-byte answer shows its
    // first 100 characters followed by "…".
    QString mostrado = texto.left(100);
    if (mostrado.size() < texto.size())
        mostrado += QStringLiteral("…");
    fsError = QLatin1Char('\'') + mostrado + QLatin1Char('\'') +
              Texto(riLenguaje, QStringLiteral(" is not a valid floating point value"),
                    QStringLiteral(" no es un número de punto flotante válido"));
    return false;
}

void TBuscarActualizaciones::Buscar(QWidget* rOwner, int riLenguajeActual) {
    QNetworkAccessManager red;
    QNetworkRequest pedido{QUrl(Direccion(Reloj::Ahora()))};
    // The transfer timeout fires only when no data arrives for that long; the timer below bounds
    // the whole check.
    pedido.setTransferTimeout(piTimeOutMs);
    QNetworkReply* respuesta = red.get(pedido);

    // The answer is one number: what comes past a few kilobytes is not read, and the whole
    // check ends after piTimeOutMs even when the server keeps sending slowly.
    QByteArray cuerpo;
    bool excedido = false;
    QObject::connect(respuesta, &QNetworkReply::readyRead, respuesta, [&] {
        // The read asks only for the room left plus one byte, so the body stops at 4097 bytes.
        // That extra byte is what reveals an over-long answer, and the reply is aborted only once.
        cuerpo += respuesta->read(kBytesMaximoRespuesta + 1 - cuerpo.size());
        if (cuerpo.size() > kBytesMaximoRespuesta && !excedido) {
            excedido = true;
            respuesta->abort();
        }
    });
    QTimer plazo;
    plazo.setSingleShot(true);
    // Aborting makes the reply emit finished, which ends the wait loop below.
    QObject::connect(&plazo, &QTimer::timeout, respuesta, &QNetworkReply::abort);

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QEventLoop espera;
    QObject::connect(respuesta, &QNetworkReply::finished, &espera, &QEventLoop::quit);
    plazo.start(piTimeOutMs);
    // A reply that already finished, for example one that failed at once, has emitted finished
    // already, so entering the loop then would never end.
    if (!respuesta->isFinished())
        espera.exec(QEventLoop::ExcludeUserInputEvents);
    plazo.stop();
    QGuiApplication::restoreOverrideCursor();

    QString error;
    double version = 0;
    // This test comes before the error tests because the abort that marks an over-long answer also
    // leaves OperationCanceledError on the reply.
    if (excedido) {
        // Far too long for a version number: shown as the answer it is, not read on.
        Leer_Version(cuerpo, riLenguajeActual, version, error);
    } else if (respuesta->error() == QNetworkReply::OperationCanceledError) {
        // Only the time-outs cancel the request.
        error = Texto(riLenguajeActual, QStringLiteral("Read timed out"),
                      QStringLiteral("Se agotó el tiempo de espera de la lectura"));
    } else if (respuesta->error() != QNetworkReply::NoError) {
        error = respuesta->errorString();
    } else {
        // Takes the bytes the readyRead handler had not read yet, again limited to 4097 in all.
        cuerpo += respuesta->read(kBytesMaximoRespuesta + 1 - cuerpo.size());
        Leer_Version(cuerpo, riLenguajeActual, version, error);
    }
    respuesta->close();
    // Deleted here, while the network manager on the stack still exists.
    delete respuesta;

    if (!error.isNull()) {
        MessageBoxBeep(rOwner, error, QStringLiteral("Error"), 0, riLenguajeActual);
        return;
    }
    // Versions are compared as numbers, so "1.10" is 1.1, which is lower than 1.9.
    const double actual = QLocale::c().toDouble(QString::fromUtf8(NerlaConfig::Version));
    if (version > actual) {
        const QString numero = QString::number(version, 'g', 15);
        const QString texto =
            Texto(riLenguajeActual,
                  QStringLiteral("A new version is available") + CR +
                      QStringLiteral("Do you want to download Nerla Organizer ") + numero + QLatin1Char('?'),
                  QStringLiteral("Una nueva versión está disponible") + CR +
                      QStringLiteral("¿Deseas descargar Organizador Nerla ") + numero + QLatin1Char('?'));
        // The kind word in the current language gives the question icon, so this box beeps and
        // offers OK and Cancel.
        const QString tipo = Texto(riLenguajeActual, QStringLiteral("Confirm"), QStringLiteral("Confirmación"));
        if (MessageBoxBeep(rOwner, texto, tipo, 1, riLenguajeActual) == 1)
            Load_URL(rOwner, Pagina_Descarga(riLenguajeActual, psSitio), riLenguajeActual);
    } else {
        // An equal or lower version lands here, so a server that reports the build's own number
        // gives the "no updates" box.
        MessageBoxBeep(rOwner,
                       Texto(riLenguajeActual, QStringLiteral("No new updates were found"),
                             QStringLiteral("No se encontraron nuevas actualizaciones")),
                       Texto(riLenguajeActual, QStringLiteral("Information"), QStringLiteral("Información")), 0,
                       riLenguajeActual);
    }
}

} // namespace Organizer

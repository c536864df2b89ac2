// The outward-facing commands: the update check against a local web server, the help guides,
// the log, web pages and the about box, all opened through a stand-in xdg-open.
#include "ApoyoDialogos.h"
#include "EntornoPrueba.h"
#include "common/NerlaConfig.h"
#include "common/Reloj.h"
#include "organizer/gui/dialogs/uAcerca.h"
#include "organizer/gui/dialogs/uAyudaWeb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <gmock/gmock.h>
#include <memory>

using namespace Organizer;
using ::testing::HasSubstr;

namespace {

// Answers every request with one fixed raw HTTP answer (none at all when it is empty) and
// keeps the request lines.
class ServidorWeb {
public:
    // The server listens on a loopback port picked by the system. The readyRead handler adds each
    // chunk to pPedido until the blank line that ends the headers has arrived, then records only
    // the request line, sends the fixed answer and closes the connection. With an empty answer
    // nothing is recorded or sent, so the client is left waiting until its own limit runs out.
    explicit ServidorWeb(QByteArray rsRespuesta) : psRespuesta(std::move(rsRespuesta)) {
        EXPECT_TRUE(pServidor.listen(QHostAddress::LocalHost));
        QObject::connect(&pServidor, &QTcpServer::newConnection, [this] {
            // The loop takes every pending socket, since one newConnection signal can stand for
            // more than one connection.
            while (QTcpSocket* conexion = pServidor.nextPendingConnection()) {
                QObject::connect(conexion, &QTcpSocket::readyRead, conexion, [this, conexion] {
                    pPedido += conexion->readAll();
                    // A request can arrive in pieces, so the handler returns until the header end
                    // is in the buffer; e.g. "GET / HTTP/1.1\r\nHost: x\r\n" followed by "\r\n" is
                    // answered only after the second piece.
                    if (!pPedido.contains("\r\n\r\n") || psRespuesta.isEmpty())
                        return;
                    // Keeps the text up to the first CRLF, e.g. "GET /checkforupdates.php?...
                    // HTTP/1.1", and clears the buffer for the next request.
                    paPedidos << QString::fromLatin1(pPedido.left(pPedido.indexOf("\r\n")));
                    pPedido.clear();
                    conexion->write(psRespuesta);
                    conexion->disconnectFromHost();
                });
            }
        });
    }
    // The port is known only after listen(), so the base URL is built on each call; the tests
    // compare opened links against this same text.
    QString Sitio() const { return QStringLiteral("http://127.0.0.1:%1").arg(pServidor.serverPort()); }

    // Request lines in the order they arrived; the update cases expect exactly one.
    QStringList paPedidos;

private:
    QTcpServer pServidor;
    QByteArray psRespuesta;
    QByteArray pPedido;
};

// Builds a whole HTTP/1.1 reply whose Content-Length is the body's size; e.g. Respuesta("200 OK",
// "1.6") gives headers ending in "Content-Length: 3" and then the body "1.6".
QByteArray Respuesta(const char* rsEstado, const QByteArray& rsCuerpo) {
    return QByteArray("HTTP/1.1 ") + rsEstado +
           "\r\nContent-Type: text/html\r\nContent-Length: " + QByteArray::number(rsCuerpo.size()) +
           "\r\nConnection: close\r\n\r\n" + rsCuerpo;
}

// The folder of the built programs, read from NERLA_BIN_DIR; it is empty when that variable is not
// set.
QString Carpeta_Programas() {
    return qEnvironmentVariable("NERLA_BIN_DIR");
}

} // namespace

// One update-check case: what the server sends back, the icon and text expected in the single box,
// and whether answering that box must open the download page.
struct CasoActualizacion {
    const char* nombre;
    QByteArray respuesta; // empty: the server never answers
    QMessageBox::Icon icono;
    const char* texto; // the box's text, or a part of it
    bool ofreceDescarga;
};
// Lets gtest print a case by its name in failure messages instead of its raw bytes.
void PrintTo(const CasoActualizacion& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.nombre;
}
class CheckForUpdates : public ::testing::TestWithParam<CasoActualizacion> {};

TEST_P(CheckForUpdates, ReadsTheAnswerAndShowsOneBox) {
    const CasoActualizacion& caso = GetParam();
    AbridorDePrueba abridor;
    CajasRespondidas cajas(1);
    ServidorWeb servidor(caso.respuesta);
    // The clock is fixed so that the request's time parameter is a known value, the 46000.5 in the
    // expected request line, and it is reset straight after so that later tests see the real
    // clock.
    Reloj::Fijar(46000.5);
    // The last argument picks the language (0 gives the English texts, 1 the Spanish ones below);
    // the no_answer case shows the check ending with "Read timed out" under the 500 passed here.
    TBuscarActualizaciones(servidor.Sitio(), 500).Buscar(nullptr, 0);
    Reloj::Restablecer();

    // Every case, whether it succeeds or fails, ends in exactly one box; CajasRespondidas(1)
    // answers it with 1, which in the newer-version cases leads on to the download page.
    ASSERT_EQ(cajas.paCajas.size(), 1);
    EXPECT_EQ(cajas.paCajas[0].pIcono, caso.icono);
    EXPECT_THAT(cajas.paCajas[0].psTexto.toStdString(), HasSubstr(caso.texto));
    // The request line is checked only when the server answered, since with an empty answer the
    // handler never records it.
    if (!caso.respuesta.isEmpty()) {
        ASSERT_EQ(servidor.paPedidos.size(), 1);
        EXPECT_EQ(
            servidor.paPedidos[0],
            QStringLiteral("GET /checkforupdates.php?time=46000.5&s=Full&v=%1 HTTP/1.1").arg(NerlaConfig::Version));
    }
    // Accepting a newer version must open the site's download.html; every other case must open
    // nothing.
    if (caso.ofreceDescarga)
        EXPECT_EQ(abridor.Recibidos(), QStringList{servidor.Sitio() + "/download.html|"});
    else
        EXPECT_TRUE(abridor.Recibidos(0).isEmpty());
}

// Each case's name becomes its test name. The comma cases show that neither a decimal comma nor a
// thousands separator is read as a version, and the upper-case case shows that the number is found
// inside HTML tags.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckForUpdates,
    ::testing::Values(CasoActualizacion{"same_version", Respuesta("200 OK", "1.6"), QMessageBox::Information,
                                        "No new updates were found", false},
                      CasoActualizacion{"higher_version", Respuesta("200 OK", "1.61"), QMessageBox::Question,
                                        "A new version is available\rDo you want to download Nerla Organizer 1.61?",
                                        true},
                      CasoActualizacion{"between_upper_case_tags", Respuesta("200 OK", "<HTML><BODY>1.7</BODY></HTML>"),
                                        QMessageBox::Question, "Do you want to download Nerla Organizer 1.7?", true},
                      CasoActualizacion{"decimal_comma", Respuesta("200 OK", "1,7"), QMessageBox::Critical,
                                        "'1,7' is not a valid floating point value", false},
                      CasoActualizacion{"thousands_separator", Respuesta("200 OK", "1,700"), QMessageBox::Critical,
                                        "'1,700' is not a valid floating point value", false},
                      CasoActualizacion{"page_not_found", Respuesta("404 Not Found", "1.9"), QMessageBox::Critical,
                                        "Not Found", false},
                      CasoActualizacion{"no_answer", QByteArray(), QMessageBox::Critical, "Read timed out", false}),
    [](const auto& rInfo) { return std::string(rInfo.param.nombre); });

// A server that answers 200 and then sends a few bytes every 20 ms without end: the transfer
// never pauses long enough for its own time-out.
class ServidorSinFin {
public:
    // Only the status line and headers are sent, with no Content-Length, so the body has no set
    // end; a 20 ms timer then writes "1.61" to every connection kept in paConexiones.
    ServidorSinFin() {
        EXPECT_TRUE(pServidor.listen(QHostAddress::LocalHost));
        QObject::connect(&pServidor, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* conexion = pServidor.nextPendingConnection()) {
                conexion->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n");
                paConexiones << conexion;
            }
        });
        QObject::connect(&pGoteo, &QTimer::timeout, [this] {
            for (QTcpSocket* conexion : std::as_const(paConexiones))
                conexion->write("1.61");
        });
        pGoteo.start(20);
    }
    QString Sitio() const { return QStringLiteral("http://127.0.0.1:%1").arg(pServidor.serverPort()); }

private:
    QTcpServer pServidor;
    QTimer pGoteo;
    QList<QTcpSocket*> paConexiones;
};

// However long the answer, the check reads a few kilobytes (a huge answer is cut there) and
// ends by its time-out (an endless trickle is not waited for), with one box.
TEST(CheckForUpdates, AHugeOrEndlessAnswerIsCutAndTheCheckEnds) {
    AbridorDePrueba abridor;
    {
        CajasRespondidas cajas(1);
        // 64 << 20 bytes gives a 64 MiB body of sevens; the expected text starts with an ellipsis,
        // so the value shown in the box is shortened, not quoted whole.
        ServidorWeb servidor(Respuesta("200 OK", QByteArray(64 << 20, '7')));
        TBuscarActualizaciones(servidor.Sitio(), 5000).Buscar(nullptr, 0);
        ASSERT_EQ(cajas.paCajas.size(), 1);
        EXPECT_EQ(cajas.paCajas[0].pIcono, QMessageBox::Critical);
        EXPECT_THAT(cajas.paCajas[0].psTexto.toStdString(), HasSubstr("…' is not a valid floating point value"));
    }
    {
        CajasRespondidas cajas(1);
        ServidorSinFin servidor;
        // Bytes keep coming every 20 ms, yet the check must still stop and show "Read timed out",
        // so its 1000 ms limit has to bound the whole read, not only a pause in it.
        TBuscarActualizaciones(servidor.Sitio(), 1000).Buscar(nullptr, 0);
        ASSERT_EQ(cajas.paCajas.size(), 1);
        EXPECT_EQ(cajas.paCajas[0].psTexto, QStringLiteral("Read timed out"));
    }
    // Neither failing check may open a page.
    EXPECT_TRUE(abridor.Recibidos(0).isEmpty());
}

TEST(CheckForUpdatesInSpanish, OffersTheSpanishDownloadPageAndACancelOpensNothing) {
    AbridorDePrueba abridor;
    ServidorWeb servidor(Respuesta("200 OK", "<html><body>2</body></html>\n"));
    {
        // Answering 2 declines the download, so nothing is opened; the body's trailing newline
        // does not stop the version 2 from being read.
        CajasRespondidas cajas(2);
        TBuscarActualizaciones(servidor.Sitio(), 2000).Buscar(nullptr, 1);
        ASSERT_EQ(cajas.paCajas.size(), 1);
        EXPECT_EQ(cajas.paCajas[0].psTexto,
                  QStringLiteral("Una nueva versión está disponible\r¿Deseas descargar Organizador Nerla 2?"));
        EXPECT_EQ(cajas.paCajas[0].psTipo, QStringLiteral("Confirmación"));
        EXPECT_TRUE(abridor.Recibidos(0).isEmpty());
    }
    // The same check answered with 1 opens the Spanish download page.
    CajasRespondidas cajas(1);
    TBuscarActualizaciones(servidor.Sitio(), 2000).Buscar(nullptr, 1);
    EXPECT_EQ(abridor.Recibidos(), QStringList{servidor.Sitio() + "/es/descargar.html|"});
}

TEST(WebHelp, HelpOpensTheInstalledGuideOfTheLanguage) {
    AbridorDePrueba abridor;
    CajasRespondidas cajas;
    const QString programas = Carpeta_Programas() + QLatin1Char('/');
    // Language 1 is asked for first and 0 second, so the first guide opened must be the Spanish
    // one and the second the English one.
    Ver_Ayuda(nullptr, programas, 1);
    ASSERT_EQ(abridor.Recibidos(1).size(), 1);
    Ver_Ayuda(nullptr, programas, 0);
    const QStringList recibidos = abridor.Recibidos(2);
    ASSERT_EQ(recibidos.size(), 2);
    // The guides are expected in share/nerla-organizer/help next to the programs folder;
    // canonicalPath resolves the ".." so the text matches the opened path.
    const QString carpeta = QDir(programas + "../share/nerla-organizer/help").canonicalPath();
    EXPECT_EQ(recibidos[0], carpeta + "/Ayuda Organizador Nerla.html|");
    EXPECT_EQ(recibidos[1], carpeta + "/Help Nerla Organizer.html|");
    // Checks by its lang attribute, not only by its name, that the Spanish guide really is
    // Spanish.
    QFile guia(carpeta + "/Ayuda Organizador Nerla.html");
    ASSERT_TRUE(guia.open(QIODevice::ReadOnly));
    EXPECT_THAT(guia.readAll().toStdString(), HasSubstr("<html lang=\"es\">"));
    EXPECT_TRUE(cajas.paCajas.isEmpty());

    // A program folder with no guides beside it.
    Ver_Ayuda(nullptr, Carpeta_De_Prueba() + "/bin/", 0);
    // The test folder's bin has no guides next to it, so the call shows Error 216 and opens
    // nothing.
    ASSERT_EQ(cajas.paCajas.size(), 1);
    EXPECT_EQ(cajas.paCajas[0].psTexto, "Error 216. No such file or directory");
}

TEST(WebHelp, TheLogOpensWhenItExistsAndSays217WhenItCannot) {
    AbridorDePrueba abridor;
    CajasRespondidas cajas;
    const QString log = Carpeta_De_Prueba() + "/-systemlog.txt";
    // The log file does not exist yet, so this call shows Error 217 and opens nothing.
    Ver_Log(nullptr, log, 0);
    ASSERT_EQ(cajas.paCajas.size(), 1);
    EXPECT_EQ(cajas.paCajas[0].psTexto, "Error 217. No such file or directory");

    QFile archivo(log);
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write("01/02/2026 10:00:00 AM - Error 206 - x\n");
    archivo.close();
    Ver_Log(nullptr, log, 0);
    EXPECT_EQ(abridor.Recibidos(), QStringList{log + "|"}) << "a name starting with - is never read as an option";
    EXPECT_EQ(cajas.paCajas.size(), 1);

    // Once Quitar() has been called, even an existing log cannot be opened, and the second box is
    // Error 217 again.
    abridor.Quitar();
    Ver_Log(nullptr, log, 1);
    ASSERT_EQ(cajas.paCajas.size(), 2);
    EXPECT_EQ(cajas.paCajas[1].psTexto, "Error 217. No such file or directory");
}

TEST(WebHelp, PagesFollowTheLanguageAndLoadUrlSays201WhenNothingCanOpenThem) {
    AbridorDePrueba abridor;
    CajasRespondidas cajas;
    const QString sitio = QStringLiteral("https://site.example");
    // Language 1 puts "/es/" after the site, and the mobile page adds "mac/index.html", as the
    // expected list shows.
    const QStringList paginas{Pagina_Homepage(0, sitio), Pagina_Homepage(1, sitio), Pagina_Movil(0, sitio),
                              Pagina_Movil(1, sitio)};
    EXPECT_EQ(paginas, (QStringList{"https://site.example/", "https://site.example/es/",
                                    "https://site.example/mac/index.html", "https://site.example/es/mac/index.html"}));
    // Pages are opened one at a time; after the i-th call exactly i + 1 entries have been
    // received, and the last one is that page.
    for (int i = 0; i < paginas.size(); ++i) {
        Load_URL(nullptr, paginas[i], 0);
        const QStringList recibidos = abridor.Recibidos(i + 1);
        ASSERT_EQ(recibidos.size(), i + 1);
        EXPECT_EQ(recibidos.last(), paginas[i] + "|");
    }
    EXPECT_TRUE(cajas.paCajas.isEmpty());

    abridor.Quitar();
    // With nothing left to open the page, Load_URL shows Error 201 as a critical box.
    Load_URL(nullptr, Pagina_Homepage(0, sitio), 0);
    ASSERT_EQ(cajas.paCajas.size(), 1);
    EXPECT_EQ(cajas.paCajas[0].psTexto, "Error 201. No such file or directory");
    EXPECT_EQ(cajas.paCajas[0].pIcono, QMessageBox::Critical);
}

// One About-box case: the language, the expected title and version label, the page and address its
// links open, and the sentence shown before the address when no mail client opens.
struct CasoAcerca {
    const char* nombre;
    int lenguaje;
    const char* titulo;
    const char* version;
    const char* pagina;
    const char* correo;
    const char* sinCorreo;
};
void PrintTo(const CasoAcerca& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.nombre;
}
class About : public ::testing::TestWithParam<CasoAcerca> {};

TEST_P(About, ShowsItsTextsAndItsLinksOpen) {
    const CasoAcerca& caso = GetParam();
    AbridorDePrueba abridor;
    CajasRespondidas cajas;
    TfrmAbout acerca(caso.lenguaje, nullptr, QStringLiteral("https://site.example"));
    // Inicializar must succeed before the box is shown, and the window must be exposed so that the
    // clicks below reach its labels.
    ASSERT_TRUE(acerca.Inicializar());
    acerca.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&acerca));
    EXPECT_EQ(acerca.windowTitle(), QString::fromUtf8(caso.titulo));
    EXPECT_EQ(Control<QLabel>(acerca, "LabelNombre")->text(), QString::fromUtf8(caso.version));
    const QString atribucion =
        Control<QLabel>(acerca, "LabelAtribucion1")->text() + " " + Control<QLabel>(acerca, "LabelAtribucion2")->text();
    // The attribution is split over two labels, joined here with a space; each library and its
    // site must appear in the joined text.
    for (const char* biblioteca : {"Qt", "GStreamer", "OpenSSL", "qt.io", "gstreamer.freedesktop.org", "openssl.org"})
        EXPECT_THAT(atribucion.toStdString(), HasSubstr(biblioteca));
    EXPECT_FALSE(Control<QLabel>(acerca, "Image1")->pixmap().isNull());

    Clic(acerca, "LabelPaginaWeb");
    ASSERT_EQ(abridor.Recibidos(1).size(), 1);
    // The web label has opened one entry; the mail label then adds a mailto link with an empty
    // subject and body.
    Clic(acerca, "LabelCorreo");
    const QString correo = QString::fromUtf8(caso.correo);
    EXPECT_EQ(abridor.Recibidos(2),
              (QStringList{QString::fromUtf8(caso.pagina) + "|", "mailto:" + correo + "?subject=&body=|"}));
    EXPECT_TRUE(cajas.paCajas.isEmpty());

    abridor.Quitar();
    // With nothing able to open the link, the mail click shows a box made of the case's sentence
    // followed by the address.
    Clic(acerca, "LabelCorreo");
    ASSERT_EQ(cajas.paCajas.size(), 1);
    EXPECT_EQ(cajas.paCajas[0].psTexto, QString::fromUtf8(caso.sinCorreo) + correo);

    Clic(acerca, "BitBtnAceptar");
    // QTRY_VERIFY runs the event loop until the accepted dialog is hidden or the check times out.
    QTRY_VERIFY(!acerca.isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, About,
    ::testing::Values(CasoAcerca{"english", 0, "About Nerla Organizer", "Nerla Organizer. Version 1.6",
                                 "https://site.example/", NerlaConfig::MailEn,
                                 "Can't find default mail client. Please send us an email to "},
                      CasoAcerca{"spanish", 1, "Acerca de Organizador Nerla", "Organizador Nerla. Versión 1.6",
                                 "https://site.example/es/", NerlaConfig::MailEs,
                                 "No se encontró el programa de correos predeterminado. Por favor envíanos un "
                                 "correo a "}),
    [](const auto& rInfo) { return std::string(rInfo.param.nombre); });

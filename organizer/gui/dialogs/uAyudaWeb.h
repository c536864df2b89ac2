#pragma once
#include <QString>

class QWidget;

namespace Organizer {

// The pages of the product web site, in riLenguaje (0 English, 1 Spanish), on the site rsSitio
// (the build's web site; tests point it elsewhere).
QString Pagina_Homepage(int riLenguaje, const QString& rsSitio);
QString Pagina_Movil(int riLenguaje, const QString& rsSitio);
QString Pagina_Descarga(int riLenguaje, const QString& rsSitio);
QString Sitio_Web(); // the build's web site, without a trailing "/"

// The help guide of riLenguaje, installed beside the program (<rsEXEPath>/../share/...).
QString Archivo_Ayuda(const QString& rsEXEPath, int riLenguaje);

// Opens the address with the desktop's open verb (there is no browser setting to read here);
// "Error 201. " + the reason when that cannot be started.
void Load_URL(QWidget* rOwner, const QString& rsURL, int riLenguajeActual);
// Opens the help guide of riLenguajeActual; "Error 216. " + the reason when it cannot be opened.
void Ver_Ayuda(QWidget* rOwner, const QString& rsEXEPath, int riLenguajeActual);
// Opens the log file; "Error 217. " + the reason when it cannot be opened.
void Ver_Log(QWidget* rOwner, const QString& rsArchivoLog, int riLenguajeActual);

// Asks the web site for the newest version and offers the download page when it is newer than
// this one. The window stays blocked (no user input) until the answer or the time-out, which
// bounds the whole check (riTimeOutMs), not only a pause in the transfer; an answer longer than
// a few kilobytes is cut there and refused.
class TBuscarActualizaciones {
public:
    explicit TBuscarActualizaciones(QString rsSitio = Sitio_Web(), int riTimeOutMs = 10000);
    void Buscar(QWidget* rOwner, int riLenguajeActual);

    // The address asked for at rdAhora (an OLE date-time).
    QString Direccion(double rdAhora) const;
    // The version number in an answer body; false with rsError set when it holds none.
    static bool Leer_Version(const QByteArray& rsCuerpo, int riLenguaje, double& fdVersion, QString& fsError);

private:
    QString psSitio;
    int piTimeOutMs;
};

} // namespace Organizer

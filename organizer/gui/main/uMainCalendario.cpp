// The Start menu's calendar commands: every reminder out to an iCalendar file, and the events and
// to-dos of one in as reminders, with what was made and what was not told in a box.
#include "organizer/gui/main/uMain.h"

#include "organizer/engine/uCalendarioArchivo.h"
#include "organizer/gui/base/uTextos.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <memory>
#include <optional>

namespace Organizer {

namespace {

const QString CR(QChar(0x000D));
// More skipped components than this are counted, not listed, and a name is cut at so many
// characters: the box must fit on the screen whatever the calendar holds.
constexpr qsizetype MaximoOmitidosListados = 15;
constexpr qsizetype MaximoNombre = 80;

QString Elegir_Con_Dialogo(QWidget* rPadre, bool rbGuardar, const QString& rsTitulo, const QString& rsSugerido,
                           const QString& rsFiltro) {
    return rbGuardar ? QFileDialog::getSaveFileName(rPadre, rsTitulo, rsSugerido, rsFiltro)
                     : QFileDialog::getOpenFileName(rPadre, rsTitulo, rsSugerido, rsFiltro);
}

// The window's own dialog unless it was made with another.
QString Elegir_Calendario(const TOpcionesMain& rOpciones, QWidget* rPadre, bool rbGuardar, const QString& rsTitulo,
                          const QString& rsSugerido, const QString& rsFiltro) {
    return rOpciones.pElegirCalendario ? rOpciones.pElegirCalendario(rPadre, rbGuardar, rsTitulo, rsSugerido, rsFiltro)
                                       : Elegir_Con_Dialogo(rPadre, rbGuardar, rsTitulo, rsSugerido, rsFiltro);
}

QString Filtro(int riLenguaje) {
    return Texto(riLenguaje, "iCalendar files (*.ics);;All files (*)",
                 "Archivos iCalendar (*.ics);;Todos los archivos (*)");
}

// "1 reminder" but "2 reminders", in the sentence of each language; %1 is the number.
QString Cuantos(int riLenguaje, qsizetype riCantidad, const char* rsUnoIngles, const char* rsVariosIngles,
                const char* rsUnoEspanol, const char* rsVariosEspanol) {
    return Texto(riLenguaje, riCantidad == 1 ? rsUnoIngles : rsVariosIngles,
                 riCantidad == 1 ? rsUnoEspanol : rsVariosEspanol)
        .arg(riCantidad);
}

} // namespace

void TfrmMain::mExportarRecordatoriosClick() {
    const int l = piLenguaje();
    const QString destino =
        Elegir_Calendario(pOpcionesMain, this, true, Texto(l, "Export Reminders", "Exportar recordatorios"),
                          QDir::home().filePath(Texto(l, "reminders.ics", "recordatorios.ics")), Filtro(l));
    if (destino.isEmpty())
        return;
    try {
        const TExportacion exportacion = Exportar_Carpeta(pCarpetas.psAppDataSystemLocal, Contexto_Calendario());
        Grabar_Calendario(destino, exportacion.pCalendario);
        QString texto = Cuantos(l, exportacion.piTareas, "%1 reminder exported to %2", "%1 reminders exported to %2",
                                "Se exportó %1 recordatorio a %2", "Se exportaron %1 recordatorios a %2")
                            .arg(QDir::toNativeSeparators(destino));
        // Files the list does not show either (reported when they were read) are not in it.
        if (!exportacion.paInvalidos.isEmpty())
            texto += CR + Cuantos(l, exportacion.paInvalidos.size(), "%1 file that is not a reminder was left out.",
                                  "%1 files that are not reminders were left out.",
                                  "Se omitió %1 archivo que no es un recordatorio.",
                                  "Se omitieron %1 archivos que no son recordatorios.");
        MessageBoxBeep(this, texto, Texto(l, "Information", "Información"), 0);
    } catch (const ECalendario& e) {
        MessageBoxBeep(this, e.Texto(l), QStringLiteral("Error"), 0);
    }
}

TfrmMain::TEsperarImportacion::TEsperarImportacion() : pCancelar(std::make_shared<std::atomic<bool>>(false)) {}

void TfrmMain::TEsperarImportacion::operator()(QThread* rHilo) const {
    *pCancelar = true;
    rHilo->wait();
    delete rHilo;
}

void TfrmMain::mImportarRecordatoriosClick() {
    if (pImportacion)
        return;
    const int l = piLenguaje();
    const QString origen =
        Elegir_Calendario(pOpcionesMain, this, false, Texto(l, "Import Reminders", "Importar recordatorios"),
                          QDir::homePath(), Filtro(l));
    if (origen.isEmpty())
        return;
    struct TResultado {
        TImportacion pImportacion;
        std::optional<ECalendario> pError;
    };
    auto resultado = std::make_shared<TResultado>();
    // A flag of its own: the end of the last import set the one before.
    pImportacion.get_deleter().pCancelar = std::make_shared<std::atomic<bool>>(false);
    pImportacion.reset(
        QThread::create([resultado, origen, carpeta = pCarpetas.psAppDataSystemLocal, contexto = Contexto_Calendario(),
                         cancelar = pImportacion.get_deleter().pCancelar] {
            try {
                resultado->pImportacion = Importar_Calendario(origen, carpeta, contexto, cancelar.get());
            } catch (const ECalendario& e) {
                resultado->pError = e;
            } catch (const std::exception& e) {
                // No memory left, a disk that failed: what was written stays, the rest is not taken.
                const QString texto = QString::fromUtf8(e.what());
                resultado->pError.emplace(texto, texto);
            }
        }));
    mImportarRecordatorios->setEnabled(false);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    connect(pImportacion.get(), &QThread::finished, this, [this, resultado] {
        pImportacion.reset();
        QApplication::restoreOverrideCursor();
        mImportarRecordatorios->setEnabled(true);
        Mostrar_Importacion(resultado->pImportacion, resultado->pError ? &*resultado->pError : nullptr);
    });
    pImportacion->start();
}

void TfrmMain::Mostrar_Importacion(const TImportacion& rImportacion, const ECalendario* rError) {
    const int l = piLenguaje();
    if (rError) {
        MessageBoxBeep(this, rError->Texto(l), QStringLiteral("Error"), 0);
        if (rImportacion.paHechas.isEmpty())
            return;
    }
    // The list and the alert thread take the new reminders at once; the first made is selected.
    if (!rImportacion.paHechas.isEmpty())
        Cargar_Tareas_De_Archivos(rImportacion.paHechas.constFirst().psArchivo, 1);
    if (rError)
        return;

    QString texto = Cuantos(l, rImportacion.paHechas.size(), "%1 reminder imported.", "%1 reminders imported.",
                            "Se importó %1 recordatorio.", "Se importaron %1 recordatorios.");
    const QList<TComponenteOmitido>& omitidos = rImportacion.paOmitidos;
    if (!omitidos.isEmpty()) {
        texto += CR + CR + Texto(l, "Not imported (%1):", "No importados (%1):").arg(omitidos.size());
        for (qsizetype i = 0; i < omitidos.size() && i < MaximoOmitidosListados; ++i) {
            const TComponenteOmitido& omitido = omitidos.at(i);
            const QString nombre = !omitido.psResumen.isEmpty() ? omitido.psResumen
                                   : !omitido.psUid.isEmpty()   ? omitido.psUid
                                                                : Texto(l, "(no name)", "(sin nombre)");
            const QString corto =
                nombre.size() > MaximoNombre ? nombre.left(MaximoNombre) + QStringLiteral("…") : nombre;
            texto += CR + QStringLiteral("• ") + corto + QStringLiteral(": ") + omitido.Razon(l);
        }
        if (omitidos.size() > MaximoOmitidosListados)
            texto += CR + Texto(l, "… and %1 more", "… y %1 más").arg(omitidos.size() - MaximoOmitidosListados);
    }
    MessageBoxBeep(this, texto, Texto(l, "Information", "Información"), 0);
}

} // namespace Organizer

#include "common/LectorTareas.h"

#include "common/ArchivoTarea.h"
#include "common/CargarTareas.h"
#include "common/ListaArchivos.h"

#include <algorithm>
#include <time.h>

bool TLectorTareas::Leer(const QString& rsCarpeta, TTablaTareas& fTabla, QList<TArchivoInvalido>& faInvalidos,
                         const std::function<bool()>& rSeguir) {
    pbCancelada = false;
    fTabla.clear();
    faInvalidos.clear();
    paSellos.clear();
    piArchivosLeidos = 0;
    ++piLecturas;
    // Taken before the folder is listed: a change after this moment has later times.
    timespec ahora{};
    clock_gettime(CLOCK_REALTIME, &ahora);
    const qint64 limiteFiable = qint64(ahora.tv_sec) * 1'000'000'000 + ahora.tv_nsec - pMargen.count();

    // Get_Files' list, with what stat said of each file when it was listed. A file is looked at
    // before it is read, so a change between the two makes the next look differ.
    bool existe = false;
    QList<QByteArray> ilegibles;
    QList<TArchivoListado> archivos;
    try {
        archivos = Listar_Archivos(rsCarpeta, QStringLiteral("*.od"), true, ilegibles, &existe);
    } catch (const ECarpetaSinAcceso&) {
        existe = false;
    }
    if (!existe) {
        paLeidos.clear();
        paTabla.clear();
        return false;
    }
    for (const QByteArray& ruta : std::as_const(ilegibles))
        faInvalidos.append({QString::fromUtf8(ruta), 0,
                            QStringLiteral("Cannot open the task file ") + QString::fromUtf8(ruta) +
                                QStringLiteral(": its name is not valid UTF-8"),
                            TFirmaArchivo{}});
    paSellos.reserve(archivos.size());
    ++piPasada;
    // Where each record of the new table comes from: its index in the last table, or for a file
    // read now -1 - its index in nuevos. The table is built once the files are looked at, so a
    // read in which nothing changed hands back the last table, shared, not copied record by record.
    QList<qsizetype> origen;
    origen.reserve(archivos.size());
    TTablaTareas nuevos;
    try {
        for (const TArchivoListado& archivo : std::as_const(archivos)) {
            if (rSeguir && !rSeguir()) {
                pbCancelada = true;
                break;
            }
            auto it = paLeidos.find(archivo.psRuta);
            if (it != paLeidos.end() && it->second.pbFiable && it->second.pFirma == archivo.pFirma) {
                TLeido& leido = it->second;
                if (leido.piCodigo == 0 && leido.psError.isEmpty()) {
                    origen.append(leido.piIndice);
                    paSellos.append(leido.piSello);
                    leido.piIndice = origen.size() - 1;
                } else {
                    faInvalidos.append({archivo.psRuta, leido.piCodigo, leido.psError, archivo.pFirma});
                }
                leido.piPasada = piPasada;
                continue;
            }
            TTipoTarea tarea;
            int codigo = 0;
            QString error;
            bool leidoHastaElFin = true;
            ++piArchivosLeidos;
            try {
                codigo = Leer_Tarea(archivo.psRuta, tarea);
            } catch (const EArchivoTareaNoRegular& e) {
                error = e.Texto();
            } catch (const EArchivoTareaDemasiadoGrande& e) {
                error = e.Texto();
            } catch (const EArchivoTareaNoEncontrado&) {
                // Renamed or deleted since the listing (an auto-delete, a snooze being undone); its
                // old entry, not seen in this pass, is forgotten below.
                continue;
            } catch (const EArchivoTarea& e) {
                // No permission, a disk error: this file is skipped, the others still load.
                error = e.Texto();
                leidoHastaElFin = false;
            }
            if (!error.isEmpty()) {
                faInvalidos.append({archivo.psRuta, 0, error, archivo.pFirma});
            } else if (codigo == 0) {
                nuevos.append(std::move(tarea));
                origen.append(-nuevos.size());
                paSellos.append(piPasada);
            } else {
                faInvalidos.append({archivo.psRuta, codigo, QString(), archivo.pFirma});
            }
            const bool fiable = leidoHastaElFin && archivo.pbFirmado &&
                                std::max(archivo.pFirma.piModificadoNs, archivo.pFirma.piCambiadoNs) < limiteFiable;
            paLeidos.insert_or_assign(
                archivo.psRuta, TLeido{archivo.pFirma, fiable, codigo, error, origen.size() - 1, piPasada, piPasada});
        }
        // Without new records, origen holds each index of the last table once: in order, it is
        // the last table itself.
        const bool igual =
            nuevos.isEmpty() && origen.size() == paTabla.size() && std::is_sorted(origen.cbegin(), origen.cend());
        if (igual) {
            fTabla = paTabla;
        } else {
            fTabla.reserve(origen.size());
            for (const qsizetype o : std::as_const(origen)) {
                if (o >= 0)
                    fTabla.append(paTabla.at(o));
                else
                    fTabla.append(std::move(nuevos[-1 - o]));
            }
        }
    } catch (...) {
        // No memory left. Entries already point into the new table: nothing of this read can be
        // trusted.
        paLeidos.clear();
        paTabla.clear();
        paSellos.clear();
        throw;
    }
    // Files gone from the folder are forgotten. After a cancel so are the files not looked at:
    // their entries point into the previous table, which goes, and they are read next time.
    std::erase_if(paLeidos, [this](const auto& rPar) { return rPar.second.piPasada != piPasada; });
    paTabla = fTabla;
    if (pbCancelada) {
        fTabla.clear();
        faInvalidos.clear();
        return false;
    }
    return true;
}

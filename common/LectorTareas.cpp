#include "common/LectorTareas.h"

#include "common/CargarTareas.h"
#include "common/ListaArchivos.h"

#include <time.h>

bool TLectorTareas::Leer(const QString& rsCarpeta, TTablaTareas& fTabla, QList<TArchivoInvalido>& faInvalidos) {
    fTabla.clear();
    faInvalidos.clear();
    piArchivosLeidos = 0;
    // Taken before the folder is listed: a change after this moment has later times.
    timespec ahora{};
    clock_gettime(CLOCK_REALTIME, &ahora);
    const qint64 limiteFiable = qint64(ahora.tv_sec) * 1'000'000'000 + ahora.tv_nsec - pMargen.count();

    // Get_Files' list, with what stat said of each file when it was listed. A file is looked at
    // before it is read, so a change between the two makes the next look differ.
    bool listada = false;
    const QList<TArchivoListado> archivos = Listar_Archivos(rsCarpeta, QStringLiteral("*.od"), true, &listada);
    if (!listada) {
        paLeidos.clear();
        paTabla.clear();
        return false;
    }
    fTabla.reserve(archivos.size());
    ++piPasada;
    try {
        for (const TArchivoListado& archivo : archivos) {
            auto it = paLeidos.find(archivo.psRuta);
            if (it != paLeidos.end() && it->second.pbFiable && it->second.pFirma == archivo.pFirma) {
                TLeido& leido = it->second;
                if (leido.piCodigo == 0) {
                    fTabla.append(paTabla.at(leido.piIndice));
                    leido.piIndice = fTabla.size() - 1;
                } else {
                    faInvalidos.append({archivo.psRuta, leido.piCodigo});
                }
                leido.piPasada = piPasada;
                continue;
            }
            TTipoTarea tarea;
            ++piArchivosLeidos;
            const int codigo = Leer_Tarea(archivo.psRuta, tarea);
            if (codigo == 0)
                fTabla.append(std::move(tarea));
            else
                faInvalidos.append({archivo.psRuta, codigo});
            const bool fiable = std::max(archivo.pFirma.piModificadoNs, archivo.pFirma.piCambiadoNs) < limiteFiable;
            paLeidos.insert_or_assign(archivo.psRuta,
                                      TLeido{archivo.pFirma, fiable, codigo, fTabla.size() - 1, piPasada});
        }
    } catch (...) {
        // Entries already point into the new table: nothing of this read can be trusted.
        paLeidos.clear();
        paTabla.clear();
        throw;
    }
    // Files gone from the folder are forgotten.
    std::erase_if(paLeidos, [this](const auto& rPar) { return rPar.second.piPasada != piPasada; });
    paTabla = fTabla;
    return true;
}

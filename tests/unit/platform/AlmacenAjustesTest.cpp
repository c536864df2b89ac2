// TAlmacenAjustes::Grabar on the test's own settings files: what it writes, where it stops, and
// what the program is told.
#include "EntornoPrueba.h"
#include "platform/Ajustes.h"
#include "platform/AjustesIniciales.h"
#include "platform/Registro.h"

#include <QList>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// The program path whose autostart entry Cambio_Start_With_Windows writes.
const QString Programa = QStringLiteral("/opt/Nerla Organizer/bin/Organizer");

// Which file Bloquear_Archivo makes unwritable before the write under test; Nada blocks none.
enum class TBloqueado { Nada, Ajustes, Autostart };

// A change of Language: its key and name, the text to store, and the edit the store applies to its
// settings once that text is stored.
TCambioAjuste Idioma(int riLenguaje) {
    return {LlavePrograma, ClaveLanguage.Nombre(), QString::number(riLenguaje),
            [riLenguaje](TAjustes& fAjustes) { fAjustes.piLenguaje = riLenguaje; }};
}

// The same for SnoozeTime, in minutes.
TCambioAjuste Snooze(int riMinutos) {
    return {LlavePrograma, ClaveSnoozeTime.Nombre(), QString::number(riMinutos),
            [riMinutos](TAjustes& fAjustes) { fAjustes.piDefaultSnoozeTime = riMinutos; }};
}

// The fallback text is one no change stores, so a missing key never passes for a stored value.
QString Leido(const TCambioAjuste& rCambio) {
    return TRegistro().Leer(HKEY_CURRENT_USER, rCambio.piLlave, rCambio.psNombre, QStringLiteral("(unreadable)"));
}

struct CasoGrabar {
    const char* nombre;
    bool pbArrancaConSesion; // the store starts with the autostart entry in place
    TBloqueado pBloqueado;   // the file that cannot be written
    QList<TCambioAjuste> paCambios;
    // The count Grabar must return: how many changes, from the start of the list, were stored.
    qsizetype piGrabados;
    // What the one change told holds, on top of the settings before; null: nothing is told.
    std::function<void(TAjustes&)> pAvisado;
};

// The row's name, not its bytes, in the test's name.
void PrintTo(const CasoGrabar& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.nombre;
}

class SettingsStoreWrite : public ::testing::TestWithParam<CasoGrabar> {};

TEST_P(SettingsStoreWrite, StoresInOrderStopsAtTheFirstValueThatDoesNotReadBackAndTellsWhatWasStoredOnce) {
    const CasoGrabar& caso = GetParam();
    TAlmacenAjustes almacen;
    TAjustes antes;
    // The entry is written through the store itself, so the store's settings before the test
    // already have pbStartWithWindows on.
    if (caso.pbArrancaConSesion) {
        ASSERT_EQ(almacen.Grabar({Cambio_Start_With_Windows(true, Programa)}), 1);
        antes = almacen.Ajustes();
        ASSERT_TRUE(antes.pbStartWithWindows);
    }
    // The file is blocked only after that setup write, which has to succeed.
    if (caso.pBloqueado != TBloqueado::Nada) {
        const bool ajustes = caso.pBloqueado == TBloqueado::Ajustes;
        ASSERT_TRUE(Bloquear_Archivo(ajustes ? TRegistro::Archivo_Usuario() : TRegistro::Archivo_Autostart()));
    }
    QList<TAjustes> avisos;
    // Every signal must carry the settings from before the call as its former value.
    QObject::connect(&almacen, &TAlmacenAjustes::Ajustes_Cambiados,
                     [&](const TAjustes& rNuevos, const TAjustes& rAnteriores) {
                         avisos << rNuevos;
                         EXPECT_EQ(rAnteriores, antes);
                     });

    ASSERT_EQ(almacen.Grabar(caso.paCambios), caso.piGrabados);

    // Changes before the returned count must read back stored. The one at the count is the one
    // that failed and is not checked. Those after it must not have been written.
    for (qsizetype i = 0; i < caso.paCambios.size(); ++i) {
        const TCambioAjuste& cambio = caso.paCambios[i];
        if (i < caso.piGrabados) {
            EXPECT_EQ(Leido(cambio), cambio.psValor) << cambio.psNombre.toStdString() << " is stored";
        } else if (i > caso.piGrabados) {
            EXPECT_NE(Leido(cambio), cambio.psValor) << cambio.psNombre.toStdString() << " after the failure";
        }
    }
    // When a signal is expected, it and the store's settings hold antes plus that row's edits.
    // With no signal, the store still holds antes.
    TAjustes esperados = antes;
    if (caso.pAvisado) {
        caso.pAvisado(esperados);
        ASSERT_EQ(avisos.size(), 1);
        EXPECT_EQ(avisos[0], esperados);
    } else {
        EXPECT_TRUE(avisos.isEmpty());
    }
    EXPECT_EQ(almacen.Ajustes(), esperados);
    // The next start reads what the program was told.
    if (caso.pBloqueado == TBloqueado::Nada) {
        const TAjustes leidos = Leer_Ajustes_Iniciales(TRegistro(), Programa, [](const QString&) { return true; });
        EXPECT_EQ(leidos.pbStartWithWindows, esperados.pbStartWithWindows);
        EXPECT_EQ(leidos.piDefaultSnoozeTime, esperados.piDefaultSnoozeTime);
        EXPECT_EQ(Leer_Lenguaje_Inicial(TRegistro(), QLocale(QStringLiteral("en_US"))), esperados.piLenguaje);
    }
}

// the_same_values_are_no_change stores language 0 and snooze 10 and returns 2, yet sends no
// signal, because the store already held those values. When the settings file is blocked, only the
// autostart entry is stored and returns 1. When the autostart file is blocked, the first change
// fails and the count is 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsStoreWrite,
    ::testing::Values(CasoGrabar{"all_stored_one_change",
                                 false,
                                 TBloqueado::Nada,
                                 {Cambio_Start_With_Windows(true, Programa), Idioma(1), Snooze(30)},
                                 3,
                                 [](TAjustes& fAjustes) {
                                     fAjustes.pbStartWithWindows = true;
                                     fAjustes.piLenguaje = 1;
                                     fAjustes.piDefaultSnoozeTime = 30;
                                 }},
                      CasoGrabar{"removal_reads_back_empty", true, TBloqueado::Nada,
                                 QList<TCambioAjuste>{Cambio_Start_With_Windows(false, Programa)}, 1,
                                 [](TAjustes& fAjustes) { fAjustes.pbStartWithWindows = false; }},
                      CasoGrabar{"the_same_values_are_no_change", false, TBloqueado::Nada,
                                 QList<TCambioAjuste>{Idioma(0), Snooze(10)}, 2, nullptr},
                      CasoGrabar{"settings_file_fails_after_the_autostart_entry",
                                 false,
                                 TBloqueado::Ajustes,
                                 {Cambio_Start_With_Windows(true, Programa), Idioma(1), Snooze(30)},
                                 1,
                                 [](TAjustes& fAjustes) { fAjustes.pbStartWithWindows = true; }},
                      CasoGrabar{"autostart_entry_fails_first_nothing_after",
                                 false,
                                 TBloqueado::Autostart,
                                 {Cambio_Start_With_Windows(true, Programa), Idioma(1), Snooze(30)},
                                 0,
                                 nullptr},
                      CasoGrabar{"autostart_entry_that_cannot_be_removed", true, TBloqueado::Autostart,
                                 QList<TCambioAjuste>{Cambio_Start_With_Windows(false, Programa), Idioma(1)}, 0,
                                 nullptr},
                      CasoGrabar{"nothing_to_store", false, TBloqueado::Nada, QList<TCambioAjuste>{}, 0, nullptr}),
    [](const auto& rFila) { return std::string(rFila.param.nombre); });

} // namespace

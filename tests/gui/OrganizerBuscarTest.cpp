// The search over the main window's reminder list, driven offscreen: what it finds by name and by
// message, the count beside it in both languages, its keys, and the order and selection under it.
#include "ApoyoOrganizer.h"
#include "CodigosThread.h"
#include "Esperar.h"
#include "ImprimirTexto.h"

#include "common/FechaOle.h"
#include "organizer/engine/uThreadAlerta.h"
#include "platform/Registro.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

using namespace Organizer;
using FechaOle::Desde;

namespace {

// Four reminders whose names and messages differ in case and accents.
class OrganizerSearch : public OrganizerPrueba {
protected:
    void Cuatro_Tareas() {
        Con_Mensaje("a.od", "Pay rent", "Transfer to the landlord", Desde(2011, 3, 5, 9, 0));
        Con_Mensaje("b.od", "Cumpleaños de Ana", "Comprar pastel", Desde(2011, 3, 2, 9, 0));
        Con_Mensaje("c.od", "Dentist", "Call to CONFIRM the appointment", Desde(2011, 3, 3, 9, 0));
        Con_Mensaje("d.od", "Gym", "", Desde(2011, 3, 4, 9, 0));
    }
    void Con_Mensaje(const char* rsArchivo, const char* rsNombre, const char* rsMensaje, double rdFecha) {
        TTipoTarea tarea = Una_Vez(QString::fromUtf8(rsNombre), rdFecha);
        tarea.tsMensaje = QString::fromUtf8(rsMensaje);
        Tarea(QLatin1String(rsArchivo), tarea);
    }
    QLineEdit* Buscar() const { return Control<QLineEdit>("EditBuscar"); }
    QString Cuenta() const { return Control<QLabel>("LabelCuenta")->text(); }
};

struct CasoBusqueda {
    const char* nombre;
    const char* texto; // typed into the search field
    QStringList filas; // the rows shown, in the list's order (by next run)
    friend void PrintTo(const CasoBusqueda& rCaso, std::ostream* fSalida) { *fSalida << rCaso.nombre; }
};

class SearchFinds : public OrganizerSearch, public ::testing::WithParamInterface<CasoBusqueda> {};

TEST_P(SearchFinds, TheRowsWhoseNameOrMessageHoldsTheText) {
    Cuatro_Tareas();
    Abrir();
    QTest::keyClicks(Buscar(), QString::fromUtf8(GetParam().texto));
    EXPECT_EQ(Columna(0), GetParam().filas);
    EXPECT_EQ(Cuenta(), QString::number(GetParam().filas.size()) + QStringLiteral(" of 4 reminders"));
}

INSTANTIATE_TEST_SUITE_P(
    Organizer, SearchFinds,
    ::testing::Values(CasoBusqueda{"NameInAnyCase", "DENT", {"Dentist"}},
                      CasoBusqueda{"Message", "landlord", {"Pay rent"}},
                      CasoBusqueda{"MessageInAnyCase", "confirm the", {"Dentist"}},
                      CasoBusqueda{"NameWithoutItsAccent", "cumpleanos", {"Cumpleaños de Ana"}},
                      CasoBusqueda{"AnAccentTypedWhereTheTextHasNone", "PASTÉL", {"Cumpleaños de Ana"}},
                      CasoBusqueda{"SpacesAroundIgnored", "  gym ", {"Gym"}},
                      CasoBusqueda{"WordsOfNameAndMessageInAnyOrder", "pastel ana", {"Cumpleaños de Ana"}},
                      CasoBusqueda{"EveryWordMustBeThere", "pastel gym", {}},
                      CasoBusqueda{"SeveralRowsInTheListsOrder", "an", {"Cumpleaños de Ana", "Pay rent"}},
                      CasoBusqueda{"Nothing", "zzz", {}}),
    [](const ::testing::TestParamInfo<CasoBusqueda>& rInfo) { return std::string(rInfo.param.nombre); });

// A search that hides every row says so over the empty list, not that there are no reminders.
TEST_F(OrganizerSearch, ASearchThatFindsNothingSaysSo) {
    Cuatro_Tareas();
    Abrir();
    auto* pista = Control<QLabel>("LabelListaVacia");
    EXPECT_FALSE(pista->isVisible());
    QTest::keyClicks(Buscar(), QStringLiteral("zzz"));
    EXPECT_TRUE(pista->isVisible());
    EXPECT_EQ(pista->text(), QStringLiteral("No reminder matches “zzz”."));
    EXPECT_FALSE(Control<QTreeView>("ListView")->header()->isSortIndicatorShown());
    Buscar()->clear();
    EXPECT_FALSE(pista->isVisible());
    EXPECT_TRUE(Control<QTreeView>("ListView")->header()->isSortIndicatorShown());
}

// The placeholder and the count are in the program's language, and follow a switch.
class SearchLanguage : public OrganizerSearch, public ::testing::WithParamInterface<int> {
protected:
    void Comprobar(int riLenguaje, const QString& rsCuenta, const QString& rsCuentaBuscando) {
        const bool es = riLenguaje == 1;
        EXPECT_EQ(Buscar()->placeholderText(), es ? QStringLiteral("Buscar recordatorios") : "Search reminders");
        Buscar()->clear();
        EXPECT_EQ(Cuenta(), rsCuenta);
        QTest::keyClicks(Buscar(), QStringLiteral("en"));
        EXPECT_EQ(Cuenta(), rsCuentaBuscando);
    }
};

TEST_P(SearchLanguage, CountsTheRemindersShownAndAll) {
    TRegistro().Grabar(HKEY_CURRENT_USER, LlavePrograma, QStringLiteral("Language"), QString::number(GetParam()));
    Cuatro_Tareas();
    Abrir();
    const QString enIngles[] = {QStringLiteral("4 reminders"), QStringLiteral("2 of 4 reminders")};
    const QString enEspaniol[] = {QStringLiteral("4 recordatorios"), QStringLiteral("2 de 4 recordatorios")};
    const QString* primero = GetParam() == 1 ? enEspaniol : enIngles;
    const QString* segundo = GetParam() == 1 ? enIngles : enEspaniol;
    Comprobar(GetParam(), primero[0], primero[1]);
    pVentana->Cambiar_Lenguaje(1 - GetParam());
    EXPECT_EQ(Cuenta(), segundo[1]); // the search stays
    Comprobar(1 - GetParam(), segundo[0], segundo[1]);
}

INSTANTIATE_TEST_SUITE_P(Organizer, SearchLanguage, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& rInfo) {
                             return std::string(rInfo.param == 1 ? "Spanish" : "English");
                         });

// Ctrl+F takes the keys to the search field from anywhere in the window; Escape there empties it.
TEST_F(OrganizerSearch, CtrlFFocusesTheSearchAndEscapeEmptiesIt) {
    Cuatro_Tareas();
    Abrir();
    pVentana->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pVentana.get()));
    Clic_Fila(QStringLiteral("Gym"));
    ASSERT_TRUE(Control<QTreeView>("ListView")->hasFocus());
    QTest::keyClick(Control<QTreeView>("ListView"), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(Buscar()->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("rent"));
    EXPECT_EQ(Columna(0), QStringList{"Pay rent"});
    QTest::keyClick(Buscar(), Qt::Key_Escape);
    EXPECT_TRUE(Buscar()->text().isEmpty());
    EXPECT_EQ(Columna(0).size(), 4);
    EXPECT_EQ(Cuenta(), QStringLiteral("4 reminders"));
    EXPECT_TRUE(pVentana->isVisible()); // Escape closes nothing
}

// A key that hides or shows most of a long list lays it out anew: the rows keep the list's order,
// and a row selected among those still shown stays selected.
TEST_F(OrganizerSearch, AKeyThatHidesOrShowsMostRowsKeepsTheOrderAndTheSelection) {
    const auto Nombre = [](int riFila) { return QStringLiteral("r%1").arg(riFila, 3, 10, QLatin1Char('0')); };
    for (int i = 0; i < 600; ++i) // the later the name, the sooner it fires
        Tarea(Nombre(i) + QStringLiteral(".od"), Una_Vez(Nombre(i), Desde(2011, 3, 2, 9, 0) - i / 1440.0));
    Abrir();
    Clic_Fila(QStringLiteral("r055"));
    QTest::keyClicks(Buscar(), QStringLiteral("r05"));
    EXPECT_EQ(Columna(0),
              (QStringList{"r059", "r058", "r057", "r056", "r055", "r054", "r053", "r052", "r051", "r050"}));
    EXPECT_EQ(Cuenta(), QStringLiteral("10 of 600 reminders"));
    EXPECT_EQ(Seleccionada(), QStringLiteral("r055"));
    Buscar()->clear();
    const QStringList todas = Columna(0);
    ASSERT_EQ(todas.size(), 600);
    EXPECT_EQ(todas.first(), QStringLiteral("r599"));
    EXPECT_EQ(todas.last(), QStringLiteral("r000"));
    EXPECT_EQ(Seleccionada(), QStringLiteral("r055"));
}

// Under a search the header still sorts what is shown, either way round.
TEST_F(OrganizerSearch, TheHeaderSortsTheRowsASearchShows) {
    Cuatro_Tareas();
    Abrir();
    QTest::keyClicks(Buscar(), QStringLiteral("e"));
    EXPECT_EQ(Columna(0), (QStringList{"Cumpleaños de Ana", "Dentist", "Pay rent"}));
    Clic_Columna(0);
    EXPECT_EQ(Columna(0), (QStringList{"Cumpleaños de Ana", "Dentist", "Pay rent"}));
    Clic_Columna(0);
    EXPECT_EQ(Columna(0), (QStringList{"Pay rent", "Dentist", "Cumpleaños de Ana"}));
    // Rows the search hid come back in the order the header chose.
    Buscar()->clear();
    EXPECT_EQ(Columna(0), (QStringList{"Pay rent", "Gym", "Dentist", "Cumpleaños de Ana"}));
}

// The row selected under a search stays selected through a reload that brings a new row the search
// finds; a row the search hides is selected no longer, and Edit and Delete follow.
TEST_F(OrganizerSearch, TheSelectionSurvivesAReloadAndGoesWithTheRowASearchHides) {
    Cuatro_Tareas();
    Abrir();
    QTest::keyClicks(Buscar(), QStringLiteral("an"));
    Clic_Fila(QStringLiteral("Pay rent"));
    ASSERT_EQ(Seleccionada(), QStringLiteral("Pay rent"));
    Con_Mensaje("e.od", "Plan the trip", "", Desde(2011, 3, 1, 12, 0));
    ASSERT_TRUE(pOtroPrograma->Publicar(TMensajesSistema::TMensaje::NerlaOrganizerReadFiles));
    ESPERAR(Columna(0).size() == 3);
    EXPECT_EQ(Columna(0), (QStringList{"Plan the trip", "Cumpleaños de Ana", "Pay rent"}));
    EXPECT_EQ(Seleccionada(), QStringLiteral("Pay rent"));
    EXPECT_EQ(Cuenta(), QStringLiteral("3 of 5 reminders"));
    EXPECT_TRUE(Control<QToolButton>("SpeedButtonEditar")->isEnabled());

    QTest::keyClicks(Buscar(), QStringLiteral("a"));
    EXPECT_EQ(Columna(0), QStringList{"Cumpleaños de Ana"});
    EXPECT_TRUE(Seleccionada().isEmpty());
    EXPECT_FALSE(Control<QToolButton>("SpeedButtonEditar")->isEnabled());
    EXPECT_FALSE(Control<QToolButton>("SpeedButtonBorrar")->isEnabled());
}

} // namespace

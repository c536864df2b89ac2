// The titles a window manager shows for Organizer's windows, read from the X server, and Qt's own
// texts (the buttons of a message box) in the program's language, at start and after a switch.
#include "ApoyoOrganizer.h"
#include "Esperar.h"
#include "ImprimirTexto.h"
#include "TituloX.h"
#include "platform/Registro.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <gmock/gmock.h>

using namespace Organizer;

namespace {

struct CasoIdioma {
    const char* nombre;
    int piInicio; // the stored language the program starts in
    int piFinal;  // the language after the switch (the same: no switch)
};
void PrintTo(const CasoIdioma& rCaso, std::ostream* rSalida) {
    *rSalida << rCaso.nombre;
}

// A window opened from the main window's menus and the title it has in each language.
struct VentanaTitulada {
    const char* psAccion;
    const char* psVentana;
    const char* psIngles;
    const char* psEspaniol;
};
const VentanaTitulada Ventanas[] = {
    {"mAgregarTarea", "frmAgregarTarea", "Nerla Organizer", "Organizador Nerla"},
    {"mOpciones", "frmOpciones", "Options", "Opciones"},
    {"mAcerca", "frmAbout", "About Nerla Organizer", "Acerca de Organizador Nerla"},
    {"mEn1Minuto", "frmQuickReminder", "Quick Reminder - In 1 Minute", "Recordatorio Rápido - En 1 Minuto"},
    {"mTrayEn5Horas", "frmQuickReminder", "Quick Reminder - In 5 Hours", "Recordatorio Rápido - En 5 Horas"},
};

bool Traduccion_Qt_Instalada() {
    return QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_es.qm"));
}

class Titles : public OrganizerPrueba, public ::testing::WithParamInterface<CasoIdioma> {
protected:
    void SetUp() override {
        if (!Ventanas_En_X())
            GTEST_SKIP() << "the windows are not on an X server: run this test under xvfb-run";
        OrganizerPrueba::SetUp();
        const CasoIdioma& caso = GetParam();
        TRegistro().Grabar(HKEY_CURRENT_USER, LlavePrograma, QStringLiteral("Language"),
                           QString::number(caso.piInicio));
        Abrir();
        if (caso.piFinal != caso.piInicio)
            pVentana->Cambiar_Lenguaje(caso.piFinal);
    }
    QString T(const char* rsIngles, const char* rsEspaniol) const {
        return QString::fromUtf8(GetParam().piFinal == 1 ? rsEspaniol : rsIngles);
    }
    // Waits for the X server to hold rsTitulo for rVentana; fails with the title it holds.
    void Esperar_Titulo(const QWidget* rVentana, const QString& rsTitulo) {
        EXPECT_TRUE(Esperar_Hasta([&] { return Titulo_En_X(rVentana) == rsTitulo; }, 5000))
            << rVentana->objectName().toStdString() << ": the X server holds \"" << Titulo_En_X(rVentana).toStdString()
            << "\", expected \"" << rsTitulo.toStdString() << '"';
    }
};

TEST_P(Titles, EveryWindowCarriesItsOwnTitleAlone) {
    Esperar_Titulo(pVentana.get(), T("Nerla Organizer 1.6", "Organizador Nerla 1.6"));
    for (const VentanaTitulada& v : Ventanas) {
        Control<QAction>(v.psAccion)->trigger();
        QPointer<QWidget> ventana;
        ESPERAR((ventana = pVentana->findChild<QWidget*>(QLatin1String(v.psVentana))) != nullptr &&
                ventana->isVisible());
        Esperar_Titulo(ventana, T(v.psIngles, v.psEspaniol));
        ventana->close();
        ESPERAR(ventana.isNull());
    }
}

// A real message box of the program, answered by a click on its Cancel button.
TEST_P(Titles, AMessageBoxHasTheProgramsTitleAndQtsButtonsInTheLanguage) {
    if (GetParam().piFinal == 1 && !Traduccion_Qt_Instalada())
        GTEST_SKIP() << "Qt's Spanish translation (qtbase_es.qm, Debian's qt6-translations-l10n) is not installed";
    Fijar_Respondedor_Cajas({});
    QString titulo;
    QStringList botones;
    QTimer::singleShot(0, pVentana.get(), [&] {
        QMessageBox* caja = nullptr;
        const bool abierta = Esperar_Hasta([&] {
            caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            return caja != nullptr && caja->isVisible();
        });
        if (!abierta)
            return;
        Esperar_Hasta([&] { return !(titulo = Titulo_En_X(caja)).isEmpty(); }, 5000);
        for (QAbstractButton* boton : caja->buttons())
            botones << boton->text().remove(QLatin1Char('&'));
        caja->button(QMessageBox::Cancel)->click();
    });
    const int respuesta =
        MessageBoxBeep(pVentana.get(), QStringLiteral("?"), T("Confirm", "Confirmación"), 1, GetParam().piFinal);
    EXPECT_EQ(respuesta, 2);
    EXPECT_EQ(titulo, T("Nerla Organizer", "Organizador Nerla"));
    EXPECT_THAT(botones, ::testing::UnorderedElementsAre(T("OK", "Aceptar"), T("Cancel", "Cancelar")));
}

INSTANTIATE_TEST_SUITE_P(Organizer, Titles,
                         ::testing::Values(CasoIdioma{"English", 0, 0}, CasoIdioma{"Spanish", 1, 1},
                                           CasoIdioma{"SwitchedToSpanish", 0, 1},
                                           CasoIdioma{"SwitchedToEnglish", 1, 0}),
                         [](const ::testing::TestParamInfo<CasoIdioma>& rFila) {
                             return std::string(rFila.param.nombre);
                         });

} // namespace

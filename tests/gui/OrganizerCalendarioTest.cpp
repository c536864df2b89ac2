// The Start menu's Export Reminders… and Import Reminders…: the window's real commands on a task
// folder of the test's own, with the file dialog answered by the test and every box recorded.
#include "ApoyoOrganizer.h"
#include "Esperar.h"
#include "common/FechaOle.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Organizer;
using FechaOle::Desde;

namespace {

// The import summary is one box whose lines are joined by this character; the import test splits
// on it and expects four parts, the first being the count and the third the heading of what was
// not taken.
const QChar CR(0x000D);

// The window's clock is 1 March 2011, 10:00: the dentist is ahead, the fortnightly rule is one
// the program cannot hold.
const char* const Calendario = "BEGIN:VCALENDAR\r\n"
                               "VERSION:2.0\r\n"
                               "PRODID:-//Test//Hand written//EN\r\n"
                               "BEGIN:VEVENT\r\n"
                               "UID:dentist-1@example.org\r\n"
                               "DTSTAMP:20110201T080000Z\r\n"
                               "DTSTART:20110305T090000\r\n"
                               "SUMMARY:Dentist\r\n"
                               "END:VEVENT\r\n"
                               "BEGIN:VEVENT\r\n"
                               "UID:bins-1@example.org\r\n"
                               "DTSTAMP:20110201T080000Z\r\n"
                               "DTSTART:20110307T070000\r\n"
                               "RRULE:FREQ=WEEKLY;INTERVAL=2\r\n"
                               "SUMMARY:Put the bins out\r\n"
                               "END:VEVENT\r\n"
                               "END:VCALENDAR\r\n";

// Each test runs once per language, 0 for English and 1 for Spanish, with the window's file dialog
// replaced so no real dialog opens.
class CalendarMenus : public OrganizerPrueba, public ::testing::WithParamInterface<int> {
protected:
    // The base SetUp runs first, so the folder and pOpciones are ready before the dialog hook is
    // set on them; the window reads pOpciones when Abrir builds it.
    void SetUp() override {
        OrganizerPrueba::SetUp();
        ASSERT_TRUE(pTemporal.isValid());
        // The hook records whether a save dialog was asked for and its title, checks on every call
        // that the filter offers .ics files, and answers with psElegido; an empty answer is a
        // cancelled dialog.
        pOpciones.pElegirCalendario = [this](QWidget*, bool rbGuardar, const QString& rsTitulo, const QString&,
                                             const QString& rsFiltro) {
            paPedidos << std::make_pair(rbGuardar, rsTitulo);
            EXPECT_TRUE(rsFiltro.contains(QStringLiteral("*.ics")));
            return psElegido;
        };
    }

    // ASSERT_NO_FATAL_FAILURE makes a failed open end the test here instead of going on without a
    // window. The language is switched after opening, and the boxes recorded while opening are
    // cleared so each test counts only the boxes its own command shows.
    void Abrir_En(int riLenguaje) {
        ASSERT_NO_FATAL_FAILURE(Abrir());
        pVentana->Cambiar_Lenguaje(riLenguaje);
        paCajas.clear();
    }
    // The same answer serves the save and open dialogs, and it stays until changed, so a second
    // run of a command reuses it.
    void Elegir(const QString& rsArchivo) { psElegido = rsArchivo; }
    void Ejecutar(const char* rsComando) { Control<QAction>(rsComando)->trigger(); }
    // The file is closed when archivo goes out of scope at the return, so its bytes are on disk
    // before the import reads them. A failed open is reported without ending the test, and the
    // path is returned even then.
    QString Escribir(const QString& rsNombre, const QByteArray& rContenido) {
        const QString ruta = pTemporal.filePath(rsNombre);
        QFile archivo(ruta);
        EXPECT_TRUE(archivo.open(QIODevice::WriteOnly));
        archivo.write(rContenido);
        return ruta;
    }

    QTemporaryDir pTemporal;
    QString psElegido;
    // One entry per dialog request, in order: true for a save dialog, with the title it was given.
    QList<std::pair<bool, QString>> paPedidos;
};

// Only 1 selects the Spanish text; every other value gives the English one.
const char* Es(int riLenguaje, const char* rsIngles, const char* rsEspanol) {
    return riLenguaje == 1 ? rsEspanol : rsIngles;
}

} // namespace

TEST_P(CalendarMenus, TheMenuItemsAreInTheStartMenuInTheProgramsLanguage) {
    const int l = GetParam();
    ASSERT_NO_FATAL_FAILURE(Abrir_En(l));
    EXPECT_EQ(Control<QAction>("mExportarRecordatorios")->text(),
              QString::fromUtf8(Es(l, "E&xport Reminders…", "E&xportar recordatorios…")));
    EXPECT_EQ(Control<QAction>("mImportarRecordatorios")->text(),
              QString::fromUtf8(Es(l, "&Import Reminders…", "&Importar recordatorios…")));
}

TEST_P(CalendarMenus, ExportWritesEveryReminderToTheChosenFileAndSaysHowMany) {
    const int l = GetParam();
    Tarea(QStringLiteral("a.od"), Una_Vez(QStringLiteral("Pay the rent"), Desde(2011, 3, 5, 9, 0)));
    Tarea(QStringLiteral("b.od"), Una_Vez(QStringLiteral("Call mum"), Desde(2011, 3, 6, 18, 0)));
    ASSERT_NO_FATAL_FAILURE(Abrir_En(l));
    const QString destino = pTemporal.filePath(QStringLiteral("out.ics"));
    Elegir(destino);

    Ejecutar("mExportarRecordatorios");

    // Exactly one dialog per export; the export itself shows no other file prompt.
    ASSERT_EQ(paPedidos.size(), 1);
    EXPECT_TRUE(paPedidos[0].first) << "a save dialog";
    EXPECT_EQ(paPedidos[0].second, QString::fromUtf8(Es(l, "Export Reminders", "Exportar recordatorios")));
    QFile archivo(destino);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    const QByteArray calendario = archivo.readAll();
    // Counting VEVENT blocks checks the count in the box against the file, two reminders giving
    // two events.
    EXPECT_EQ(calendario.count("BEGIN:VEVENT"), 2);
    EXPECT_TRUE(calendario.contains("SUMMARY:Pay the rent"));
    EXPECT_TRUE(calendario.contains("SUMMARY:Call mum"));
    ASSERT_EQ(Textos_Cajas().size(), 1);
    EXPECT_EQ(Textos_Cajas()[0],
              QString::fromUtf8(Es(l, "2 reminders exported to ", "Se exportaron 2 recordatorios a ")) + destino);

    // One reminder is told in the singular, and a second export replaces the file.
    ASSERT_TRUE(QFile::remove(psCarpeta + QStringLiteral("b.od")));
    paCajas.clear();
    Ejecutar("mExportarRecordatorios");
    ASSERT_EQ(Textos_Cajas().size(), 1);
    EXPECT_EQ(Textos_Cajas()[0],
              QString::fromUtf8(Es(l, "1 reminder exported to ", "Se exportó 1 recordatorio a ")) + destino);
    // A fresh QFile reads what the second export wrote. One event, where two were there before,
    // shows the file was replaced, not appended to.
    QFile otra(destino);
    ASSERT_TRUE(otra.open(QIODevice::ReadOnly));
    EXPECT_EQ(otra.readAll().count("BEGIN:VEVENT"), 1);
}

TEST_P(CalendarMenus, ImportMakesTheRemindersShowsThemAndNamesWhatWasNotTakenWithItsReason) {
    const int l = GetParam();
    ASSERT_NO_FATAL_FAILURE(Abrir_En(l));
    Elegir(Escribir(QStringLiteral("in.ics"), Calendario));

    Ejecutar("mImportarRecordatorios");

    ASSERT_EQ(paPedidos.size(), 1);
    EXPECT_FALSE(paPedidos[0].first) << "an open dialog";
    EXPECT_EQ(paPedidos[0].second, QString::fromUtf8(Es(l, "Import Reminders", "Importar recordatorios")));
    // The import runs beside the window; its summary comes when it ends.
    ESPERAR(Textos_Cajas().size() == 1);
    // The list shows the reminder the import made, and that reminder is selected.
    ESPERAR(Columna(0) == QStringList{QStringLiteral("Dentist")});
    EXPECT_EQ(Seleccionada(), QStringLiteral("Dentist"));
    const QStringList lineas = Textos_Cajas()[0].split(CR);
    ASSERT_EQ(lineas.size(), 4) << Textos_Cajas()[0].toStdString();
    EXPECT_EQ(lineas[0], QString::fromUtf8(Es(l, "1 reminder imported.", "Se importó 1 recordatorio.")));
    EXPECT_EQ(lineas[2], QString::fromUtf8(Es(l, "Not imported (1):", "No importados (1):")));
    // Only the name and colon are fixed here; the reason that follows is not compared.
    EXPECT_TRUE(lineas[3].startsWith(QStringLiteral("• Put the bins out: "))) << lineas[3].toStdString();

    // The same calendar again adds nothing: each of its events is already here or still unmappable.
    paCajas.clear();
    // psElegido still names in.ics, so this imports the same file a second time.
    Ejecutar("mImportarRecordatorios");
    ESPERAR(Textos_Cajas().size() == 1);
    EXPECT_TRUE(Textos_Cajas()[0].startsWith(
        QString::fromUtf8(Es(l, "0 reminders imported.", "Se importaron 0 recordatorios."))));
    EXPECT_EQ(Columna(0), QStringList{QStringLiteral("Dentist")});
}

TEST_P(CalendarMenus, AFileThatIsNoCalendarIsAnErrorAndWritesNothing) {
    const int l = GetParam();
    ASSERT_NO_FATAL_FAILURE(Abrir_En(l));
    Elegir(Escribir(QStringLiteral("notes.ics"), "just some notes\n"));

    Ejecutar("mImportarRecordatorios");

    ESPERAR(paCajas.size() == 1u);
    EXPECT_EQ(paCajas[0].psTipo, QStringLiteral("Error"));
    EXPECT_FALSE(paCajas[0].psTexto.isEmpty());
    // No reminder file may be left in the folder after the error, not even a partly made one.
    EXPECT_TRUE(QDir(psCarpeta).entryList({QStringLiteral("*.od")}, QDir::Files).isEmpty());
    EXPECT_TRUE(Columna(0).isEmpty());
}

TEST_P(CalendarMenus, ACancelledDialogDoesNothing) {
    // With an empty answer both commands still ask for their dialogs, as the two requests show,
    // but they show no box and write nothing.
    ASSERT_NO_FATAL_FAILURE(Abrir_En(GetParam()));
    Elegir(QString());
    Ejecutar("mExportarRecordatorios");
    Ejecutar("mImportarRecordatorios");
    EXPECT_EQ(paPedidos.size(), 2);
    EXPECT_TRUE(paCajas.empty());
}

// The names give each case an English or Spanish suffix, not the index.
INSTANTIATE_TEST_SUITE_P(Languages, CalendarMenus, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& rFila) {
                             return rFila.param == 1 ? std::string("Spanish") : std::string("English");
                         });

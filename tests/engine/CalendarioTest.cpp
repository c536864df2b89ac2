// Reminders to iCalendar and back: every type through an export and an import, calendars in the
// forms other programs write, and the rules a reminder cannot hold.
#include "ApoyoCalendario.h"
#include "common/LineasTarea.h"
#include "common/NextRunTime.h"
#include "organizer/engine/uCalendario.h"

#include <gtest/gtest.h>
#include <tuple>

using namespace Organizer;
using namespace ApoyoCalendario;

namespace {

// The lines of the task file, but the creation time: an import is a new reminder.
QStringList Lineas_Sin_Creacion(const TTipoTarea& rTarea) {
    // The creation time is dropped because an import makes a new reminder with its own creation
    // time. Every other line, in file order, must match.
    QStringList lineas = Lineas_De_Tarea(rTarea);
    lineas.removeIf([](const QString& rsLinea) { return rsLinea.startsWith(QLatin1String("FechaCreacion=")); });
    return lineas;
}

// Each case pairs one reminder row with one time zone.
class IdaYVuelta : public ::testing::TestWithParam<std::tuple<TFilaTarea, const char*>> {};

// Exports one reminder and imports it back in the same context, with a limit of 10 reminders.
TEST_P(IdaYVuelta, ElMismoArchivoSalvoLaCreacion) {
    const auto& [fila, zona] = GetParam();
    const TContextoCalendario contexto = Contexto(zona);
    const QByteArray calendario = Calendario_De_Tareas({fila.pTarea}, contexto);
    const TCalendarioLeido leido = Tareas_De_Calendario(calendario, contexto, 10);
    ASSERT_TRUE(leido.pbEsCalendario);
    // In a round trip, every omitted component counts as a failure and prints its English reason.
    for (const TComponenteOmitido& omitido : leido.paOmitidos)
        ADD_FAILURE() << omitido.psIngles.toStdString();
    ASSERT_EQ(leido.paTareas.size(), 1) << calendario.toStdString();
    // The import must return the UID the export derived from the file name.
    EXPECT_EQ(leido.paTareas.at(0).psUid, Uid_De_Archivo(fila.pTarea.tsFile));
    // Comparing whole line lists means every field has to survive in both zones: one with daylight
    // saving and one with a half-hour offset.
    EXPECT_EQ(Lineas_Sin_Creacion(leido.paTareas.at(0).pTarea), Lineas_Sin_Creacion(fila.pTarea))
        << calendario.toStdString();
}

// Every row is combined with every zone. Slashes in zone names become underscores, because gtest
// test names allow only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Tipos, IdaYVuelta,
                         ::testing::Combine(::testing::ValuesIn(Filas_Tareas()), ::testing::ValuesIn(Zonas)),
                         [](const auto& rFila) {
                             return std::string(std::get<0>(rFila.param).psNombre) + "_" +
                                    Nombre_Zona(std::get<1>(rFila.param));
                         });

TEST(Calendario, UnaSegundaExportacionDaLosMismosUid) {
    const TContextoCalendario contexto = Contexto(Zonas[0]);
    TTablaTareas tareas;
    for (const TFilaTarea& fila : Filas_Tareas())
        tareas << fila.pTarea;
    const QByteArray primera = Calendario_De_Tareas(tareas, contexto);
    TContextoCalendario despues = contexto;
    // The second export is made one hour later in UTC, with the same reminders.
    despues.piAhoraUtcMs += 3600000;
    const QByteArray segunda = Calendario_De_Tareas(tareas, despues);
    const auto uids = [&](const QByteArray& rCalendario) {
        QStringList lista;
        // The limit of 100 is above the twenty rows, so no reminder is cut off.
        for (const TTareaDeCalendario& leida : Tareas_De_Calendario(rCalendario, contexto, 100).paTareas)
            lista << leida.psUid;
        return lista;
    };
    EXPECT_EQ(uids(primera).size(), tareas.size());
    // Both UID lists must be equal in content and order, so a UID depends on the reminder and not
    // on the time of export.
    EXPECT_EQ(uids(primera), uids(segunda));
    EXPECT_NE(primera, segunda) << "DTSTAMP is the time of the export";
}

// A component as another program writes it, and the reminder it gives: type, start and the
// fields of its type, in the local zone Europe/Madrid on 1 March 2026 at 10:00.
struct TFilaAjena {
    const char* psNombre;
    const char* psComponentes;
    const char* psEsperado;
};

class CalendarioAjeno : public ::testing::TestWithParam<TFilaAjena> {};

// Each row is a calendar in another program's form, read in the Madrid context at 10:00 on the day
// set by Contexto.
TEST_P(CalendarioAjeno, DaElRecordatorio) {
    const TCalendarioLeido leido = Tareas_De_Calendario(Calendario(GetParam().psComponentes), Contexto(Zonas[0]), 10);
    for (const TComponenteOmitido& omitido : leido.paOmitidos)
        ADD_FAILURE() << omitido.psIngles.toStdString();
    ASSERT_EQ(leido.paTareas.size(), 1);
    const TTipoTarea& tarea = leido.paTareas.at(0).pTarea;
    // One row worked through: a New York 09:00 in July is 13:00 UTC, which is 15:00 in Madrid. An
    // all-day date becomes 09:00 local, and a UTC due time of 17:00 in May becomes 19:00.
    EXPECT_EQ(Describir(tarea), QString::fromUtf8(GetParam().psEsperado));
    // What the calendar does not say: the program's language, the default sound, both alerts.
    EXPECT_EQ(tarea.tiLenguaje, 1);
    EXPECT_EQ(tarea.tiChimora, ModoAvisoYVentana);
    EXPECT_EQ(tarea.tiTocarSonido, 1);
    EXPECT_EQ(tarea.tsPathDelSonido, QStringLiteral("/sonidos/s1.mp3"));
    // The calendar carries no summary, so the import has to generate one.
    EXPECT_FALSE(tarea.tsSummary.isEmpty());
}

// A floating start with no zone or Z is taken as local time. A weekly rule with several hours
// becomes the hours type with a list, and a last-day-of-month rule becomes the monthly type with
// all twelve months.
const TFilaAjena FilasAjenas[] = {
    {"LightningConAlarmaYZona",
     "BEGIN:VTIMEZONE\nTZID:Europe/Berlin\nBEGIN:DAYLIGHT\nTZOFFSETFROM:+0100\nTZOFFSETTO:+0200\nTZNAME:CEST\n"
     "DTSTART:19700329T020000\nRRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=3\nEND:DAYLIGHT\nBEGIN:STANDARD\n"
     "TZOFFSETFROM:+0200\nTZOFFSETTO:+0100\nTZNAME:CET\nDTSTART:19701025T030000\n"
     "RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10\nEND:STANDARD\nEND:VTIMEZONE\n"
     "BEGIN:VEVENT\nCREATED:20260110T101010Z\nLAST-MODIFIED:20260110T101010Z\nDTSTAMP:20260110T101010Z\n"
     "UID:5f1c6a2e-0b7d-4c61-9d1e-3a0c0f9b8e11\nSUMMARY:Team meeting\n"
     "RRULE:FREQ=WEEKLY;UNTIL=20260630T070000Z;BYDAY=TU,TH\nDTSTART;TZID=Europe/Berlin:20260303T090000\n"
     "DTEND;TZID=Europe/Berlin:20260303T100000\nDESCRIPTION:Room 4\\nBring the notes\nSEQUENCE:0\n"
     "BEGIN:VALARM\nACTION:DISPLAY\nTRIGGER;VALUE=DURATION:-PT15M\nDESCRIPTION:Default Mozilla Description\n"
     "END:VALARM\nEND:VEVENT\n",
     "3 2026-03-03 09:00:00 hasta 2026-06-30 09:00:00 días 24 | Team meeting | Room 4/Bring the notes"},
    {"LightningEnOtraZonaUnaVez",
     "BEGIN:VTIMEZONE\nTZID:America/New_York\nBEGIN:DAYLIGHT\nTZOFFSETFROM:-0500\nTZOFFSETTO:-0400\nTZNAME:EDT\n"
     "DTSTART:19700308T020000\nRRULE:FREQ=YEARLY;BYDAY=2SU;BYMONTH=3\nEND:DAYLIGHT\nBEGIN:STANDARD\n"
     "TZOFFSETFROM:-0400\nTZOFFSETTO:-0500\nTZNAME:EST\nDTSTART:19701101T020000\n"
     "RRULE:FREQ=YEARLY;BYDAY=1SU;BYMONTH=11\nEND:STANDARD\nEND:VTIMEZONE\n"
     "BEGIN:VEVENT\nUID:ny-call@example.org\nDTSTAMP:20260110T101010Z\nSUMMARY:Call New York\n"
     "DTSTART;TZID=America/New_York:20260701T090000\nBEGIN:VALARM\nACTION:DISPLAY\nTRIGGER:-PT5M\n"
     "DESCRIPTION:x\nEND:VALARM\nEND:VEVENT\n",
     "1 2026-07-01 15:00:00 | Call New York | "},
    {"TodoElDia",
     "BEGIN:VEVENT\nUID:dia@example.org\nDTSTAMP:20260110T101010Z\nSUMMARY:Holiday\nDTSTART;VALUE=DATE:20260704\n"
     "DTEND;VALUE=DATE:20260705\nTRANSP:TRANSPARENT\nEND:VEVENT\n",
     "1 2026-07-04 09:00:00 | Holiday | "},
    {"TodoElDiaCadaAnio",
     "BEGIN:VEVENT\nUID:cumple@example.org\nDTSTAMP:20260110T101010Z\nSUMMARY:Birthday\n"
     "DTSTART;VALUE=DATE:19800412\nRRULE:FREQ=YEARLY\nEND:VEVENT\n",
     "7 1980-04-12 09:00:00 | Birthday | "},
    {"TareaConVencimiento",
     "BEGIN:VTODO\nUID:todo-1@example.org\nDTSTAMP:20260110T101010Z\nSUMMARY:Send the report\n"
     "DUE:20260520T170000Z\nSTATUS:NEEDS-ACTION\nEND:VTODO\n",
     "1 2026-05-20 19:00:00 | Send the report | "},
    {"GoogleEnUtc",
     "BEGIN:VEVENT\nDTSTART:20260415T080000Z\nDTEND:20260415T090000Z\nDTSTAMP:20260301T080000Z\n"
     "UID:0a1b2c3d4e5f@google.com\nCREATED:20260301T075900Z\nDESCRIPTION:\nLAST-MODIFIED:20260301T075900Z\n"
     "LOCATION:\nSEQUENCE:0\nSTATUS:CONFIRMED\nSUMMARY:Dentist\nTRANSP:OPAQUE\nEND:VEVENT\n",
     "1 2026-04-15 10:00:00 | Dentist | "},
    {"GoogleCadaMesElUltimoDia",
     "BEGIN:VEVENT\nDTSTART;TZID=Europe/Madrid:20260331T200000\nRRULE:FREQ=MONTHLY;BYMONTHDAY=-1\n"
     "DTSTAMP:20260301T080000Z\nUID:rent@google.com\nSUMMARY:Pay the rent\nEND:VEVENT\n",
     "4 2026-03-31 20:00:00 meses ,01,02,03,04,05,06,07,08,09,10,11,12, días ,32, | Pay the rent | "},
    {"AppleFlotante",
     "BEGIN:VEVENT\nUID:A1B2C3D4-E5F6-7890-ABCD-EF1234567890\nDTSTAMP:20260110T101010Z\nSUMMARY:Walk\n"
     "DTSTART:20260601T073000\nRRULE:FREQ=DAILY;UNTIL=20260630T073000\nX-APPLE-TRAVEL-ADVISORY-BEHAVIOR:AUTOMATIC\n"
     "END:VEVENT\n",
     "2 2026-06-01 07:30:00 hasta 2026-06-30 07:30:00 | Walk | "},
    {"VariasHorasEntreSemana",
     "BEGIN:VEVENT\nUID:pastilla@example.org\nDTSTAMP:20260110T101010Z\nSUMMARY:Pill\n"
     "DTSTART;TZID=Europe/Madrid:20260302T080000\nRRULE:FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR;BYHOUR=8,14,20;BYMINUTE=0\n"
     "END:VEVENT\n",
     "6 2026-03-02 12:00:00 días 12345 horas 08:00 AM,02:00 PM,08:00 PM | Pill | "},
};

// Test names come from psNombre.
INSTANTIATE_TEST_SUITE_P(Programas, CalendarioAjeno, ::testing::ValuesIn(FilasAjenas),
                         [](const auto& rFila) { return std::string(rFila.param.psNombre); });

// A component a reminder cannot hold exactly: left out with its reason, never approximated.
struct TFilaOmitida {
    const char* psNombre;
    const char* psComponente;
    const char* psRazon; // a part of the English reason
};

class ComponenteOmitido : public ::testing::TestWithParam<TFilaOmitida> {};

// Each refused component is followed by a valid one, so the test also checks that reading goes on
// after an omission.
TEST_P(ComponenteOmitido, DiceSuRazon) {
    const QByteArray valido = "BEGIN:VEVENT\nUID:valido\nDTSTAMP:20260110T101010Z\nSUMMARY:Valid\n"
                              "DTSTART:20260601T100000\nEND:VEVENT\n";
    const TCalendarioLeido leido =
        Tareas_De_Calendario(Calendario(QByteArray(GetParam().psComponente) + valido), Contexto(Zonas[0]), 10);
    ASSERT_EQ(leido.paTareas.size(), 1) << "the valid one after it is taken";
    ASSERT_EQ(leido.paOmitidos.size(), 1);
    const TComponenteOmitido& omitido = leido.paOmitidos.at(0);
    EXPECT_TRUE(omitido.psIngles.contains(QString::fromUtf8(GetParam().psRazon))) << omitido.psIngles.toStdString();
    // Each omission carries a Spanish reason as well, and it must differ from the English one.
    EXPECT_FALSE(omitido.psEspanol.isEmpty());
    EXPECT_NE(omitido.psEspanol, omitido.psIngles);
}

// Wraps properties in an event with a fixed UID, stamp and summary. The argument must be a string
// literal because it is joined by literal concatenation, so EVENTO("") is an event with no start.
#define EVENTO(x) "BEGIN:VEVENT\nUID:omitido\nDTSTAMP:20260110T101010Z\nSUMMARY:Left out\n" x "END:VEVENT\n"
// In "YaPaso" the start falls a month before the context's now. "RepeticionTerminada" ended a year
// before it. Both years 9999 and 1900 fall outside the range whose upper end, 2173, appears in the
// reason.
const TFilaOmitida FilasOmitidas[] = {
    {"CadaDosSemanas", EVENTO("DTSTART:20260601T100000\nRRULE:FREQ=WEEKLY;INTERVAL=2\n"), "every 2 periods"},
    {"UnNumeroDeVeces", EVENTO("DTSTART:20260601T100000\nRRULE:FREQ=DAILY;COUNT=5\n"), "COUNT"},
    {"PorPosicion", EVENTO("DTSTART:20260601T100000\nRRULE:FREQ=MONTHLY;BYDAY=MO,TU;BYSETPOS=-1\n"), "BYSETPOS"},
    {"PrimerLunes", EVENTO("DTSTART:20260601T100000\nRRULE:FREQ=MONTHLY;BYDAY=1MO\n"), "numbered weekday"},
    {"CadaHora", EVENTO("DTSTART:20260601T100000\nRRULE:FREQ=HOURLY\n"), "every hour"},
    {"CadaMinuto", EVENTO("DTSTART:20260601T100000\nRRULE:FREQ=MINUTELY;BYMINUTE=0,30\n"), "every minute"},
    {"FechasQuitadas", EVENTO("DTSTART:20260601T100000\nRRULE:FREQ=DAILY\nEXDATE:20260603T100000\n"), "EXDATE"},
    {"FechasAgregadas", EVENTO("DTSTART:20260601T100000\nRDATE:20260605T100000\n"), "RDATE"},
    {"UnaOcurrenciaCambiada", EVENTO("DTSTART:20260601T110000\nRECURRENCE-ID:20260601T100000\n"), "RECURRENCE-ID"},
    {"YaPaso", EVENTO("DTSTART:20260201T100000\n"), "already over"},
    {"RepeticionTerminada", EVENTO("DTSTART:20250201T100000\nRRULE:FREQ=DAILY;UNTIL=20250301T100000\n"),
     "already over"},
    {"TerminaAntesDeEmpezar", EVENTO("DTSTART:20260601T100000\nRRULE:FREQ=DAILY;UNTIL=20260501T100000\n"),
     "ends before it starts"},
    {"ZonaSinDefinir", EVENTO("DTSTART;TZID=Nowhere/Atlantis:20260601T100000\n"),
     "\"Nowhere/Atlantis\" is not defined"},
    {"ZonaQueSaleDeLaBase", EVENTO("DTSTART;TZID=../../../../dev/zero:20260601T100000\n"), "is not defined"},
    {"UtcRepetidoConHorarioDeVerano", EVENTO("DTSTART:20260601T100000Z\nRRULE:FREQ=DAILY\n"), "time zone UTC"},
    {"OtraZonaConOtrosCambios", EVENTO("DTSTART;TZID=America/New_York:20260601T100000\nRRULE:FREQ=WEEKLY\n"),
     "clock changes"},
    {"Anio9999", EVENTO("DTSTART:99991231T100000\n"), "2173"},
    {"Anio1900", EVENTO("DTSTART:19000101T100000\nRRULE:FREQ=YEARLY\n"), "2173"},
    {"SinInicio", EVENTO(""), "no start time"},
    {"ReglaIlegible", EVENTO("DTSTART:20260601T100000\nRRULE:FREQ=SOMETIMES\n"), "cannot be read"},
    {"UnDiario", "BEGIN:VJOURNAL\nUID:j\nSUMMARY:Notes\nDTSTART:20260601T100000\nEND:VJOURNAL\n", "neither"},
    {"Cancelado", EVENTO("DTSTART:20260601T100000\nSTATUS:CANCELLED\n"), "cancelled"},
    {"TareaHecha", "BEGIN:VTODO\nUID:t\nSUMMARY:Done\nDUE:20260601T100000\nCOMPLETED:20260301T090000Z\nEND:VTODO\n",
     "done"},
    {"Bisiesto", EVENTO("DTSTART;VALUE=DATE:20280229\nRRULE:FREQ=YEARLY\n"), "29 February"},
    {"CadaMesConFin", EVENTO("DTSTART:20260601T100000\nRRULE:FREQ=MONTHLY;UNTIL=20261201T100000\n"), "end date"},
    {"DiasImposibles", EVENTO("DTSTART:20260601T100000\nRRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30\n"), "never come"},
    {"UtfInvalido", EVENTO("DTSTART:20260601T100000\nDESCRIPTION:caf\xe9\n"), "UTF-8"},
};
#undef EVENTO

// Test names come from psNombre.
INSTANTIATE_TEST_SUITE_P(Reglas, ComponenteOmitido, ::testing::ValuesIn(FilasOmitidas),
                         [](const auto& rFila) { return std::string(rFila.param.psNombre); });

TEST(Calendario, UnTextoQueNoEsCalendarioNoDaNada) {
    // A VEVENT after text that is not a calendar gives pbEsCalendario false and no reminders.
    const TCalendarioLeido leido = Tareas_De_Calendario("hello\nBEGIN:VEVENT\nEND:VEVENT\n", Contexto(Zonas[0]), 10);
    EXPECT_FALSE(leido.pbEsCalendario);
    EXPECT_TRUE(leido.paTareas.isEmpty());
}

// Five events with a maximum of 2, where u0 counts as imported before. u1 and u2 are taken, u0 is
// omitted as imported before, and u3 and u4 are omitted as over the maximum.
TEST(Calendario, PasadoElMaximoCadaComponenteSeOmite) {
    QByteArray componentes;
    for (int i = 0; i < 5; ++i)
        componentes +=
            "BEGIN:VEVENT\nUID:u" + QByteArray::number(i) + "\nSUMMARY:e\nDTSTART:20260601T100000\nEND:VEVENT\n";
    const auto yaEsta = [](const QString& rsUid) { return rsUid == QLatin1String("u0"); };
    const TCalendarioLeido leido = Tareas_De_Calendario(Calendario(componentes), Contexto(Zonas[0]), 2, yaEsta);
    ASSERT_EQ(leido.paTareas.size(), 2);
    EXPECT_EQ(leido.paTareas.at(0).psUid, QStringLiteral("u1")) << "one imported before does not count";
    ASSERT_EQ(leido.paOmitidos.size(), 3);
    // Omissions keep the order of the components, so the first is u0's and the third is u4's.
    EXPECT_TRUE(leido.paOmitidos.at(0).psIngles.contains(QLatin1String("imported before")));
    EXPECT_TRUE(leido.paOmitidos.at(2).psIngles.contains(QLatin1String("more than 2 reminders")));
}

} // namespace

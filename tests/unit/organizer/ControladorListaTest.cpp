// What the reminder list's controller makes of a read without a window: the search's folding, the
// count's words, and which rows a new read keeps as they were.
#include "organizer/engine/uControladorLista.h"
#include "organizer/engine/uListaTextos.h"

#include "ImprimirTexto.h"
#include "common/FechaOle.h"
#include "common/Reloj.h"

#include <gtest/gtest.h>

using namespace Organizer;
using FechaOle::Desde;

namespace {

struct CasoPlegado {
    const char* nombre;
    const char* texto;
    const char* plegado;
    friend void PrintTo(const CasoPlegado& rCaso, std::ostream* fSalida) { *fSalida << rCaso.nombre; }
};

class SearchFolding : public ::testing::TestWithParam<CasoPlegado> {};

TEST_P(SearchFolding, DropsCaseAccentsAndExtraSpace) {
    EXPECT_EQ(Plegar_Busqueda(QString::fromUtf8(GetParam().texto)), QString::fromUtf8(GetParam().plegado));
}

INSTANTIATE_TEST_SUITE_P(
    Organizer, SearchFolding,
    ::testing::Values(CasoPlegado{"Ascii", "Pay RENT", "pay rent"},
                      CasoPlegado{"SpanishAccentsAndTilde", "Cumpleaños ÁNGEL Pingüino", "cumpleanos angel pinguino"},
                      CasoPlegado{"DecomposedAccent", "Cafe\xCC\x81", "cafe"},
                      CasoPlegado{"RunsOfSpaceAndLineBreaks", "  one\t\r\n two  ", "one two"},
                      CasoPlegado{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<CasoPlegado>& rInfo) { return std::string(rInfo.param.nombre); });

struct CasoCuenta {
    const char* nombre;
    qsizetype mostrados;
    qsizetype total;
    bool buscando;
    const char* ingles;
    const char* espaniol;
    friend void PrintTo(const CasoCuenta& rCaso, std::ostream* fSalida) { *fSalida << rCaso.nombre; }
};

class ReminderCount : public ::testing::TestWithParam<CasoCuenta> {};

TEST_P(ReminderCount, ReadsRightInBothLanguages) {
    const CasoCuenta& c = GetParam();
    EXPECT_EQ(Texto_Cuenta(c.mostrados, c.total, c.buscando, 0), QString::fromUtf8(c.ingles));
    EXPECT_EQ(Texto_Cuenta(c.mostrados, c.total, c.buscando, 1), QString::fromUtf8(c.espaniol));
}

INSTANTIATE_TEST_SUITE_P(
    Organizer, ReminderCount,
    ::testing::Values(CasoCuenta{"All", 120, 120, false, "120 reminders", "120 recordatorios"},
                      CasoCuenta{"One", 1, 1, false, "1 reminder", "1 recordatorio"},
                      CasoCuenta{"None", 0, 0, false, "0 reminders", "0 recordatorios"},
                      CasoCuenta{"Searching", 3, 120, true, "3 of 120 reminders", "3 de 120 recordatorios"},
                      CasoCuenta{"SearchingOneOfOne", 1, 1, true, "1 of 1 reminder", "1 de 1 recordatorio"},
                      CasoCuenta{"SearchingOneOfMany", 1, 2, true, "1 of 2 reminders", "1 de 2 recordatorios"}),
    [](const ::testing::TestParamInfo<CasoCuenta>& rInfo) { return std::string(rInfo.param.nombre); });

TTipoTarea Una_Vez(const char* rsArchivo, const char* rsNombre, double rdFecha) {
    TTipoTarea t;
    t.tsFile = QString::fromLatin1(rsArchivo);
    t.tsTaskName = QString::fromUtf8(rsNombre);
    t.tiTareaTipo = TipoUnaVez;
    t.tdFechaInicio = rdFecha;
    t.tdFechaCreacion = Desde(2011, 1, 1);
    return t;
}

TLecturaTareas Lectura(const TTablaTareas& raTabla, const QList<quint64>& raSellos) {
    TLecturaTareas lectura;
    lectura.pbLeida = true;
    lectura.paTabla = raTabla;
    lectura.paSellos = raSellos;
    return lectura;
}

// The rows at the moment rdAhora, on the clock the date texts read too.
TFilasLista Filas_A_Las(double rdAhora, const TLecturaTareas& rLectura, const TFilasLista& rAnterior, int riLenguaje,
                        bool rbAscendente = true) {
    Reloj::Fijar(rdAhora);
    TFilasLista filas = Preparar_Filas(rLectura, rAnterior, rdAhora, riLenguaje, 1, rbAscendente);
    Reloj::Restablecer();
    return filas;
}

QStringList Nombres_En_Orden(const TFilasLista& rFilas) {
    QStringList nombres(rFilas.paFilas.size());
    for (qsizetype i = 0; i < rFilas.paFilas.size(); ++i)
        nombres[rFilas.paRango[i]] = rFilas.paFilas[i]->pTarea.tsTaskName;
    return nombres;
}

// A row whose record is the one read before and whose next run is still ahead is kept as it was;
// a changed record, a next run that came due, a new day or another language make the row anew.
TEST(ListRows, ANewReadKeepsTheRowsThatStillHold) {
    const TTablaTareas tabla{Una_Vez("/a.od", "one", Desde(2011, 3, 2, 9, 0)),
                             Una_Vez("/b.od", "two", Desde(2011, 3, 1, 11, 0)),
                             Una_Vez("/c.od", "Two", Desde(2011, 3, 1, 11, 0))};
    const TFilasLista primera = Filas_A_Las(Desde(2011, 3, 1, 10, 0), Lectura(tabla, {1, 1, 1}), TFilasLista(), 0);
    ASSERT_EQ(primera.paFilas.size(), 3);
    EXPECT_EQ(primera.paFilas[0]->psProxima, QStringLiteral("Tomorrow at 9:00:00 AM"));
    EXPECT_EQ(primera.paFilas[1]->psBusqueda, QStringLiteral("two\n"));
    // Rows that tie keep the read's order either way round.
    EXPECT_EQ(Nombres_En_Orden(primera), (QStringList{"two", "Two", "one"}));
    EXPECT_EQ(
        Nombres_En_Orden(Filas_A_Las(Desde(2011, 3, 1, 10, 0), Lectura(tabla, {1, 1, 1}), TFilasLista(), 0, false)),
        (QStringList{"one", "two", "Two"}));

    // Half an hour later "/c.od" was read again: only that row is new.
    const TFilasLista segunda = Filas_A_Las(Desde(2011, 3, 1, 10, 30), Lectura(tabla, {1, 1, 2}), primera, 0);
    EXPECT_EQ(segunda.paFilas[0], primera.paFilas[0]);
    EXPECT_EQ(segunda.paFilas[1], primera.paFilas[1]);
    EXPECT_NE(segunda.paFilas[2], primera.paFilas[2]);

    // Past 11:00 the two came due: their rows are made again ("Never"); the first stays.
    const TFilasLista tercera = Filas_A_Las(Desde(2011, 3, 1, 11, 0, 1), Lectura(tabla, {1, 1, 2}), segunda, 0);
    EXPECT_EQ(tercera.paFilas[0], primera.paFilas[0]);
    EXPECT_EQ(tercera.paFilas[1]->psProxima, QStringLiteral("Never"));
    EXPECT_EQ(Nombres_En_Orden(tercera), (QStringList{"one", "two", "Two"}));

    // Another language, or the next day, makes every row anew.
    const TFilasLista espaniol = Filas_A_Las(Desde(2011, 3, 1, 11, 0, 1), Lectura(tabla, {1, 1, 2}), tercera, 1);
    EXPECT_EQ(espaniol.paFilas[0]->psProxima, QStringLiteral("Mañana a las 9:00:00 AM"));
    const TFilasLista manana = Filas_A_Las(Desde(2011, 3, 2, 0, 0, 1), Lectura(tabla, {1, 1, 2}), tercera, 0);
    EXPECT_EQ(manana.paFilas[0]->psProxima, QStringLiteral("Today at 9:00:00 AM"));
}

} // namespace

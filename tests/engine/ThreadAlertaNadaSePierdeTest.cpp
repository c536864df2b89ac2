// Reloads, slow starts, held locks and time away: no occurrence is skipped or lost in silence.
#include "CodigosThread.h"
#include "ThreadAlertaFijo.h"

#include "common/BloqueoCarpetaTareas.h"

#include <QFile>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

// ---- a reload just before a due time ----

struct CasoRecarga {
    const char* nombre;
    int piTipo;
    bool pbSnooze; // due by a pending snooze rather than its schedule
};

void PrintTo(const CasoRecarga& rCaso, std::ostream* fSalida) {
    *fSalida << rCaso.nombre;
}

class ReloadBeforeTheTime : public AlertThread, public ::testing::WithParamInterface<CasoRecarga> {};

TEST_P(ReloadBeforeTheTime, AReloadHalfASecondBeforeEachOfThreeDueSecondsFiresAllThree) {
    const CasoRecarga& caso = GetParam();
    QStringList archivos;
    for (int i = 0; i < 3; ++i) {
        const double hora = F(2024, 5, 15, 8, i);
        TTipoTarea tarea = Tarea_De_Prueba(caso.piTipo, caso.pbSnooze ? F(2024, 5, 1, 6) : hora, ModoAviso);
        if (caso.pbSnooze)
            tarea.tdSnoozeRun = hora;
        archivos << Escribir(QStringLiteral("r%1.od").arg(i), tarea);
    }
    Empezar_A_Las(F(2024, 5, 15, 7, 58));
    pHilo.Ejecutar_Pasada();

    for (int i = 0; i < 3; ++i) {
        // A snooze, a save or a quick reminder elsewhere asks for a reload in the second before.
        Pasada_A_Las(FechaOle::Sumar(F(2024, 5, 15, 8, i), -1.5 * FechaOle::UnSegundo));
        Avanzar(1000);
        pHilo.Pedir_Lectura();
        // Passes start a few milliseconds after the second, and the read takes its time.
        Pasada_A_Las(FechaOle::Sumar(F(2024, 5, 15, 8, i), 0.005 * FechaOle::UnSegundo));
    }

    ASSERT_THAT(paEventos, SizeIs(3));
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(paEventos[i].startsWith(QStringLiteral("aviso r%1.od").arg(i))) << paEventos[i].toStdString();
        EXPECT_NEAR(Leer_De_Nuevo(archivos[i]).tdLastRunTime, F(2024, 5, 15, 8, i), UnMs);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReloadBeforeTheTime,
                         ::testing::Values(CasoRecarga{"one_time", TipoUnaVez, false},
                                           CasoRecarga{"daily", TipoDiaria, false},
                                           CasoRecarga{"snooze", TipoDiaria, true}),
                         [](const auto& rInfo) { return std::string(rInfo.param.nombre); });

TEST_F(AlertThread, AnAutoDeleteAtItsTimeDoesNotCostTheOneTimeReminderASecondLater) {
    TTipoTarea rapida = Tarea_De_Prueba(TipoUnaVez, F(2024, 5, 15, 8), ModoAviso);
    rapida.tiAutoDelete = 1;
    Escribir(QStringLiteral("a.od"), rapida);
    Escribir(QStringLiteral("b.od"), Tarea_De_Prueba(TipoUnaVez, F(2024, 5, 15, 8, 0, 1), ModoAviso));
    Empezar_A_Las(F(2024, 5, 15, 7, 59, 59));
    pHilo.Ejecutar_Pasada();

    Pasada_A_Las(F(2024, 5, 15, 8));
    // The rename asked for a read of the folder, which the next pass does first.
    Pasada_A_Las(F(2024, 5, 15, 8, 0, 1));

    ASSERT_THAT(paEventos, SizeIs(2));
    EXPECT_TRUE(paEventos[1].startsWith(QStringLiteral("aviso b.od"))) << paEventos[1].toStdString();
}

TEST_F(AlertThread, AnEditThatReallyMovesTheScheduleIsRecomputed) {
    const QString archivo = Escribir(QStringLiteral("a.od"), Tarea_De_Prueba(TipoDiaria, F(2024, 5, 1, 8), ModoAviso));
    Empezar_A_Las(F(2024, 5, 15, 7));
    pHilo.Ejecutar_Pasada();

    Escribir(QStringLiteral("a.od"), Tarea_De_Prueba(TipoDiaria, F(2024, 5, 1, 9), ModoAviso));
    pHilo.Pedir_Lectura();
    Pasada_A_Las(F(2024, 5, 15, 8));
    EXPECT_THAT(paEventos, IsEmpty());
    Pasada_A_Las(F(2024, 5, 15, 9));
    EXPECT_THAT(paEventos, SizeIs(1));
    EXPECT_NEAR(Leer_De_Nuevo(archivo).tdLastRunTime, F(2024, 5, 15, 9), UnMs);
}

// ---- a slow start ----

TEST_F(AlertThread, AReminderDueWhileTheProgramWasStillStartingFires) {
    Escribir(QStringLiteral("a.od"), Tarea_De_Prueba(TipoUnaVez, F(2024, 5, 15, 8, 0, 5), ModoAviso));
    // The program started at 8:00:00; boxes or a loaded machine held the thread for 12 seconds.
    pHilo.Fijar_Desde(F(2024, 5, 15, 8), false);
    Empezar_A_Las(F(2024, 5, 15, 8, 0, 12));

    pHilo.Ejecutar_Pasada();

    ASSERT_THAT(paEventos, SizeIs(1));
    EXPECT_TRUE(paEventos[0].startsWith(QStringLiteral("aviso a.od"))) << paEventos[0].toStdString();
    EXPECT_THAT(paPerdidos, IsEmpty());
}

// ---- missed reminders ----

TEST_F(AlertThread, WhatCameDueWhileTheProgramWasNotRunningIsListedOnceWithItsLatestTime) {
    TTipoTarea diaria = Tarea_De_Prueba(TipoDiaria, F(2024, 5, 1, 8), ModoAviso);
    diaria.tdLastRunTime = F(2024, 5, 12, 8);
    const QString a = Escribir(QStringLiteral("a.od"), diaria);
    const QString b = Escribir(QStringLiteral("b.od"), Tarea_De_Prueba(TipoUnaVez, F(2024, 5, 14, 20), ModoVentana));
    TTipoTarea vieja = Tarea_De_Prueba(TipoUnaVez, F(2024, 5, 7, 20), ModoAviso); // more than a week ago
    Escribir(QStringLiteral("c.od"), vieja);
    TTipoTarea nueva = Tarea_De_Prueba(TipoUnaVez, F(2024, 5, 14, 20), ModoAviso);
    nueva.tdFechaCreacion = F(2024, 5, 14, 21); // made after its time: it never was due
    Escribir(QStringLiteral("d.od"), nueva);
    Escribir(QStringLiteral("e.od"), Tarea_De_Prueba(TipoAlIniciar, F(2024, 5, 1, 8), ModoAviso));
    Escribir(QStringLiteral("f.od"), Tarea_De_Prueba(TipoUnaVez, F(2024, 5, 15, 12), ModoAviso)); // still ahead

    pHilo.Fijar_Desde(F(2024, 5, 15, 9), true);
    Empezar_A_Las(F(2024, 5, 15, 9));
    pHilo.Ejecutar_Pasada();

    ASSERT_THAT(paPerdidos, SizeIs(1));
    ASSERT_THAT(paPerdidos[0], SizeIs(2));
    EXPECT_EQ(paPerdidos[0][0].pTarea.tsFile, a);
    EXPECT_NEAR(paPerdidos[0][0].pdVencimiento, F(2024, 5, 15, 8), UnMs) << "one row, the latest of three";
    EXPECT_EQ(paPerdidos[0][1].pTarea.tsFile, b);
    EXPECT_FALSE(paPerdidos[0][1].pbSinConfirmar);
    EXPECT_THAT(paEventos, IsEmpty()) << "nothing fires and nothing plays for them";
    EXPECT_NEAR(Leer_De_Nuevo(a).tdLastRunTime, F(2024, 5, 15, 8), UnMs);
    EXPECT_NEAR(Leer_De_Nuevo(b).tdLastRunTime, F(2024, 5, 14, 20), UnMs);

    // The next start finds them recorded.
    TThreadAlerta* hilo = &pHilo;
    hilo->Fijar_Desde(F(2024, 5, 15, 9, 5), true);
    Empezar_A_Las(F(2024, 5, 15, 9, 5));
    pHilo.Ejecutar_Pasada();
    EXPECT_THAT(paPerdidos, SizeIs(1));
}

TEST_F(AlertThread, NothingIsListedWhenTheOptionIsOff) {
    const QString a = Escribir(QStringLiteral("a.od"), Tarea_De_Prueba(TipoUnaVez, F(2024, 5, 14, 20), ModoAviso));
    TAjustes ajustes = TCarpetasThread::Ajustes();
    ajustes.pbMostrarPerdidos = false;
    pHilo.Fijar_Ajustes(ajustes);
    pHilo.Fijar_Desde(F(2024, 5, 15, 9), true);
    Empezar_A_Las(F(2024, 5, 15, 9));
    pHilo.Ejecutar_Pasada();

    EXPECT_THAT(paPerdidos, IsEmpty());
    EXPECT_EQ(Leer_De_Nuevo(a).tdLastRunTime, 0);
}

// An auto-delete reminder listed as missed goes when it is dismissed, as Close would have taken it.
struct CasoSinConfirmar {
    const char* nombre;
    TModoAlerta piChimora;
    bool pbDisparada; // it fired before, and its alert window ended without the user
};

void PrintTo(const CasoSinConfirmar& rCaso, std::ostream* fSalida) {
    *fSalida << rCaso.nombre;
}

class LostAutoDelete : public AlertThread, public ::testing::WithParamInterface<CasoSinConfirmar> {};

TEST_P(LostAutoDelete, IsListedUnconfirmedUntilItIsDismissed) {
    TTipoTarea rapida = Tarea_De_Prueba(TipoUnaVez, F(2024, 5, 14, 20), GetParam().piChimora);
    rapida.tiAutoDelete = 1;
    if (GetParam().pbDisparada)
        rapida.tdLastRunTime = F(2024, 5, 14, 20);
    const QString archivo = Escribir(QStringLiteral("a.od"), rapida);

    pHilo.Fijar_Desde(F(2024, 5, 15, 9), true);
    Empezar_A_Las(F(2024, 5, 15, 9));
    pHilo.Ejecutar_Pasada();

    ASSERT_THAT(paPerdidos, SizeIs(1));
    ASSERT_THAT(paPerdidos[0], SizeIs(1));
    EXPECT_EQ(paPerdidos[0][0].pTarea.tsFile, archivo);
    EXPECT_TRUE(paPerdidos[0][0].pbSinConfirmar);
    EXPECT_NEAR(paPerdidos[0][0].pdVencimiento, F(2024, 5, 14, 20), UnMs);
    EXPECT_TRUE(Organizer::Alerta_Sin_Confirmar(Leer_De_Nuevo(archivo))) << "until it is dismissed";
}

INSTANTIATE_TEST_SUITE_P(Cases, LostAutoDelete,
                         ::testing::Values(CasoSinConfirmar{"window_ended_without_the_user", ModoVentana, true},
                                           CasoSinConfirmar{"missed_while_off", ModoAviso, false}),
                         [](const auto& rInfo) { return std::string(rInfo.param.nombre); });

TEST_F(AlertThread, AfterASleepPastTheGraceWhatCameDueIsListedAndWhatIsWithinItFires) {
    const QString a = Escribir(QStringLiteral("a.od"), Tarea_De_Prueba(TipoDiaria, F(2024, 5, 1, 8), ModoAviso));
    const QString b = Escribir(QStringLiteral("b.od"), Tarea_De_Prueba(TipoDiaria, F(2024, 5, 1, 8, 58), ModoAviso));
    Empezar_A_Las(F(2024, 5, 15, 7));
    pHilo.Ejecutar_Pasada();

    // Asleep from 7:00 to 9:00; the owner reports the resume.
    Cambiar_Reloj_A(F(2024, 5, 15, 9));
    pHilo.Avisar_Reanudacion();
    pHilo.Ejecutar_Pasada();

    ASSERT_THAT(paPerdidos, SizeIs(1));
    ASSERT_THAT(paPerdidos[0], SizeIs(1));
    EXPECT_EQ(paPerdidos[0][0].pTarea.tsFile, a);
    EXPECT_NEAR(Leer_De_Nuevo(a).tdLastRunTime, F(2024, 5, 15, 8), UnMs);
    ASSERT_THAT(paEventos, SizeIs(1));
    EXPECT_TRUE(paEventos[0].startsWith(QStringLiteral("aviso b.od"))) << paEventos[0].toStdString();
}

TEST_F(AlertThread, AFloodOfWriteBacksForMissedRemindersHoldsBackNoReminderDueMeanwhile) {
    // Back from a long absence: 40 missed reminders to record, each write synced to a slow disk.
    QStringList perdidos;
    for (int i = 0; i < 40; ++i)
        perdidos << Escribir(QStringLiteral("m%1.od").arg(i),
                             Tarea_De_Prueba(TipoUnaVez, F(2024, 5, 15, 8), ModoAviso));
    Escribir(QStringLiteral("a.od"), Tarea_De_Prueba(TipoUnaVez, F(2024, 5, 15, 9, 0, 1), ModoAviso));
    pHilo.piMsPorEscritura = 100;
    pHilo.Fijar_Desde(F(2024, 5, 15, 9), true);
    Empezar_A_Las(F(2024, 5, 15, 9));
    pHilo.Ejecutar_Pasada();
    ASSERT_LT(piUtc, FechaOle::Ms_Desde_Epoca(F(2024, 5, 15, 9, 0, 1))) << "the first pass left its second in time";

    Pasada_A_Las(F(2024, 5, 15, 9, 0, 1));
    ASSERT_THAT(paEventos, SizeIs(1));
    EXPECT_TRUE(paEventos[0].endsWith(QStringLiteral("a las 09:00:01"))) << paEventos[0].toStdString();

    // The rest reach their files over the next passes; a reload meanwhile lists none again.
    pHilo.Pedir_Lectura();
    for (int s = 2; s < 20; ++s)
        Pasada_A_Las(F(2024, 5, 15, 9, 0, s));
    ASSERT_THAT(paPerdidos, SizeIs(1));
    EXPECT_THAT(paPerdidos[0], SizeIs(40));
    for (const QString& archivo : perdidos)
        EXPECT_NEAR(Leer_De_Nuevo(archivo).tdLastRunTime, F(2024, 5, 15, 8), UnMs) << archivo.toStdString();
    EXPECT_THAT(paEventos, SizeIs(1));
}

// ---- a held lock ----

class CerrojoAjeno {
public:
    explicit CerrojoAjeno(const QString& rsArchivo) {
        piDescriptor = ::open(QFile::encodeName(TBloqueoCarpetaTareas::Archivo_Bloqueo(rsArchivo)).constData(),
                              O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        // Another open file: flock conflicts with it as with another process.
        EXPECT_EQ(::flock(piDescriptor, LOCK_EX | LOCK_NB), 0);
    }
    ~CerrojoAjeno() { ::close(piDescriptor); }
    CerrojoAjeno(const CerrojoAjeno&) = delete;
    CerrojoAjeno& operator=(const CerrojoAjeno&) = delete;

private:
    int piDescriptor = -1;
};

TEST_F(AlertThread, AHeldLockDelaysOnlyTheWriteBacksNeverTheFiring) {
    QStringList archivos;
    for (int i = 0; i < 3; ++i)
        archivos << Escribir(QStringLiteral("r%1.od").arg(i),
                             Tarea_De_Prueba(TipoUnaVez, F(2024, 5, 15, 8), ModoAviso));
    Empezar_A_Las(F(2024, 5, 15, 7, 59, 59));
    pHilo.Ejecutar_Pasada();

    {
        const CerrojoAjeno cerrojo(archivos[0]);
        Pasada_A_Las(F(2024, 5, 15, 8));
        EXPECT_THAT(paEventos, SizeIs(3)) << "all three in the pass of their second";
        EXPECT_EQ(Leer_De_Nuevo(archivos[0]).tdLastRunTime, 0);

        // A reload meanwhile does not fire them again.
        pHilo.Pedir_Lectura();
        Pasada_A_Las(F(2024, 5, 15, 8, 0, 5));
        EXPECT_THAT(paEventos, SizeIs(3));
        EXPECT_THAT(paMensajes, ElementsAre(Recarga, Recarga, Recarga));

        // Held for longer than a writer would wait: said once for each.
        Pasada_A_Las(F(2024, 5, 15, 8, 0, 11));
        EXPECT_EQ(Contar({MsgError, ErrEscritura, 0, paMensajes.value(3).psError}), 3);
        EXPECT_TRUE(paMensajes.value(3).psError.contains(QStringLiteral("another program keeps it locked")));
    }
    Pasada_A_Las(F(2024, 5, 15, 8, 0, 12));
    for (const QString& archivo : archivos)
        EXPECT_NEAR(Leer_De_Nuevo(archivo).tdLastRunTime, F(2024, 5, 15, 8), UnMs);
    EXPECT_THAT(paEventos, SizeIs(3));
}

// ---- learned late ----

// How the thread comes to know of a reminder due at 8:00, with nobody sending a reload message.
enum class TAprendida {
    Escrita_Antes,       // another program writes the file 8 s before its time
    Valida_Tarde,        // the file cannot be read at its time and becomes valid 3 s later
    Snooze_Sin_Bus,      // the alert window writes a snooze for 8:00, and no message comes
    Valida_Muy_Tarde,    // the file becomes valid 15 minutes after its time
    Congelado,           // the whole program stood still from 7:50 to 8:15 (the clocks ran on)
    Congelado_En_Gracia, // the same, from 7:59 to 8:04
};

struct CasoTarde {
    const char* nombre;
    TAprendida pComo;
    bool pbDispara; // true: fires; false: listed as missed
};

void PrintTo(const CasoTarde& rCaso, std::ostream* fSalida) {
    *fSalida << rCaso.nombre;
}

class LearnedLate : public AlertThread, public ::testing::WithParamInterface<CasoTarde> {
protected:
    // Passes every second until rdHasta, as the running thread makes them.
    void Pasadas_Hasta(double rdHasta) {
        while (FechaOle::Lineal(Reloj::Ahora()) < FechaOle::Lineal(rdHasta))
            Pasada_A_Las(FechaOle::Sumar(Reloj::Ahora(), FechaOle::UnSegundo));
    }
    void Escribir_Basura(const QString& rsNombre) {
        QFile archivo(pCarpetas.Tareas() + QLatin1Char('/') + rsNombre);
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        archivo.write("not a reminder yet");
    }
};

TEST_P(LearnedLate, IsFiredWithinTheGraceOrListedAsMissedNeverDropped) {
    const CasoTarde& caso = GetParam();
    const double hora = F(2024, 5, 15, 8);
    const TTipoTarea tarea = Tarea_De_Prueba(TipoUnaVez, hora, ModoAviso);
    TTipoTarea snoozeada = Tarea_De_Prueba(TipoDiaria, F(2024, 5, 1, 6), ModoAviso);
    snoozeada.tdLastRunTime = F(2024, 5, 15, 6);
    const QString nombre = QStringLiteral("late.od");
    const QString archivo = pCarpetas.Tareas() + QLatin1Char('/') + nombre;

    Empezar_A_Las(F(2024, 5, 15, 7, 49, 50));
    switch (caso.pComo) {
    case TAprendida::Escrita_Antes:
        Pasadas_Hasta(F(2024, 5, 15, 7, 59, 52));
        Escribir(nombre, tarea);
        Pasadas_Hasta(F(2024, 5, 15, 8, 0, 1));
        break;
    case TAprendida::Valida_Tarde:
    case TAprendida::Valida_Muy_Tarde:
        Escribir(nombre, tarea);
        Pasadas_Hasta(F(2024, 5, 15, 7, 59, 50));
        Escribir_Basura(nombre);
        Pasadas_Hasta(caso.pComo == TAprendida::Valida_Tarde ? F(2024, 5, 15, 8, 0, 3) : F(2024, 5, 15, 8, 15));
        Escribir(nombre, tarea);
        Pasadas_Hasta(FechaOle::Sumar(Reloj::Ahora(), 2 * FechaOle::UnSegundo));
        break;
    case TAprendida::Snooze_Sin_Bus:
        Escribir(nombre, snoozeada);
        Pasadas_Hasta(F(2024, 5, 15, 7, 59, 50));
        snoozeada.tdSnoozeRun = hora;
        Escribir(nombre, snoozeada);
        Pasadas_Hasta(F(2024, 5, 15, 8, 0, 1));
        break;
    case TAprendida::Congelado:
    case TAprendida::Congelado_En_Gracia:
        Escribir(nombre, tarea);
        const bool largo = caso.pComo == TAprendida::Congelado;
        Pasadas_Hasta(largo ? F(2024, 5, 15, 7, 50) : F(2024, 5, 15, 7, 59));
        // Stopped: both clocks move on, and no pass runs until it is let go.
        Avanzar(FechaOle::Ms_Desde_Epoca(largo ? F(2024, 5, 15, 8, 15) : F(2024, 5, 15, 8, 4)) - piUtc);
        pHilo.Ejecutar_Pasada();
        break;
    }

    if (caso.pbDispara) {
        ASSERT_THAT(paEventos, SizeIs(1));
        EXPECT_TRUE(paEventos[0].startsWith(QStringLiteral("aviso late.od"))) << paEventos[0].toStdString();
        EXPECT_THAT(paPerdidos, IsEmpty());
    } else {
        EXPECT_THAT(paEventos, IsEmpty());
        ASSERT_THAT(paPerdidos, SizeIs(1));
        ASSERT_THAT(paPerdidos[0], SizeIs(1));
        EXPECT_EQ(paPerdidos[0][0].pTarea.tsFile, archivo);
        EXPECT_NEAR(paPerdidos[0][0].pdVencimiento, hora, UnMs);
    }
    // Recorded, so neither a restart nor the next pass brings it back.
    Pasada_A_Las(FechaOle::Sumar(Reloj::Ahora(), FechaOle::UnSegundo));
    EXPECT_NEAR(Leer_De_Nuevo(archivo).tdLastRunTime, hora, UnMs);
    EXPECT_EQ(paEventos.size() + paPerdidos.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, LearnedLate,
                         ::testing::Values(CasoTarde{"written_without_a_message", TAprendida::Escrita_Antes, true},
                                           CasoTarde{"valid_three_seconds_late", TAprendida::Valida_Tarde, true},
                                           CasoTarde{"snooze_without_a_bus", TAprendida::Snooze_Sin_Bus, true},
                                           CasoTarde{"valid_fifteen_minutes_late", TAprendida::Valida_Muy_Tarde, false},
                                           CasoTarde{"frozen_past_the_grace", TAprendida::Congelado, false},
                                           CasoTarde{"frozen_within_the_grace", TAprendida::Congelado_En_Gracia, true}),
                         [](const auto& rInfo) { return std::string(rInfo.param.nombre); });

TEST_F(AlertThread, WhatAFreezeLetPassIsSkippedInSilenceOnlyWhenMissedRemindersAreOff) {
    TAjustes ajustes = TCarpetasThread::Ajustes();
    ajustes.pbMostrarPerdidos = false;
    pHilo.Fijar_Ajustes(ajustes);
    const QString archivo = Escribir(QStringLiteral("a.od"), Tarea_De_Prueba(TipoDiaria, F(2024, 5, 1, 8), ModoAviso));
    Empezar_A_Las(F(2024, 5, 15, 7, 50));
    pHilo.Ejecutar_Pasada();

    Avanzar(FechaOle::Ms_Desde_Epoca(F(2024, 5, 15, 8, 20)) - piUtc);
    pHilo.Ejecutar_Pasada();
    Pasada_A_Las(F(2024, 5, 16, 8));

    EXPECT_THAT(paPerdidos, IsEmpty());
    ASSERT_THAT(paEventos, SizeIs(1)) << "the next day's occurrence still fires";
    EXPECT_NEAR(Leer_De_Nuevo(archivo).tdLastRunTime, F(2024, 5, 16, 8), UnMs);
}

} // namespace

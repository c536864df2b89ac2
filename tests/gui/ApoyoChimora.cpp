/*
 * Sets up the alert window tests. The clock is fixed, and a listener on the private bus records
 * every message into paRecibidos. Task files are written with the program's own writer, and
 * windows are opened with the program's argument list. Mensajes posts a Mute mark and waits for
 * it, so its result covers every message posted before the call.
 */
#include "ApoyoChimora.h"

#include "common/ArchivoTarea.h"
#include "common/FechaOle.h"
#include "common/NerlaConfig.h"
#include "common/Reloj.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

void ChimoraPrueba::SetUp() {
    Reloj::Fijar(FechaOle::Desde(2011, 3, 1, 9, 0));
    pOyente = Crear_Mensajes_Sistema();
    // Without a bus connection nothing could be recorded, so SetUp stops here.
    ASSERT_TRUE(pOyente->Conectado());
    QObject::connect(pOyente.get(), &TMensajesSistema::Recibido,
                     [this](TMensajesSistema::TMensaje m, bool) { paRecibidos.append(m); });
}

void ChimoraPrueba::TearDown() {
    Reloj::Restablecer();
}

QString ChimoraPrueba::Tarea(const QStringList& raLineas, const QString& rsNombre) {
    const QString ruta = pCarpeta.filePath(rsNombre);
    Grabar_Lineas_Archivo_Tarea(ruta, raLineas);
    return ruta;
}

namespace {
// The arguments go in this order: file, sound, launch token, default snooze, font. After showing
// the window, this waits up to 10 seconds for the timer named Timer to stop; a window without that
// timer is only reported.
std::unique_ptr<Chimora::TfrmMain> Mostrar(const QStringList& raArgumentos, bool rbEnSuLugar) {
    auto ventana = std::make_unique<Chimora::TfrmMain>(raArgumentos);
    EXPECT_TRUE(ventana->Inicializar());
    if (rbEnSuLugar)
        ventana->Mostrar_En_Su_Lugar();
    else
        ventana->show();
    if (auto* reloj = Control<QTimer>(*ventana, "Timer")) {
        EXPECT_TRUE(QTest::qWaitFor([reloj] { return !reloj->isActive(); }, 10000));
    }
    return ventana;
}
} // namespace

std::unique_ptr<Chimora::TfrmMain> ChimoraPrueba::Abrir(const QString& rsArchivo, const QString& rsSonido,
                                                        const QString& rsSnoozeDefault, const QString& rsFuente) {
    return Mostrar({rsArchivo, rsSonido, QString::fromLatin1(NerlaConfig::LaunchToken), rsSnoozeDefault, rsFuente},
                   false);
}

std::unique_ptr<Chimora::TfrmMain> ChimoraPrueba::Abrir_En_Su_Lugar(const QString& rsArchivo) {
    return Mostrar({rsArchivo, QString(), QString::fromLatin1(NerlaConfig::LaunchToken), QStringLiteral("10"),
                    QStringLiteral("DejaVu Sans")},
                   true);
}

QStringList ChimoraPrueba::Lineas(const QString& rsArchivo) {
    return Leer_Lineas_Archivo_Tarea(rsArchivo);
}

QList<TMensajesSistema::TMensaje> ChimoraPrueba::Mensajes() {
    // The windows never post Mute, and every post in this process goes out on one bus connection
    // after the bus has taken the ones before, so the mark arrives behind everything posted so far.
    const auto marcas = [this] { return paRecibidos.count(TMensaje::NerlaOrganizerMute); };
    // Counting marks rather than checking for one lets Mensajes be called again: with two marks
    // already received it waits for a third.
    const qsizetype esperadas = marcas() + 1;
    EXPECT_TRUE(pOyente->Publicar(TMensaje::NerlaOrganizerMute));
    EXPECT_TRUE(QTest::qWaitFor([&] { return marcas() >= esperadas; }, 10000));
    QList<TMensaje> recibidos;
    // The marks are filtered out but paRecibidos keeps everything, so each call returns all
    // messages since SetUp, not only the new ones.
    for (TMensaje m : paRecibidos)
        if (m != TMensaje::NerlaOrganizerMute)
            recibidos << m;
    return recibidos;
}

#include "ApoyoChimora.h"

#include "ArchivoTarea.h"
#include "FechaOle.h"
#include "NerlaConfig.h"
#include "Reloj.h"

#include <QTest>

void ChimoraPrueba::SetUp() {
    Reloj::Fijar(FechaOle::Desde(2011, 3, 1, 9, 0));
    pOyente = Crear_Mensajes_Sistema();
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

std::unique_ptr<TfrmMain> ChimoraPrueba::Abrir(const QString& rsArchivo, const QString& rsSonido,
                                               const QString& rsSnoozeDefault) {
    auto ventana =
        std::make_unique<TfrmMain>(QStringList{rsArchivo, rsSonido, QString::fromLatin1(NerlaConfig::LaunchToken),
                                               rsSnoozeDefault, QStringLiteral("DejaVu Sans")});
    EXPECT_TRUE(ventana->Inicializar());
    ventana->show();
    ventana->TimerTimer();
    return ventana;
}

QStringList ChimoraPrueba::Lineas(const QString& rsArchivo) {
    return Leer_Lineas_Archivo_Tarea(rsArchivo);
}

QList<TMensajesSistema::TMensaje> ChimoraPrueba::Mensajes() {
    QTest::qWait(200);
    return paRecibidos;
}

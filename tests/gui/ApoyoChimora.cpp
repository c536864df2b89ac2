#include "ApoyoChimora.h"

#include "NerlaConfig.h"
#include "common/ArchivoTarea.h"
#include "common/FechaOle.h"
#include "common/Reloj.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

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

std::unique_ptr<Chimora::TfrmMain> ChimoraPrueba::Abrir(const QString& rsArchivo, const QString& rsSonido,
                                                        const QString& rsSnoozeDefault, const QString& rsFuente) {
    auto ventana = std::make_unique<Chimora::TfrmMain>(
        QStringList{rsArchivo, rsSonido, QString::fromLatin1(NerlaConfig::LaunchToken), rsSnoozeDefault, rsFuente});
    EXPECT_TRUE(ventana->Inicializar());
    ventana->show();
    if (auto* reloj = Control<QTimer>(*ventana, "Timer")) {
        EXPECT_TRUE(QTest::qWaitFor([reloj] { return !reloj->isActive(); }, 10000));
    }
    return ventana;
}

QStringList ChimoraPrueba::Lineas(const QString& rsArchivo) {
    return Leer_Lineas_Archivo_Tarea(rsArchivo);
}

QList<TMensajesSistema::TMensaje> ChimoraPrueba::Mensajes() {
    // The windows never post Mute, and every post in this process goes out on one bus connection
    // after the bus has taken the ones before, so the mark arrives behind everything posted so far.
    const auto marcas = [this] { return paRecibidos.count(TMensaje::NerlaOrganizerMute); };
    const qsizetype esperadas = marcas() + 1;
    EXPECT_TRUE(pOyente->Publicar(TMensaje::NerlaOrganizerMute));
    EXPECT_TRUE(QTest::qWaitFor([&] { return marcas() >= esperadas; }, 10000));
    QList<TMensaje> recibidos;
    for (TMensaje m : paRecibidos)
        if (m != TMensaje::NerlaOrganizerMute)
            recibidos << m;
    return recibidos;
}

void Clic(const QWidget& rVentana, const char* rsNombre) {
    if (auto* boton = Control<QPushButton>(rVentana, rsNombre))
        QTest::mouseClick(boton, Qt::LeftButton);
}

void Elegir(QComboBox* rLista, const QString& rsTexto) {
    ASSERT_NE(rLista, nullptr);
    const int indice = rLista->findText(rsTexto);
    ASSERT_GE(indice, 0) << rLista->objectName().toStdString() << " has no entry " << rsTexto.toStdString();
    QTest::mouseClick(rLista, Qt::LeftButton);
    QAbstractItemView* vista = rLista->view();
    ASSERT_TRUE(QTest::qWaitFor([vista] { return vista->isVisible(); }, 5000)) << "the list did not open";
    // The pointer travels over the list to the entry before the click, as a hand moves it; a
    // release that close to where the list opened would be taken for the end of the opening click.
    const QRect fila = vista->visualRect(rLista->model()->index(indice, 0));
    const QPoint entrada(vista->viewport()->width() / 2, fila.center().y());
    const int desvio = entrada.y() + 30 < vista->viewport()->height() ? 30 : -30;
    QTest::mouseMove(vista->viewport(), entrada + QPoint(0, desvio));
    QTest::mouseMove(vista->viewport(), entrada);
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, entrada);
    ASSERT_TRUE(QTest::qWaitFor([vista] { return !vista->isVisible(); }, 5000)) << "the list did not close";
    ASSERT_EQ(rLista->currentText(), rsTexto);
}

#include "ApoyoDialogos.h"

#include "EntornoPrueba.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTest>

void Clic(const QWidget& rVentana, const char* rsNombre) {
    if (auto* control = Control<QWidget>(rVentana, rsNombre))
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

void Elegir(QComboBox* rLista, const QString& rsTexto) {
    ASSERT_NE(rLista, nullptr);
    const int indice = rLista->findText(rsTexto);
    ASSERT_GE(indice, 0) << rLista->objectName().toStdString() << " has no entry " << rsTexto.toStdString();
    QTest::mouseClick(rLista, Qt::LeftButton);
    QAbstractItemView* vista = rLista->view();
    ASSERT_TRUE(QTest::qWaitFor([vista] { return vista->isVisible(); }, 5000)) << "the list did not open";
    vista->scrollTo(rLista->model()->index(indice, 0));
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

CajasRespondidas::CajasRespondidas(int riRespuesta) {
    Organizer::Fijar_Respondedor_Cajas([this, riRespuesta](const Organizer::TCajaMensaje& rCaja) {
        paCajas << rCaja;
        return riRespuesta;
    });
}

CajasRespondidas::~CajasRespondidas() {
    Organizer::Fijar_Respondedor_Cajas({});
}

AbridorDePrueba::AbridorDePrueba()
    : psCarpeta(Carpeta_De_Prueba() + QStringLiteral("/abridor")),
      psSalida(Carpeta_De_Prueba() + QStringLiteral("/abiertos.txt")) {
    QDir().mkpath(psCarpeta);
    QFile guion(psCarpeta + QStringLiteral("/xdg-open"));
    guion.open(QIODevice::WriteOnly);
    // One line per call, written whole, so a reader never sees half of it.
    guion.write("#!/bin/sh\nprintf '%s|' \"$@\" > \"$0.$$.tmp\"\necho >> \"$0.$$.tmp\"\ncat \"$0.$$.tmp\" >> \"" +
                QFile::encodeName(psSalida) + "\"\nrm -f \"$0.$$.tmp\"\n");
    guion.close();
    QFile::setPermissions(guion.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", (psCarpeta + QStringLiteral(":/usr/bin:/bin")).toUtf8());
}

QStringList AbridorDePrueba::Recibidos(int riCuantas) const {
    QStringList lineas;
    (void)QTest::qWaitFor(
        [&] {
            QFile archivo(psSalida);
            lineas.clear();
            if (archivo.open(QIODevice::ReadOnly))
                lineas = QString::fromUtf8(archivo.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            return lineas.size() >= riCuantas;
        },
        riCuantas == 0 ? 300 : 10000);
    return lineas;
}

void AbridorDePrueba::Quitar() {
    QFile::remove(psCarpeta + QStringLiteral("/xdg-open"));
    qputenv("PATH", psCarpeta.toUtf8());
}

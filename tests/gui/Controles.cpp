#include "Controles.h"

#include <QAbstractItemView>
#include <QComboBox>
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

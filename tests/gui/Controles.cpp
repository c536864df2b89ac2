#include "Controles.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QStringList>
#include <QTest>
#include <algorithm>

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

QStringList Saltos_De_Tab_Fuera_De_Orden(const QWidget& rVentana) {
    // The controls Tab stops on, in the order it stops on them.
    QList<const QWidget*> paradas;
    for (const QWidget* w = rVentana.nextInFocusChain(); w && w != &rVentana; w = w->nextInFocusChain()) {
        if (w->isVisibleTo(&rVentana) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() &&
            rVentana.isAncestorOf(w))
            paradas << w;
    }
    QStringList saltos;
    for (qsizetype i = 1; i < paradas.size(); ++i) {
        const QRect de(paradas[i - 1]->mapTo(&rVentana, QPoint(0, 0)), paradas[i - 1]->size());
        const QRect a(paradas[i]->mapTo(&rVentana, QPoint(0, 0)), paradas[i]->size());
        // Controls whose heights overlap by half the smaller one share a row.
        const int solape = std::min(de.bottom(), a.bottom()) - std::max(de.top(), a.top());
        const bool mismaFila = solape * 2 >= std::min(de.height(), a.height());
        const bool enOrden = mismaFila ? a.left() > de.left() : a.top() > de.top();
        if (!enOrden)
            saltos << paradas[i - 1]->objectName() + QStringLiteral(" -> ") + paradas[i]->objectName();
    }
    return saltos;
}

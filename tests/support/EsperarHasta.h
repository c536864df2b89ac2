#pragma once
#include <QDeadlineTimer>
#include <QTest>

// Serves events until rCondicion holds; false when riMs pass first. Meant for GoogleTest:
//   ASSERT_TRUE(Esperar_Hasta([&] { return lista.size() == 3; }));
// Qt Test's QTRY_* macros report a failure to Qt Test's own log and return, so GoogleTest never
// sees it and the test passes.
template <class F> bool Esperar_Hasta(F rCondicion, int riMs = 10000) {
    const QDeadlineTimer limite(riMs);
    while (!rCondicion()) {
        if (limite.hasExpired())
            return false;
        QTest::qWait(10);
    }
    return true;
}

#pragma once
#include <QDeadlineTimer>
#include <QTest>
#include <gtest/gtest.h>

// Waits for a condition while serving events. Qt Test's QTRY_* macros cannot serve here: outside
// a Qt Test runner their failure goes to Qt Test's own log and only returns from the test body,
// so GoogleTest counts the test as passed.

// True as soon as rCondicion holds; false when riMs pass first.
//   ASSERT_TRUE(Esperar_Hasta([&] { return lista.size() == 3; }));
template <class F> bool Esperar_Hasta(F rCondicion, int riMs = 10000) {
    const QDeadlineTimer limite(riMs);
    while (!rCondicion()) {
        if (limite.hasExpired())
            return false;
        QTest::qWait(10);
    }
    return true;
}

// The same as an assertion that names the condition when it fails.
#define ESPERAR_HASTA(condicion, ms)                                                                                   \
    ASSERT_TRUE(Esperar_Hasta([&] { return bool(condicion); }, ms))                                                    \
        << "still false after " << (ms) << " ms: " #condicion
#define ESPERAR(condicion) ESPERAR_HASTA(condicion, 5000)

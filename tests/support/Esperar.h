#pragma once
#include <QTest>
#include <gtest/gtest.h>

// Runs the event loop until the condition holds, and fails the test when it does not within the
// time. Qt Test's QTRY_* macros cannot serve here: outside a Qt Test runner their failure only
// returns from the test body, and GoogleTest counts the test as passed.
#define ESPERAR_HASTA(condicion, ms)                                                                                   \
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(condicion); }, ms))                                                  \
        << "still false after " << (ms) << " ms: " #condicion
#define ESPERAR(condicion) ESPERAR_HASTA(condicion, 5000)

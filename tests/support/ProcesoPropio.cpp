/*
 * Runs the current GoogleTest case again as a child process of this same binary, filtered to that
 * one case and optionally started through a wrapper program, and turns the child's exit status and
 * output into the current case's result. En_Proceso_Propio does so only when this run holds more
 * than one case. Como_Usuario_Sin_Privilegios does so only when the effective user is root. In the
 * child neither condition holds any more (one case to run, a user other than root), so both return
 * false there and the case body goes on.
 */
#include "ProcesoPropio.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Runs raAntes (a program that starts another, or nothing) with this binary filtered to the
// current case; true once its result has been reported on the current case.
bool Correr_Caso(const QStringList& raAntes) {
    const ::testing::TestInfo* caso = ::testing::UnitTest::GetInstance()->current_test_info();
    // Naming exactly Suite.Name leaves one case to run in the child, so En_Proceso_Propio returns
    // false there instead of starting yet another child.
    const QString filtro = QStringLiteral("--gtest_filter=") + QString::fromUtf8(caso->test_suite_name()) +
                           QLatin1Char('.') + QString::fromUtf8(caso->name());
    QProcess hijo;
    hijo.setProcessChannelMode(QProcess::MergedChannels);
    // The wrapper's words come first, and takeFirst makes the first of them the program: with
    // setpriv this is setpriv, its options, "--", the binary and the filter. With no wrapper the
    // binary itself is started.
    QStringList orden = raAntes + QStringList{QCoreApplication::applicationFilePath(), filtro};
    hijo.start(orden.takeFirst(), orden);
    // A child still running after 110 s is killed; terminado stays false, so the check below
    // reports the case as failed.
    const bool terminado = hijo.waitForFinished(110000);
    if (!terminado)
        hijo.kill();
    const QString salida = QString::fromUtf8(hijo.readAll());
    // 126 and 127: the program could not be run (setpriv reports it so).
    if (hijo.error() == QProcess::FailedToStart ||
        (hijo.exitStatus() == QProcess::NormalExit && (hijo.exitCode() == 126 || hijo.exitCode() == 127))) {
        // GTEST_SKIP returns from the function it is written in, so the lambda marks the case
        // skipped while Correr_Caso still returns true and the caller's body stops.
        [&] { GTEST_SKIP() << "the case cannot run in a process of its own: " << salida.toStdString(); }();
        return true;
    }
    EXPECT_TRUE(terminado && hijo.exitStatus() == QProcess::NormalExit && hijo.exitCode() == 0)
        << "the case failed in its own process:\n"
        << salida.toStdString();
    // A case that skipped itself exits with 0, so only its printed marker tells a skip from a
    // pass.
    if (salida.contains(QLatin1String("[  SKIPPED ]")))
        [&] { GTEST_SKIP() << "skipped in its own process:\n" << salida.toStdString(); }();
    return true;
}

} // namespace

bool En_Proceso_Propio() {
    if (::testing::UnitTest::GetInstance()->test_to_run_count() <= 1)
        return false;
    return Correr_Caso({});
}

bool Como_Usuario_Sin_Privilegios() {
    if (::geteuid() != 0)
        return false;
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty()) {
        // The lambda marks the case skipped and returns true so the caller stops, since no
        // unprivileged user is available.
        [] { GTEST_SKIP() << "running as the superuser without setpriv: no user without privilege to run as"; }();
        return true;
    }
    constexpr int kOtro = 65534; // nobody
    return Correr_Caso({setpriv, QStringLiteral("--reuid=%1").arg(kOtro), QStringLiteral("--regid=%1").arg(kOtro),
                        QStringLiteral("--clear-groups"), QStringLiteral("--")});
}

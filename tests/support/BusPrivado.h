#pragma once
#include <QProcess>
#include <QString>

// A bus of the test's own, so that the messages a test posts never reach the programs other
// tests run at the same time. Exported into the variable the bus client reads (for this process
// and the ones it starts); must be created before the first use of that bus in the process.
class TBusPrivado {
public:
    explicit TBusPrivado(const char* rsVariable = "DBUS_SESSION_BUS_ADDRESS");
    ~TBusPrivado();
    TBusPrivado(const TBusPrivado&) = delete;
    TBusPrivado& operator=(const TBusPrivado&) = delete;

    QString Direccion() const { return psDireccion; }

private:
    QProcess pDaemon;
    QString psDireccion;
};

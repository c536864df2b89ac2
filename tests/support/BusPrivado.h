#pragma once
#include <QString>

// A bus of the test's own, so that the messages a test posts never reach the programs other
// tests run at the same time. Exported into the variable the bus client reads (for this process
// and the ones it starts); must be created before the first use of that bus in the process.
//
// A process connects to each bus once and keeps that connection, so there is one such bus per
// variable and process: started by the first case that asks for it and shared by the cases after
// it (when a binary runs whole), until the process ends. A binary that runs more than one case
// starts its session bus before the first one (see Preparar_Bus_De_Sesion).
class TBusPrivado {
public:
    explicit TBusPrivado(const char* rsVariable = "DBUS_SESSION_BUS_ADDRESS");
    TBusPrivado(const TBusPrivado&) = delete;
    TBusPrivado& operator=(const TBusPrivado&) = delete;

    QString Direccion() const { return psDireccion; }

private:
    QString psDireccion;
};

// When the process is to run more than one case: starts the private session bus now, before any
// case can connect to the bus the process was given, so that every case talks on the same one.
void Preparar_Bus_De_Sesion();

#pragma once
#include <QString>
#include <QStringList>

// The first argument (the task file) of every running process of this user whose program file
// is named rsPrograma (letter case ignored): the reminders whose alert window is on the screen.
QStringList Archivos_Con_Ventana_Abierta(const QString& rsPrograma);

// The place of one alert window among the alert windows on the screen: 0 for the first, then 1,
// 2 ..., always the lowest place no other running alert window holds. The place is held until
// the object is destroyed or the process ends in any way (also killed), so a window that closes
// frees its place for the next one. Every user has places of their own.
class TLugarVentanaAlerta {
public:
    TLugarVentanaAlerta();
    ~TLugarVentanaAlerta();
    TLugarVentanaAlerta(const TLugarVentanaAlerta&) = delete;
    TLugarVentanaAlerta& operator=(const TLugarVentanaAlerta&) = delete;

    int Lugar() const { return piLugar; }

private:
    int piLugar = 0;
    int piDescriptor = -1; // holds the place's lock; -1 when no place could be held
};

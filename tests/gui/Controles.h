#pragma once
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

class QComboBox;

// Window tests reach controls as a user does: by the name the program gives them, with the mouse.

// A control of the window, found by its object name; a failure when there is none.
template <class T> T* Control(const QWidget& rVentana, const char* rsNombre) {
    T* control = rVentana.findChild<T*>(QLatin1String(rsNombre));
    if (!control)
        ADD_FAILURE() << "the window has no " << rsNombre;
    return control;
}

// Clicks the control named rsNombre with the mouse, in its middle.
void Clic(const QWidget& rVentana, const char* rsNombre);

// Opens the drop-down list and clicks its entry rsTexto, as a user picks one.
void Elegir(QComboBox* rLista, const QString& rsTexto);

// The steps of the window's Tab order that go against reading order (up a row, or left within a
// row), as "from -> to" object names; empty when Tab follows the layout.
QStringList Saltos_De_Tab_Fuera_De_Orden(const QWidget& rVentana);

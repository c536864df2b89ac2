#pragma once
#include <QLatin1String>
#include <QString>
#include <utility>

namespace Organizer {

// Every control is created with its name, the name the tests and the style sheets find it by
// (the names of the original forms: "BitBtnAceptar"). rPadre is the parent widget or, for an
// action or a timer, the owning object; rArgs come before it as the control's constructor takes them.
template <class TControl, class TPadre, class... TArgs>
TControl* Nuevo_Control(TPadre* rPadre, const QString& rsNombre, TArgs&&... rArgs) {
    auto* control = new TControl(std::forward<TArgs>(rArgs)..., rPadre);
    control->setObjectName(rsNombre);
    return control;
}

template <class TControl, class TPadre, class... TArgs>
TControl* Nuevo_Control(TPadre* rPadre, const char* rsNombre, TArgs&&... rArgs) {
    return Nuevo_Control<TControl>(rPadre, QString(QLatin1String(rsNombre)), std::forward<TArgs>(rArgs)...);
}

} // namespace Organizer

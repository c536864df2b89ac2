#pragma once
#include "platform/Ajustes.h"
#include "platform/PlataformaVentanas.h"
#include "platform/Registro.h"

#include <QLocale>
#include <QString>
#include <functional>

// 0 English, 1 Spanish, from the system language's name (English and native names).
int Lenguaje_Del_Sistema(const QLocale& rLocale = QLocale::system());

// The language of the current user; when missing, the one of the system configuration (copied
// to the user) or else the system language (written to the user). Returns 0 or 1.
int Leer_Lenguaje_Inicial(const TRegistro& rRegistro, const QLocale& rLocale = QLocale::system());

// The same choice without writing anything, for tools that only read (Organizer --list).
int Leer_Lenguaje_Guardado(const TRegistro& rRegistro, const QLocale& rLocale = QLocale::system());

// The Run value the program expects when it starts with the session: "program" silent.
QString Linea_Run_Esperada(const QString& rsArchivoPrograma);

// The notification style of a session that has none stored: on Wayland the program cannot place
// its own notification window, so the desktop's service shows them; elsewhere the window does.
TEstiloNotificacion Estilo_Notificacion_De_Sesion(bool rbWayland = Sesion_Wayland());

// The remaining settings, in their order (the language is left at its default); writes the
// default sound when it is missing. rFuenteInstalada answers whether a font family is installed
// (the font list is a GUI matter).
TAjustes Leer_Ajustes_Iniciales(const TRegistro& rRegistro, const QString& rsArchivoPrograma,
                                const std::function<bool(const QString&)>& rFuenteInstalada);

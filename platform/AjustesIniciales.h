#pragma once
#include "platform/Registro.h"

#include <QLocale>
#include <QString>
#include <functional>

// The settings read once while the main window is created.
struct TAjustesIniciales {
    QString psDefaultSound;
    bool pbStartWithWindows = false;
    bool pbWakeUpComputer = true;
    int piDesktopAlertDuracion = 10;
    bool pbDesktopAlertPermanent = false;
    int piDefaultSnoozeTime = 10;
    QString psFontMensaje;
    bool pbMostrarPerdidos = true;
};

// 0 English, 1 Spanish, from the system language's name (English and native names).
int Lenguaje_Del_Sistema(const QLocale& rLocale = QLocale::system());

// "Language" of the current user; when missing, the one of the system configuration (copied
// to the user) or else the system language (written to the user). Returns 0 or 1.
int Leer_Lenguaje_Inicial(const TRegistro& rRegistro, const QLocale& rLocale = QLocale::system());

// The same choice without writing anything, for tools that only read (Organizer --list).
int Leer_Lenguaje_Guardado(const TRegistro& rRegistro, const QLocale& rLocale = QLocale::system());

// The Run value the program expects when it starts with the session: "program" silent.
QString Linea_Run_Esperada(const QString& rsArchivoPrograma);

// The remaining settings, in their order; writes "DefaultSound" when it is missing.
// rFuenteInstalada answers whether a font family is installed (the font list is a GUI matter).
TAjustesIniciales Leer_Ajustes_Iniciales(const TRegistro& rRegistro, const QString& rsArchivoPrograma,
                                         const std::function<bool(const QString&)>& rFuenteInstalada);

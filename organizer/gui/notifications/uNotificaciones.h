#pragma once
#include "platform/Ajustes.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QMenu;
class QWidget;
class TMensajesSistema;
class TSonidosOrganizer;

namespace Organizer {

class TDesktopAlert;
class TNotificador;
class TNotificadorEscritorio;

// Minutes of a snooze item's caption ("Snooze 2 Hours", "Posponer 1 Día"): the amount is the
// second word, the unit word what follows it; "&" signs do not count. Hours and days are
// converted, any other unit word is taken as minutes, and a caption without a whole amount
// gives 5 minutes.
int Minutos_Del_Caption(const QString& rsCaption);

// The taskbar notifications of fired reminders: one fading window each, stacked from the
// bottom right of the screen, with the reminder menu (snooze, open, mute). With the "Desktop"
// notification style the desktop's notification service shows them instead, and the window
// stands in when no service answers.
class TNotificaciones : public QObject {
    Q_OBJECT
public:
    // rDueno owns the notifications and their message boxes. Each showing and each message box
    // takes the settings rAjustes holds at that moment (display time, message font, language);
    // it must outlive this object.
    TNotificaciones(QWidget* rDueno, const TAlmacenAjustes& rAjustes, TSonidosOrganizer& rSonidos,
                    TMensajesSistema& rMensajes);
    ~TNotificaciones() override;

    // Shows one notification for the reminder of rsArchivo, in the style of the settings.
    void Mostrar_Desktop_Alert_Thread(const QString& rsArchivo, const QString& rsTaskName, const QString& rsMensaje);

    // Tests: replaces the system beep of a snooze whose task file is gone.
    void Fijar_Beep(std::function<void()> rBeep) { pBeep = std::move(rBeep); }

Q_SIGNALS:
    // A snooze was written into a task file: reload the tasks and tell the thread.
    void Tareas_Cambiadas();
    // Open Organizer (the tray icon's click).
    void Abrir_Organizer();

private:
    // The built-in window; always shown (a failure is reported in a box).
    void Mostrar_Integrada(const QString& rsArchivo, const QString& rsTaskName, const QString& rsMensaje,
                           const TAjustes& rAjustes);
    TNotificador& Escritorio();
    QMenu* Crear_Menu(QWidget* rPadre, const QString& rsArchivo, int riLenguaje);
    void SnoozeMenuClick(const QString& rsCaption, const QString& rsHint);
    void OpenMenuClick();
    void MuteMenuClick(const QString& rsArchivo);
    void AlertClosed(TDesktopAlert* rAlerta);

    QWidget* pDueno;
    const TAlmacenAjustes& pAjustes;
    TSonidosOrganizer& pSonidos;
    TMensajesSistema& pMensajes;
    std::function<void()> pBeep;
    QList<QPointer<TDesktopAlert>> paAlertas;
    std::unique_ptr<TNotificador> pIntegrada;
    // Made at the first desktop notification: a program that never shows one never asks the bus.
    std::unique_ptr<TNotificadorEscritorio> pEscritorio;
};

} // namespace Organizer

#pragma once
#include <QObject>
#include <QString>
#include <functional>

class QWidget;
class TMensajesSistema;
class TSonidosOrganizer;

namespace Organizer {

// What a notification reads from the main window at the moment it is shown.
struct TAjustesNotificacion {
    int piDesktopAlertDuracion = 10; // seconds
    bool pbDesktopAlertPermanent = false;
    QString psFontMensaje;
    int piLenguaje = 0;
};

// The taskbar notifications of fired reminders: one fading window each, stacked from the
// bottom right of the screen, with the reminder menu (snooze, open, mute).
class TNotificaciones : public QObject {
    Q_OBJECT
public:
    // rDueno owns the notifications and their message boxes; rAjustes is asked at every showing.
    TNotificaciones(QWidget* rDueno, std::function<TAjustesNotificacion()> rAjustes, TSonidosOrganizer& rSonidos,
                    TMensajesSistema& rMensajes);
    ~TNotificaciones() override;

    // Shows one notification for the reminder of rsArchivo.
    void Mostrar_Desktop_Alert_Thread(const QString& rsArchivo, const QString& rsTaskName, const QString& rsMensaje);

signals:
    // A snooze was written into a task file: reload the tasks and tell the thread.
    void Tareas_Cambiadas();
    // Open Organizer (the tray icon's click).
    void Abrir_Organizer();

private:
    QWidget* pDueno;
    std::function<TAjustesNotificacion()> pAjustes;
    TSonidosOrganizer& pSonidos;
    TMensajesSistema& pMensajes;
};

} // namespace Organizer

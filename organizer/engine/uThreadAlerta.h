#pragma once
#include <QMutex>
#include <QString>
#include <QThread>
#include <atomic>

namespace Organizer {

// The scheduler: once a second it fires every reminder that has become due. It keeps its own
// task table, read from the task folder; it talks to its owner only through the flags and
// setters below and the signals, never through a window.
class TThreadAlerta : public QThread {
    Q_OBJECT
public:
    explicit TThreadAlerta(QObject* rPadre = nullptr);
    ~TThreadAlerta() override;

    // Set before start.
    QString psEXEPath;               // folder of Organizer and Chimora, ending in "/"
    QString psAppDataSystemLocal;    // the task folder
    QString psAppDataSoundsAllUsers; // the sounds folder, ending in "/"

    // Flags the owner sets (and the loop reads and clears) while it runs.
    std::atomic<bool> pbHiloVivo{false};
    std::atomic<bool> pbLeerArchivos{false};
    std::atomic<bool> pbCalcularNextRunTime{false};
    std::atomic<bool> pbErrorGrave{false};
    std::atomic<bool> pbAutoStarted{false};
    std::atomic<bool> pbSleepHibernate{false};

    // Settings the owner may change while the thread runs; read and written under a guard.
    void Fijar_Default_Snooze_Time(int riMinutos);
    void Fijar_Font_Mensaje(const QString& rsFont);
    void Fijar_Default_Sound(const QString& rsArchivo);
    int piDefaultSnoozeTime() const;
    QString psFontMensaje() const;
    QString psDefaultSound() const;
    // The text of the last reported problem.
    QString psError() const;

signals:
    // 1025 (riWParam the error code, riLParam the format code for code 3), 1026 (reload) and
    // 1027 (fatal error), each with the text psError held when it was sent, so a report keeps
    // its text even when a later one follows at once. Connect queued.
    void Mensaje_Thread(int riMensaje, int riWParam, int riLParam, const QString& rsError);
    // Run on the owner's thread while this thread waits: connect with Qt::BlockingQueuedConnection.
    void Sincronizar_Desktop_Alert(const QString& rsArchivo, const QString& rsTaskName, const QString& rsMensaje);
    void Sincronizar_Sonido(int riUsarSonidoDefault, int riRepetirSonido, const QString& rsPathDelSonido);

protected:
    void run() override;

private:
    mutable QMutex pGuarda;
    int piDefaultSnoozeTimeGuardado = 10;
    QString psFontMensajeGuardado;
    QString psDefaultSoundGuardado;
    QString psErrorGuardado;
};

} // namespace Organizer

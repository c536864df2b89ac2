#pragma once
#include <QObject>

class QSocketNotifier;

// SIGTERM (what a session sends its programs at logout) and SIGINT (Ctrl+C) arrive as the
// Terminar signal on the thread that made this object, so the program ends as its own Shut Down
// does, keeping what is pending, rather than at once. One object in a process handles them; the
// handlers are restored when it goes.
class TSenalesTerminar : public QObject {
    Q_OBJECT
public:
    explicit TSenalesTerminar(QObject* rPadre = nullptr);
    ~TSenalesTerminar() override;
    // False when the signals could not be taken (another object has them): they then end the
    // process at once, as by default.
    bool Activas() const { return pAviso != nullptr; }

Q_SIGNALS:
    void Terminar(int riSenal);

private:
    void Al_Leer();

    QSocketNotifier* pAviso = nullptr;
};

#pragma once
#include <QString>

// Tells whether the task files of a folder ("*.od", in any case) changed since it was last
// asked, without listing the folder. The alert thread asks at every pass, so a file written by
// a program that sends no reload message, or where there is no session bus, is read within a
// second. It never blocks and is asked from one thread at a time.
class TVigilanteCarpeta {
public:
    enum class TEstado {
        Sin_Cambios,    // nothing happened to a task file since the last question
        Cambios,        // a task file was added, replaced, written, renamed, removed or its access changed,
                        // or events were lost: the folder must be read
        Sin_Vigilancia, // no watch (no such folder, a file system or a limit that refuses one):
                        // the caller reads the folder now and then by itself
    };

    explicit TVigilanteCarpeta(const QString& rsCarpeta);
    ~TVigilanteCarpeta();
    TVigilanteCarpeta(const TVigilanteCarpeta&) = delete;
    TVigilanteCarpeta& operator=(const TVigilanteCarpeta&) = delete;

    // A watch that is (re)established answers Cambios once, since anything may have happened
    // while there was none; one that was lost (the folder removed or moved) is set up again at
    // a later question.
    TEstado Cambios();

private:
    void Vigilar();

    QString psCarpeta;
    int piFd = -1;
    int piVigilancia = -1;
};

#include "platform/VigilanteCarpeta.h"

#include <QFile>
#include <array>
#include <cerrno>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// What may change a task file or what the folder lists. A task file is written to a temporary
// and renamed, but another program may write one in place; a change of its access (chmod, a new
// owner) can make an unreadable file readable.
constexpr uint32_t Eventos = IN_CREATE | IN_CLOSE_WRITE | IN_MODIFY | IN_ATTRIB | IN_MOVED_FROM | IN_MOVED_TO |
                             IN_DELETE | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

bool Es_Tarea(const char* rsNombre, uint32_t riLargo) {
    const size_t largo = ::strnlen(rsNombre, riLargo);
    if (largo < 3)
        return false;
    const char* fin = rsNombre + largo - 3;
    return fin[0] == '.' && (fin[1] == 'o' || fin[1] == 'O') && (fin[2] == 'd' || fin[2] == 'D');
}

} // namespace

TVigilanteCarpeta::TVigilanteCarpeta(const QString& rsCarpeta) : psCarpeta(rsCarpeta) {
    piFd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    Vigilar();
}

TVigilanteCarpeta::~TVigilanteCarpeta() {
    if (piFd >= 0)
        ::close(piFd);
}

void TVigilanteCarpeta::Vigilar() {
    if (piFd < 0 || piVigilancia >= 0)
        return;
    piVigilancia = ::inotify_add_watch(piFd, QFile::encodeName(psCarpeta).constData(), Eventos);
}

TVigilanteCarpeta::TEstado TVigilanteCarpeta::Cambios() {
    if (piFd < 0)
        return TEstado::Sin_Vigilancia;
    if (piVigilancia < 0) {
        Vigilar();
        return piVigilancia < 0 ? TEstado::Sin_Vigilancia : TEstado::Cambios;
    }
    bool cambios = false;
    alignas(inotify_event) std::array<char, std::size_t{16} * 1024> bufer{};
    for (;;) {
        const ssize_t leidos = ::read(piFd, bufer.data(), bufer.size());
        if (leidos < 0 && errno == EINTR)
            continue;
        if (leidos <= 0)
            break;
        for (ssize_t i = 0; i < leidos;) {
            inotify_event evento{};
            std::memcpy(&evento, bufer.data() + i, sizeof evento);
            const char* nombre = bufer.data() + i + sizeof evento;
            i += static_cast<ssize_t>(sizeof evento + evento.len);
            // The folder gone or elsewhere: what it holds now is read, and it is watched again
            // once it is back. Lost events (an overflow) are a change too.
            const bool perdida = (evento.mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) != 0;
            if (perdida) {
                if (evento.mask & IN_MOVE_SELF)
                    ::inotify_rm_watch(piFd, piVigilancia);
                piVigilancia = -1;
            }
            if (perdida || (evento.mask & IN_Q_OVERFLOW) || (evento.len > 0 && Es_Tarea(nombre, evento.len)))
                cambios = true;
        }
    }
    return cambios ? TEstado::Cambios : TEstado::Sin_Cambios;
}

#pragma once
#include <QString>

namespace Chimora {

// Whether a task file path received in a message names the window's own task file: the same
// file as the file system resolves both (links, "." and ".." in the path, a relative path), also
// while one of them goes by its auto-delete name (the path + "b"). An empty path names nothing.
bool Misma_Tarea(const QString& rsPropia, const QString& rsRecibida);

} // namespace Chimora

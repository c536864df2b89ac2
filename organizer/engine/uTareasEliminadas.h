#pragma once
#include <QString>

namespace Organizer {

// An auto-delete reminder waits as "<file>b" after the user closed or opened its alert (or,
// for a notification-only reminder, after it fired) until the next start, which removes it
// here. Only what an auto-delete made goes: a regular file that reads as a valid reminder
// marked to delete itself. Anything else that happens to end in ".odb" (a user's notes.odb) is
// left alone. Each removal holds the folder's lock, so a snooze bringing the file back at that
// moment wins or loses whole. Returns how many files were removed.
int Borrar_Tareas_Eliminadas(const QString& rsCarpeta);

} // namespace Organizer

#pragma once

class QCoreApplication;

namespace Chimora {

// SIGTERM, SIGINT and SIGHUP (a kill, Ctrl+C in a terminal, the end of the session) end the event
// loop as a closed window does, so the program leaves through its normal exit: the sound stops and
// nothing is written. The handler only writes a byte into a pipe; the loop reads it. Call once,
// after the application object exists; false when the pipe or a handler cannot be set up (the
// signals then keep their default action).
bool Terminar_Con_Senales(QCoreApplication& rApp);

} // namespace Chimora

#pragma once

// Some cases need what only a process of their own gives them: a process connects to a bus once
// and keeps that connection, so "no bus at all" can only be had before anything connected; and
// the superuser reads any folder, so a folder that cannot be listed needs a user without privilege.
// These run the current case again in a child process (this test binary, filtered to the case)
// and report its result as the case's own. In the child they return false and the case goes on.
//   if (En_Proceso_Propio()) return;

// When this process runs other cases too: the case in a process of its own. Alone (as ctest runs
// every case) it needs none and returns false.
bool En_Proceso_Propio();

// As the superuser: the case in a process of its own run as a user without privilege ("nobody"),
// skipped when that user cannot run this binary. Any other user returns false.
bool Como_Usuario_Sin_Privilegios();

#pragma once

#include <QStringList>

struct StartSettings;

namespace start_up {

// The whole life of the program; the result is its exit status.
int Main(const QStringList& arguments);

// What is appended to every command line: a blank and the first line of "pellmark.1", or nothing.
// A /K or /L in it sets the flag of `start` at once.
QString ReadLocalOverride(StartSettings& start);
// From "pellmark.cfg", else the program's own drive.
QString ReadServerDrive();

// Makes starts take turns. The lock waits for as long as another instance holds it.
void LockStartupMutex();
void ReleaseStartupMutex();

}  // namespace start_up

// The shell's own state, which no floor below it sees.
namespace shell_state {

inline bool resident = false;  // after /R, until the program is to end
inline bool in_printer_setup = false;

}  // namespace shell_state

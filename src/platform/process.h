#pragma once

#include <functional>

#include <QString>
#include <QStringList>

#include "platform/files.h"

namespace process {

// The host path of a program, empty when there is none. A bare name loses its ".exe" and is looked
// for beside our own executable, then on PATH; failing that, it is looked for on PATH as it is.
QString FindProgram(const QString& name);

// Starts a program, never through a shell, and does not wait for it. False when it did not start.
bool Start(const QString& name, const QStringList& arguments);

// The exit status of a program, or -1 when it did not exit by itself.
using Ended = std::function<void(int status)>;

// The same for a program that may stay open long after us: it holds neither the terminal nor the
// pipes of whoever started us, who may be waiting for them to close. `ended`, when there is one,
// learns how it ended, from the event loop; a program that is still running when we end is left to
// run.
bool StartApart(const QString& name, const QStringList& arguments, Ended ended = {});

// Opens a file in the user's program for its kind. False when the opener did not start.
bool Open(const QString& path, Ended ended = {});

// From now on SIGTERM, SIGINT and SIGHUP do not end the process where it stands: the first of them
// is recorded, and `asked` runs from whichever event loop is running, nested ones included, as
// often as one comes. The programs we start get the usual handling back.
void CatchEndSignals(std::function<void()> asked);
// The signal that asked for the end; 0 while none has.
int EndSignal();

}  // namespace process

// A lock shared by name among the user's processes; a holder that dies lets go of it. The
// constructor waits for it, and goes on without it when the lock cannot be made or a signal has
// asked for the end.
class NamedMutex {
public:
    explicit NamedMutex(const QString& name);

private:
    Descriptor file_;
};

#pragma once

#include <QString>

namespace start_up {

// The trace sinks write nothing; they are the place for a breakpoint.
void DebugTrace(const QString& message, bool flag = false);
void DebugPrint(const QString& message);

}  // namespace start_up

// The major version, ".", then the minor version and the revision run together.
QString ProgramVersion();

#pragma once

#include <QString>

// The process-wide values. The shell sets them; the floors below only read them.

namespace start_up {

inline QString server_drive;
// These four carry no drive.
inline QString root_folder;
inline QString spool_folder;
inline QString template_folder;
inline QString dictionary_path;

inline bool debug_mode = false;
inline bool no_network = false;

// The trace sinks write nothing; they are the place for a breakpoint.
void DebugTrace(const QString& message, bool flag = false);
void DebugPrint(const QString& message);

}  // namespace start_up

// The major version, ".", then the minor version and the revision run together.
QString ProgramVersion();

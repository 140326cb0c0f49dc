#pragma once

#include <QString>

class QWidget;

// The process-wide values. The shell sets them; the floors below only read them.

namespace start_up {

inline QString gStartupDrive;  // "C:"
inline QString gServerDrive;
// These four carry no drive.
inline QString gRootDir;
inline QString gSpoolDir;
inline QString gTemplateDir;
inline QString gDictPath;

inline bool gDebugMode = false;
inline bool gNoNetwork = false;
inline bool gNoInstall = false;
inline bool gLightMemory = false;

inline bool gTemplateOverride = false;
inline QString gTemplateOverrideFile;

// The trace sinks write nothing; they are the place for a breakpoint.
void DebugTrace(const QString& message, bool flag = false);
void DebugPrint(const QString& message);

}  // namespace start_up

namespace shell_state {

inline QWidget* gMainHwnd = nullptr;
inline bool gResident = false;
inline bool gInPrinterSetup = false;

}  // namespace shell_state

// The major version, ".", then the minor version and the revision run together.
QString ProgramVersion();

#include "basics/globals.h"

void start_up::DebugTrace(const QString&, bool) {}

void start_up::DebugPrint(const QString&) {}

QString ProgramVersion() { return PELLMARK_VERSION; }

#include "basics/globals.h"

void mStartUp::DebugTrace(const QString&, bool) {}

void mStartUp::DebugPrint(const QString&) {}

QString ProgramVersion() { return PELLMARK_VERSION; }

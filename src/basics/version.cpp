#include "basics/version.h"

QString ProgramVersion() { return PELLMARK_VERSION; }

#include "basics/trace.h"

void trace::Step(const QString&) {}

void trace::Print(const QString&) {}

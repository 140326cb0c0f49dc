#pragma once

#include <QString>

// The program's trace: where it has got to, and what it has seen on the way. The sinks write
// nothing; they are the place for a breakpoint.
namespace trace {

void Step(const QString& message);
void Print(const QString& message);

}  // namespace trace

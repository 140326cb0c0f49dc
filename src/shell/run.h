#pragma once

#include <QString>

struct StartSettings;

namespace start_up {

// Runs one command line: the program's own, or one handed to a resident instance, which amends
// `start` with what it decides. Never throws.
void ProcessCommandLine(const QString& text, StartSettings& start);

}  // namespace start_up

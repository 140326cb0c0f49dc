#pragma once

#include <QString>

namespace start_up {

// Runs one command line: the program's own, or one handed to a resident instance. Never throws.
void ProcessCommandLine(const QString& text);

}  // namespace start_up

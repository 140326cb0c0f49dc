#pragma once

#include <QString>

namespace start_up {

// Writes a readable copy of a capture file, named like it up to the path's first "." and ending in
// ".___", and opens that in the user's program for text.
void DecodePrintFile(const QString& path);

}  // namespace start_up

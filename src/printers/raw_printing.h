#pragma once

#include <QString>

// Passes a regular file unchanged to the current printer, as a job of its own. Throws RunError,
// naming the file, when it cannot be read or the job is not accepted.
void PrintRawFile(const QString& path);

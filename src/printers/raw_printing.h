#pragma once

#include <sys/types.h>

#include <optional>

#include <QString>

// Passes a regular file unchanged to the current printer, as a job of its own. Throws RunError,
// naming the file, when it cannot be read or the job is not accepted.
// With the owner of a document of another user's, a file that that user could not read is missing.
void PrintRawFile(const QString& path, std::optional<uid_t> named_by = std::nullopt);

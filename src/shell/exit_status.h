#pragma once

#include <QString>

// What the caller of the program learns.
namespace exit_status {

// Writes one line to standard error. Unless the instance is resident, it will end with status 1.
void ReportFailure(const QString& text);
// Status 1, resident or not.
void Fail();

int Value();

}  // namespace exit_status

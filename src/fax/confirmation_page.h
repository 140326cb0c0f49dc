#pragma once

#include <QString>

// Prints the record of a sent fax, with a copy of its first page, on the user's saved printer.
// Throws RunError when the printer does not take it.
void PrintFaxConfirmation(const QString& fax_path, const QString& phone, const QString& time);

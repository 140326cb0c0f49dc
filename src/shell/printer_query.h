#pragma once

#include <memory>

#include <QString>

class PrintDevice;

namespace start_up {

// Writes the file from which the business system learns the printers, a line for each. With no
// printer installed there is no file.
void QueryPrintSystem(const QString& target);

// Port, printable width and height, saved-printer mark, name and bins, separated by tabs. Empty for
// a printer that cannot be asked. Makes the printer current.
QString GetPrintDetails(const std::shared_ptr<PrintDevice>& p);

}  // namespace start_up

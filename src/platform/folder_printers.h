#pragma once

#include "platform/print_device.h"

// The printers described in a JSON file, which write their jobs into folders. A file that cannot be
// read gives none, and says so on standard error.
InstalledPrinters FolderPrinters(const QString& host_path);

// Why that file cannot be read as a list of printers, naming it; empty when it can.
QString FolderPrintersFault(const QString& host_path);

#pragma once

#include "platform/print_device.h"

// The printers described in a JSON file, which write their jobs into folders. A file that cannot be
// read gives none, and says so on standard error.
InstalledPrinters FolderPrinters(const QString& host_path);

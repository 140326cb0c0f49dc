#pragma once

#include "platform/print_device.h"

// The queues of the CUPS scheduler; none, marked unreachable, when it cannot be reached.
InstalledPrinters CupsPrinters();

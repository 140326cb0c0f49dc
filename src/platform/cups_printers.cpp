#include "platform/cups_printers.h"

InstalledPrinters CupsPrinters() { return {}; }

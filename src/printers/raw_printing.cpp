#include "printers/raw_printing.h"

#include "platform/files.h"
#include "platform/printer.h"

void PrintRawFile(const QString& path) {
    try {
        CurrentPrinter().PrintRawFrom("KVX Attached Document", path);
    } catch (const RunError& error) {
        throw RunError(error.number(), path + ": " + error.description(), error.source());
    }
}

#include "printers/raw_printing.h"

#include <QFileInfo>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/printer.h"

void PrintRawFile(const QString& path) {
    // The spooler refuses a job of no bytes, and an empty file has nothing to send anyway.
    if (const QFileInfo file(paths::ToHost(path)); file.isFile() && file.size() == 0) return;
    try {
        CurrentPrinter().PrintRawFrom("KVX Attached Document", path);
    } catch (const RunError& error) {
        throw RunError(error.number(), path + ": " + error.description(), error.source());
    }
}

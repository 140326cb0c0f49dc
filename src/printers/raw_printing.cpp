#include "printers/raw_printing.h"

#include "platform/files.h"
#include "platform/printer.h"

void PrintRawFile(const QString& path) {
    try {
        // The spooler refuses a job of no bytes, and an empty file has nothing to send anyway.
        if (const QByteArray bytes = files::Read(path); !bytes.isEmpty()) {
            CurrentPrinter().PrintRaw("KVX Attached Document", bytes);
        }
    } catch (const RunError& error) {
        throw RunError(error.number(), path + ": " + error.description(), error.source());
    }
}

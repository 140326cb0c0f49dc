#include "printers/raw_printing.h"

#include <sys/stat.h>

#include "platform/files.h"
#include "platform/printer.h"

void PrintRawFile(const QString& path) {
    try {
        // The spooler refuses a job of no bytes, and an empty file has nothing to send anyway.
        struct stat status;
        if (fstat(files::OpenToRead(path).get(), &status) == 0 && status.st_size == 0) return;
        CurrentPrinter().PrintRawFrom("KVX Attached Document", path);
    } catch (const RunError& error) {
        throw RunError(error.number(), path + ": " + error.description(), error.source());
    }
}

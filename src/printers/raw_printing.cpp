#include "printers/raw_printing.h"

#include <sys/stat.h>

#include "platform/files.h"
#include "platform/printer.h"

void PrintRawFile(const QString& path, std::optional<uid_t> named_by) {
    try {
        const Descriptor file =
            named_by ? files::OpenNamed(path, named_by) : files::OpenToRead(path);
        if (!file) throw RunError(RunError::kFileNotFound);
        // The spooler refuses a job of no bytes, and an empty file has nothing to send anyway.
        struct stat status;
        if (fstat(file.get(), &status) == 0 && status.st_size == 0) return;
        CurrentPrinter().PrintRawFrom("KVX Attached Document", files::HeldPath(file));
    } catch (const RunError& error) {
        throw RunError(error.number(), path + ": " + error.description(), error.source());
    }
}

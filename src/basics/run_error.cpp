#include "basics/run_error.h"

#include <cerrno>
#include <cstring>

#include <QCoreApplication>

namespace {

const char* StandardDescription(RunError::Number number) {
    switch (number) {
        case RunError::kInvalidCall:
            return "Invalid procedure call or argument";
        case RunError::kOverflow:
            return "Overflow";
        case RunError::kSubscriptOutOfRange:
            return "Subscript out of range";
        case RunError::kTypeMismatch:
            return "Type mismatch";
        case RunError::kFileNotFound:
            return "File not found";
        case RunError::kDeviceError:
            return "Device I/O error";
        case RunError::kDiskFull:
            return "Disk full";
        case RunError::kPermissionDenied:
            return "Permission denied";
        case RunError::kFileAccess:
            return "Path/File access error";
        case RunError::kPathNotFound:
            return "Path not found";
        case RunError::kInvalidPropertyValue:
            return "Invalid property value";
        case RunError::kCannotCreateObject:
            return "Cannot create object";
        case RunError::kInvalidPicture:
            return "Invalid picture";
        case RunError::kPrinterError:
            return "Printer error";
    }
    return "Unknown error";
}

}  // namespace

RunError::RunError(Number number) : RunError(number, StandardDescription(number)) {}

RunError::RunError(int number, QString description, QString source)
    : number_(number),
      description_(std::move(description)),
      source_(source.isEmpty() ? QCoreApplication::applicationName() : std::move(source)),
      what_(description_.toUtf8()) {}

RunError RunError::FromErrno(int error) {
    switch (error) {
        case ENOENT:
            return RunError(kFileNotFound);
        case ENOTDIR:
            return RunError(kPathNotFound);
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return RunError(kDiskFull);
        case EACCES:
        case EPERM:
        case EROFS:
            return RunError(kPermissionDenied);
        case EISDIR:
            return RunError(kFileAccess);
        default:
            return RunError(kDeviceError, QString::fromLocal8Bit(std::strerror(error)));
    }
}

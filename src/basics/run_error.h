#pragma once

#include <exception>

#include <QByteArray>
#include <QString>

// What stops an operation. Messages quote the number, so each keeps its meaning.
class RunError : public std::exception {
public:
    enum Number {
        kInvalidCall = 5,
        kOverflow = 6,
        kSubscriptOutOfRange = 9,
        kTypeMismatch = 13,
        kFileNotFound = 53,
        kDeviceError = 57,
        kDiskFull = 61,
        kPermissionDenied = 70,
        kFileAccess = 75,
        kPathNotFound = 76,
        kInvalidPropertyValue = 380,
        kCannotCreateObject = 429,
        kInvalidPicture = 481,
        kPrinterError = 482,
    };

    // With the number's standard description.
    explicit RunError(Number number);
    // An empty source stands for the running program.
    RunError(int number, QString description, QString source = {});
    static RunError FromErrno(int error);

    int number() const { return number_; }
    const QString& description() const { return description_; }
    const QString& source() const { return source_; }
    const char* what() const noexcept override { return what_.constData(); }

private:
    int number_;
    QString description_;
    QString source_;
    QByteArray what_;
};

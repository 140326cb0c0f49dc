#pragma once

#include <QString>

#include "platform/files.h"

// A serial port, held open. Our programs take turns at a port by locking it.
class SerialPort {
public:
    // The host device of port n, from 1: $KARVANE_COMn, else /dev/ttyS(n-1).
    static QString DeviceName(int number);

    explicit SerialPort(int number);

    // False when the device is missing, forbidden or no terminal.
    bool IsOpen() const { return static_cast<bool>(file_); }
    const QString& Device() const { return device_; }
    // Holds until the port is closed. False while someone else has the lock.
    bool TryLock();

private:
    QString device_;
    Descriptor file_;
};

#include "platform/serial_port.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include <QFile>

QString SerialPort::DeviceName(int number) {
    if (number < 1) return {};
    const QString named = qEnvironmentVariable(qPrintable(QString("KARVANE_COM%1").arg(number)));
    return named.isEmpty() ? QString("/dev/ttyS%1").arg(number - 1) : named;
}

SerialPort::SerialPort(int number) : device_(DeviceName(number)) {
    Descriptor file(open(QFile::encodeName(device_), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file && isatty(file.get())) file_ = std::move(file);
}

bool SerialPort::TryLock() {
    return flock(file_.get(), LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

#pragma once

#include <QString>

namespace internet_state {

enum ConnectionFlag {
    kModem = 0x1,
    kLan = 0x2,
    kProxy = 0x4,
    kRasInstalled = 0x10,
    kOffline = 0x20,
    kConfigured = 0x40,
};

// Looks at the network interfaces only; nothing is sent.
bool GetConnectedState(int& flags, QString& name);

// The state as lines of text, separated by CR LF. True only for a connection that is not a LAN.
bool InternetConnectionReport(QString& report);
// The same for a given answer of GetConnectedState.
bool DescribeConnection(bool connected, int flags, const QString& name, QString& report);

}  // namespace internet_state

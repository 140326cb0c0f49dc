#include "winhelpers/internet_state.h"

#include <algorithm>

#include <QNetworkInterface>

#include "winhelpers/operating_system.h"

namespace internet_state {
namespace {

bool IsLive(const QNetworkInterface& link) {
    return link.flags().testFlag(QNetworkInterface::IsRunning) &&
           std::ranges::any_of(link.addressEntries(), [](const QNetworkAddressEntry& entry) {
               return entry.ip().isGlobal();
           });
}

bool IsDialUp(const QNetworkInterface& link) {
    return link.type() == QNetworkInterface::Ppp || link.type() == QNetworkInterface::Slip;
}

}  // namespace

bool GetConnectedState(int& flags, QString& name) {
    QList<QNetworkInterface> links = QNetworkInterface::allInterfaces();
    links.removeIf([](const auto& link) { return link.type() == QNetworkInterface::Loopback; });
    flags = links.isEmpty() ? 0 : kConfigured;
    name.clear();

    links.removeIf([](const auto& link) { return !IsLive(link); });
    if (links.isEmpty()) {
        flags |= kOffline;
        return false;
    }
    // Whoever has dialled did so to get out.
    const auto dialled = std::ranges::find_if(links, IsDialUp);
    const bool modem = dialled != links.end();
    name = (modem ? *dialled : links.first()).humanReadableName();
    flags |= modem ? kModem | kRasInstalled : kLan;
    if (!qEnvironmentVariableIsEmpty("http_proxy")) flags |= kProxy;
    return true;
}

bool InternetConnectionReport(QString& report) {
    if (OperatingSystem().Windows95()) {
        report = "Unknown";
        return false;
    }
    int flags = 0;
    QString name;
    const bool connected = GetConnectedState(flags, name);
    return DescribeConnection(connected, flags, name, report);
}

bool DescribeConnection(bool connected, int flags, const QString& name, QString& report) {
    static constexpr struct {
        int flag;
        const char* set;
        const char* clear = nullptr;
    } kLines[] = {
        {kModem, "Connection uses a modem."},
        {kLan, "Connection uses LAN."},
        {kProxy, "Connection is via Proxy."},
        {kOffline, "Connection is Off-line."},
        {kConfigured, "Connection is Configured.", "Connection is Not Configured."},
        {kRasInstalled, "System has RAS installed."},
    };
    if (flags & kLan) connected = false;
    report = connected ? "You are connected to the internet via: "
                       : "you are Not connected to the internet: ";
    report += name + "\r\n\r\n";
    for (const auto& [flag, set, clear] : kLines) {
        if (const char* line = flags & flag ? set : clear) report += QString(line) + "\r\n";
    }
    return connected;
}

}  // namespace internet_state

#include "printers/installed_printers.h"

#include <algorithm>

#include "platform/printer.h"

namespace {

bool SelectFirst(const auto& matches) {
    const PrintDevices& devices = Printers();
    const auto found = std::ranges::find_if(devices, matches, &PrintDevice::DeviceName);
    if (found == devices.end()) return false;
    CurrentPrinter().Select(*found);
    return true;
}

}  // namespace

QStringList PrinterNames() {
    QStringList names;
    for (const auto& device : Printers()) names << device->DeviceName();
    return names;
}

bool SelectPrinter(const QString& device_name, Qt::CaseSensitivity sensitivity) {
    return SelectFirst(
        [&](const QString& name) { return name.compare(device_name, sensitivity) == 0; });
}

bool SelectPrinterByPrefix(const QString& prefix) {
    return SelectFirst(
        [&](const QString& name) { return name.startsWith(prefix, Qt::CaseInsensitive); });
}

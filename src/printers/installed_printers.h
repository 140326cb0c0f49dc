#pragma once

#include <QString>
#include <QStringList>

// In the system's order.
QStringList PrinterNames();

// These make the first match current; false, with nothing changed, when there is none.
bool SelectPrinter(const QString& device_name, Qt::CaseSensitivity sensitivity);
bool SelectPrinterByPrefix(const QString& prefix);  // without regard to case

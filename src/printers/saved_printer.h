#pragma once

#include <QString>

#include "platform/print_device.h"

// The invoice printer: the one saved by the setup window, used by every document that names none.

namespace saved_printer {

// Makes it current with its saved settings; changes nothing when it is not installed.
void LoadPrinterSettings();

QString DeviceName(const QString& fallback = {});

// These act on the current printer. A value that is garbled or refused is passed over.
void ApplyPaperSize();   // A4 when none is saved
void ApplyJobOptions();  // copies, duplex, orientation and quality

void Save(const QString& device_name, const PrintSettings& values);

// The installed printer that stands in for a name; empty when there is none.
QString Alias(const QString& name);
void SaveAlias(const QString& name, const QString& device_name);

}  // namespace saved_printer

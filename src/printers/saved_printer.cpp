#include "printers/saved_printer.h"

#include <algorithm>

#include "basics/numbers.h"
#include "kvtools/kvtools.h"
#include "platform/printer.h"
#include "platform/settings.h"
#include "printers/installed_printers.h"

using settings::kPrinting;

namespace {

void Apply(const QString& key, int fallback, bool (Printer::*set)(int)) {
    const auto value = ParseInteger(settings::Get(kPrinting, key, QString::number(fallback)));
    if (value && *value != 0) (CurrentPrinter().*set)(*value);
}

// Windows 95/98 only: a sheet given in inches takes the place of the paper size.
bool ApplyCustomSheet() {
    if (OSClass() == kOSClassNT) return false;
    const QString width = settings::Get(kPrinting, "width");
    const QString height = settings::Get(kPrinting, "height");
    if (width.isEmpty() || height.isEmpty()) return false;

    // The sides are those of the upright sheet, however the last document was turned.
    Printer& printer = CurrentPrinter();
    const int orientation = printer.Settings().orientation;
    printer.SetOrientation(kPortrait);
    printer.SetWidth(ClampToLong(LeadingNumber(width) * kTwipsPerInch));
    printer.SetHeight(ClampToLong(LeadingNumber(height) * kTwipsPerInch));
    printer.SetOrientation(orientation);
    return true;
}

// Aliases share their section with these settings, which a document must not reach by naming one.
bool IsSettingKey(const QString& name) {
    static const QStringList keys = {
        "DeviceName", "PaperSize", "PaperBin", "Copies",  "Duplex",    "Orientation",
        "Quality",    "width",     "height",   "FaxPort", "FaxNumber", "FaxPrintConfirmation",
        "NoFax",      "PaperForm"};
    return keys.contains(name, Qt::CaseInsensitive);
}

}  // namespace

void saved_printer::LoadPrinterSettings() {
    const QString name = saved_printer::DeviceName(CurrentPrinter().DeviceName());
    if (!SelectPrinter(name, Qt::CaseInsensitive)) return;

    if (!ApplyCustomSheet()) saved_printer::ApplyPaperSize();
    Apply("PaperBin", CurrentPrinter().Settings().bin, &Printer::SetPaperBin);
    saved_printer::ApplyJobOptions();
}

namespace saved_printer {

QString DeviceName(const QString& fallback) {
    return settings::Get(kPrinting, "DeviceName", fallback);
}

void ApplyPaperSize() {
    Apply("PaperSize", kPaperA4, &Printer::SetPaperSize);
    if (CurrentPrinter().Settings().form.code != kPaperUserDefined) return;
    if (const auto form = paper_forms::Find(settings::Get(kPrinting, "PaperForm"))) {
        CurrentPrinter().SetForm(*form);
    }
}

void ApplyJobOptions() {
    const PrintSettings current = CurrentPrinter().Settings();
    Apply("Copies", 1, &Printer::SetCopies);
    Apply("Duplex", current.duplex, &Printer::SetDuplex);
    Apply("Orientation", current.orientation, &Printer::SetOrientation);
    Apply("Quality", current.quality, &Printer::SetPrintQuality);
}

void Save(const QString& device_name, const PrintSettings& values) {
    const std::pair<const char*, int> numbers[] = {
        {"PaperSize", values.form.code},        {"PaperBin", values.bin},
        {"Copies", std::max(values.copies, 1)}, {"Duplex", values.duplex},
        {"Orientation", values.orientation},    {"Quality", values.quality},
    };
    settings::Save(kPrinting, "DeviceName", device_name);
    for (const auto& [key, number] : numbers) {
        settings::Save(kPrinting, key, QString::number(number));
    }
    // All added forms share one size code.
    if (values.form.code == kPaperUserDefined) {
        settings::Save(kPrinting, "PaperForm", values.form.name);
    }
}

QString Alias(const QString& name) {
    return IsSettingKey(name) ? QString() : settings::Get(kPrinting, name);
}

void SaveAlias(const QString& name, const QString& device_name) {
    if (!IsSettingKey(name)) settings::Save(kPrinting, name, device_name);
}

}  // namespace saved_printer

#include "printers/printer_choice.h"

#include <QScopedValueRollback>

#include "platform/application.h"
#include "platform/printer.h"
#include "printers/installed_printers.h"
#include "printers/no_printer_dialog.h"
#include "printers/saved_printer.h"

namespace {

constexpr std::int16_t kLeaveAlone = -1;

QString WithoutTrailingBlanks(QStringView name) {
    while (name.endsWith(u' ')) name.chop(1);
    return name.toString();
}

void ApplySettings(int tray) {
    Printer& printer = CurrentPrinter();
    const QString saved = saved_printer::DeviceName();
    if (!saved.isEmpty() && saved == printer.DeviceName()) {
        saved_printer::ApplyPaperSize();
        saved_printer::ApplyJobOptions();
    } else {
        printer.SetPaperSize(kPaperA4);
    }
    if (tray > 0) printer.SetPaperBin(tray);
}

}  // namespace

void PrinterChoice::SetUserPrinter(const QString& name, std::int16_t paper_size,
                                   std::int16_t& paper_tray, std::int16_t /*to_file*/) {
    if (choosing_) return;
    const QScopedValueRollback guard(choosing_, true);

    if (paper_tray == 0) paper_tray = 1;
    printer_name = WithoutTrailingBlanks(name);
    printer_paper_size = paper_size;
    printer_paper_tray = paper_tray;
    if (on_tool_tip) on_tool_tip("Printing to: \"" + printer_name + '"');

    FindPrinter();
    ApplySettings(printer_paper_tray);
    if (on_printer_set) on_printer_set();
}

void PrinterChoice::SetInvoicePrinter(const QString& name) {
    if (name == saved_printer::DeviceName(CurrentPrinter().DeviceName())) {
        saved_printer::LoadPrinterSettings();
        // Or the next canvas step would replace the saved bin with tray 1.
        printer_paper_tray = kLeaveAlone;
    } else {
        std::int16_t tray = kLeaveAlone;
        SetUserPrinter(name, kLeaveAlone, tray, kLeaveAlone);
    }
}

void PrinterChoice::ApplyKeptPrinter() {
    if (printer_name.isEmpty()) {
        saved_printer::LoadPrinterSettings();
    } else {
        SetUserPrinter(printer_name, printer_paper_size, printer_paper_tray, 0);
    }
}

void PrinterChoice::FindPrinter() {
    if (SelectPrinterByPrefix(printer_name) || printer_name.isEmpty()) return;

    // An alias whose printer has gone is asked for again under the document's own name.
    QString alias = saved_printer::Alias(printer_name);
    if (alias.isEmpty() || !SelectPrinterByPrefix(alias)) {
        alias = AskForPrinter();
        if (alias.isEmpty()) return;
        saved_printer::SaveAlias(printer_name, alias);
        SelectPrinterByPrefix(alias);
    }
    printer_name = alias;
}

QString PrinterChoice::AskForPrinter() {
    if (printer_name.compare("PRINT PREVIEW", Qt::CaseInsensitive) == 0) return {};
    if (declined_.contains(printer_name, Qt::CaseInsensitive)) return {};

    const QString answer = HasDisplay() ? NoPrinterDialog().GetPrinter(printer_name) : QString();
    if (answer.isEmpty()) declined_ << printer_name;
    return answer;
}

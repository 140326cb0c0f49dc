#include "printers/printer_choice.h"

#include <QScopedValueRollback>

#include "platform/application.h"
#include "platform/printer.h"
#include "printers/installed_printers.h"
#include "printers/no_printer_dialog.h"
#include "printers/saved_settings.h"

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

void PrinterChoice::SetUserPrinter(const QString& prnName, std::int16_t prnPaperSize,
                                   std::int16_t& prnPaperTray, std::int16_t /*prnToFile*/) {
    if (choosing_) return;
    const QScopedValueRollback guard(choosing_, true);

    if (prnPaperTray == 0) prnPaperTray = 1;
    m_printerName = WithoutTrailingBlanks(prnName);
    m_printerPaperSize = prnPaperSize;
    m_printerPaperTray = prnPaperTray;
    if (on_tool_tip) on_tool_tip("Printing to: \"" + m_printerName + '"');

    FindPrinter();
    ApplySettings(m_printerPaperTray);
    if (on_printer_set) on_printer_set();
}

void PrinterChoice::SetInvoicePrinter(const QString& prnName) {
    if (prnName == saved_printer::DeviceName(CurrentPrinter().DeviceName())) {
        saved_printer::LoadPrinterSettings();
        // Or the next canvas step would replace the saved bin with tray 1.
        m_printerPaperTray = kLeaveAlone;
    } else {
        std::int16_t tray = kLeaveAlone;
        SetUserPrinter(prnName, kLeaveAlone, tray, kLeaveAlone);
    }
}

void PrinterChoice::ApplyKeptPrinter() {
    if (m_printerName.isEmpty()) {
        saved_printer::LoadPrinterSettings();
    } else {
        SetUserPrinter(m_printerName, m_printerPaperSize, m_printerPaperTray, 0);
    }
}

void PrinterChoice::FindPrinter() {
    if (SelectPrinterByPrefix(m_printerName) || m_printerName.isEmpty()) return;

    // An alias whose printer has gone is asked for again under the document's own name.
    QString alias = saved_printer::Alias(m_printerName);
    if (alias.isEmpty() || !SelectPrinterByPrefix(alias)) {
        alias = AskForPrinter();
        if (alias.isEmpty()) return;
        saved_printer::SaveAlias(m_printerName, alias);
        SelectPrinterByPrefix(alias);
    }
    m_printerName = alias;
}

QString PrinterChoice::AskForPrinter() {
    if (m_printerName.compare("PRINT PREVIEW", Qt::CaseInsensitive) == 0) return {};
    if (declined_.contains(m_printerName, Qt::CaseInsensitive)) return {};

    const QString answer = HasDisplay() ? NoPrinterDialog().GetPrinter(m_printerName) : QString();
    if (answer.isEmpty()) declined_ << m_printerName;
    return answer;
}

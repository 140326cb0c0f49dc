#include "winhelpers/print_dialog.h"

#include <algorithm>

#include "platform/messages.h"
#include "platform/printer.h"
#include "winhelpers/printer_chooser.h"

void PrintDialog::Set(Slot slot, int page) {
    page = std::max(page, 0);
    for (int i = kMin; i <= slot; ++i) pages_[i] = std::min(pages_[i], page);
    for (int i = slot; i <= kMax; ++i) pages_[i] = std::max(pages_[i], page);
}

bool PrintDialog::ShowPrinter() {
    if (!PrinterChooser::HavePrinters(!(flags & kPrintNoWarning))) return false;

    Printer& printer = CurrentPrinter();
    PrinterChooser chooser(nullptr, printer.Device());
    chooser.AddJobOptions({.flags = flags, .from = FromPage(), .to = ToPage()}, Min(), Max());
    chooser.SetLayout(printer.Settings().orientation, printer.Settings().duplex);
    if (!messages::RunDialog(chooser)) return false;

    const PrintJobOptions job = chooser.Job();
    flags = job.flags;
    SetFromPage(job.from);
    SetToPage(job.to);
    const auto [device, settings] = chooser.Selection();
    printer.Select(device);
    printer.SetCopies(settings.copies);
    printer.SetDuplex(settings.duplex);
    printer.SetOrientation(settings.orientation);
    return true;
}

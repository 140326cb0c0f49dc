#include "fax/confirmation_page.h"

#include "fax/fax_session.h"
#include "platform/files.h"
#include "platform/picture_loader.h"
#include "platform/printer.h"
#include "printers/saved_printer.h"

namespace {

QImage FirstPage(const QString& fax_path) {
    files::Remove(FaxSession::kExportFile);
    return FaxSession().ExportPage(fax_path) == 0 ? PictureLoader().Load(FaxSession::kExportFile)
                                                  : QImage();
}

// A fax ends at any moment, also in the middle of another document. The page is therefore drawn on
// a printer object of its own, and the current one is left as it was.
void SelectSavedPrinter(Printer& printer) {
    Printer& current = CurrentPrinter();
    const auto device = current.Device();
    const PrintSettings settings = current.Settings();
    current.Select(device, device ? device->Defaults() : settings);
    saved_printer::LoadPrinterSettings();
    printer.Select(current.Device(), current.Settings());
    current.Select(device, settings);
}

void PrintLine(Printer& printer, const QString& text) {
    printer.Print(text);
    printer.EndLine();
}

// At its own size where there is room. A whole sheet is shrunk, or its totals would be cut off.
void PrintCopy(Printer& printer, const QImage& page) {
    QSizeF size(page.width() * 1000.0 / page.dotsPerMeterX(),
                page.height() * 1000.0 / page.dotsPerMeterY());
    const QSizeF room(printer.ScaleWidth(), printer.ScaleHeight() - printer.CurrentY());
    if (size.boundedTo(room) != size) size.scale(room, Qt::KeepAspectRatio);
    printer.PaintPicture(page, {QPointF(0, printer.CurrentY()), size});
}

}  // namespace

void PrintFaxConfirmation(const QString& fax_path, const QString& phone, const QString& time) {
    const QImage first_page = FirstPage(fax_path);
    Printer printer;
    SelectSavedPrinter(printer);
    printer.SetJobName("Fax confirmation");
    printer.SetFont({.name = "Arial", .size = 14, .underline = true});
    printer.Print(u"Karvane Print Manager ");
    printer.SetFontBold(true);
    PrintLine(printer, "Fax Completion notification.");
    printer.SetFont({.name = "Arial", .size = 10});
    PrintLine(printer, "a successful Fax was sent to " + phone + " at " + time);
    if (!first_page.isNull()) {
        PrintLine(printer, "a copy of Page 1 follows:");
        PrintCopy(printer, first_page);
    }
    printer.EndDoc();
}

#include "preview/preview_parts.h"

#include "basics/numbers.h"
#include "platform/messages.h"
#include "platform/printer.h"
#include "preview/preview_view.h"
#include "preview/print_preview.h"

PreviewParts::PreviewParts(PrintPreview& owner) : control(owner) {
    capture_interface.SetPage(page);
    printer.on_tool_tip = [this](const QString& tip) { screen.SetPrintTip(tip); };
    printer.on_printer_set = [this] { canvas.PrinterChanged(); };
    screen.on_view_made = [this](PreviewView& view) { commands.Connect(view); };
    screen.design_page = [this] { return design.DesignPage(); };

    page.no_printers = Printers().empty();
    if (page.no_printers) {
        // Not a queue to add when the scheduler itself does not answer.
        const QString why = PrintSystemUnreachable() ? "the print system cannot be reached"
                                                     : "no printers are set up";
        messages::Show("Warning, " + why + ".\r\ntherefore, any type of printing will not work.",
                       messages::Icon::Critical);
    }
    canvas.SetScale();
}

QWidget* PreviewParts::Widget() { return screen.View(); }

void PreviewParts::SetUserPrinter(const QString& printer_name, int paper_size, int paper_tray,
                                  int to_file) {
    std::int16_t tray = ToInteger(paper_tray);
    printer.SetUserPrinter(printer_name, ToInteger(paper_size), tray, ToInteger(to_file));
    renderer.CheckPrinter();
}

void PreviewParts::LoadElement(const QString& type, const QByteArray& record) {
    store.LoadElement(type, record);
    if (type != u"TRAYEXTENDED") return;
    // It may have chosen another printer or paper.
    canvas.SetScale();
    renderer.CheckPrinter();
}

void PreviewParts::DocumentStarted() {
    if (!InDesignMode()) store.elements.Clear();
}

void PreviewParts::StorePage(int index) {
    if (page.no_printers || InDesignMode()) return page.canvas.Clear();
    output.StorePage(index);
}

void PreviewParts::PagesFinished(int count) {
    // An owner that draws with the control's members has no render under way to tell of.
    if (!renderer.Rendering()) return;
    screen.ShowMessage(QString("Rendering Page %1 Please Wait...").arg(count));
}

void PreviewParts::PrintCoda() {
    AttemptOrTell([this] { renderer.PrintCoda(); });
}

void PreviewParts::EndDoc() { emit control.EndDocEvent(); }

void PreviewParts::MergeStarted() {
    screen.KeepClientAreaVisible();
    screen.EnableButton(Tool::TextFile, false);
    screen.ShowMessage("Merging, Please Wait...");
}

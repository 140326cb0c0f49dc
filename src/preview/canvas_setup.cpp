#include "preview/canvas_setup.h"

#include <algorithm>

#include "capture/margin_guides.h"
#include "capture/page.h"
#include "platform/print_device.h"
#include "platform/printer.h"
#include "printers/form_type.h"
#include "printers/printer_choice.h"

void CanvasSetup::SetCanvas(int mode) {
    page_.output_mode = mode;
    printer_.ApplyKeptPrinter();
    if (mode == kScreenOutput) page_.target = &page_.canvas;
    if (mode == kPrinterOutput) page_.target = &CurrentPrinter();
    SetLandscape(CurrentPrinter().Settings().orientation == kLandscape);
}

void CanvasSetup::SetScale() {
    if (!page_.target->IsPrinter()) page_.target = &page_.canvas;
    FitCanvasToPrinterPage();
}

void CanvasSetup::SetLandscape(bool landscape) {
    landscape_ = landscape;
    CurrentPrinter().SetOrientation(landscape ? kLandscape : kPortrait);
    FitCanvasToPrinterPage();
}

void CanvasSetup::CheckPrinterWidth() {
    if (CurrentPrinter().Width() == 0 && !page_.target->IsPrinter()) {
        FormType(page_.Host().FormsFile()).SelectPrintForm({});
    }
}

void CanvasSetup::PrinterChanged() {
    SetCanvas(page_.output_mode);
    page_.print_y = 0;
    page_.page_height = CurrentPrinter().ScaleHeight();
}

double CanvasSetup::PreviewRatio() const {
    if (page_.no_printers) return 0;
    return page_.target->IsPrinter() ? 1 : zoom.Ratio();
}

void CanvasSetup::SetResolution(double screen_density, double pixels_per_inch) {
    screen_density_ = screen_density;
    pixels_per_inch_ = pixels_per_inch;
}

void CanvasSetup::DrawMarginFrame() { DrawMarginGuides(page_, page_.canvas); }

void CanvasSetup::FitCanvasToPrinterPage() {
    if (page_.no_printers) return;
    CheckPrinterWidth();
    const Printer& printer = CurrentPrinter();
    if (printer.PaperSize().isEmpty()) return;

    page_.left_gap = printer.Margins().left();
    page_.top_gap = printer.Margins().top();
    const double ratio = zoom.Ratio();
    const double density =
        std::max(screen_density_, PictureSurface::DensityFor(pixels_per_inch_, ratio));
    PictureSurface::Sheet sheet{printer.PaperSize(), ratio, density};
    const int dots_per_inch =
        printer.Device() ? printer.Device()->DotsPerInch(printer.Settings()) : 0;
    if (dots_per_inch > 0) sheet.dot = kMmPerInch / dots_per_inch;
    page_.canvas.SetSheet(sheet);
}

#pragma once

#include "preview/zoom.h"

class Page;
class PrinterChoice;

// Points a page at the screen or the printer, and keeps the screen's sheet in step with the
// printer's paper and the zoom.
class CanvasSetup {
public:
    CanvasSetup(Page& page, PrinterChoice& printer) : page_(page), printer_(printer) {}

    void SetCanvas(int mode);
    void SetScale();
    void SetLandscape(bool landscape);
    void CheckPrinterWidth();
    // The document has chosen a printer of its own.
    void PrinterChanged();

    bool IsLandscape() const { return landscape_; }
    double PreviewRatio() const;
    // The next pages get so many pixels to a logical pixel, and at least so many an inch of paper.
    void SetResolution(double screen_density, double pixels_per_inch);
    // Dotted lines around the printable area of the screen page.
    void DrawMarginFrame();

    Zoom zoom;

private:
    void FitCanvasToPrinterPage();

    Page& page_;
    PrinterChoice& printer_;
    bool landscape_ = false;
    double screen_density_ = 1;
    double pixels_per_inch_ = 0;
};

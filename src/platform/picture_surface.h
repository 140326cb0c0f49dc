#pragma once

#include <memory>

#include <QImage>
#include <QSizeF>

#include "platform/surface.h"

// A sheet of paper as a picture, with its origin at the sheet's top left corner.
class PictureSurface : public Surface {
public:
    struct Sheet {
        QSizeF paper{210, 297};         // millimetres
        double ratio = 1;               // millimetres on the screen to one of paper
        double density = 1;             // pixels of the image to a logical pixel
        double dot = kMmPerInch / 600;  // millimetres in a dot of the printer that it stands for

        bool operator==(const Sheet&) const = default;
    };

    // The density that backs a sheet at this ratio with so many pixels an inch of paper.
    static double DensityFor(double pixels_per_inch, double ratio);

    PictureSurface();
    ~PictureSurface() override;

    // As on paper, a sheet that has marks keeps its shape: the change then waits for Clear.
    void SetSheet(const Sheet& sheet);
    const Sheet& CurrentSheet() const { return sheet_; }
    QSize LogicalSize() const;

    // Makes the sheet white and moves to the origin. The rest of the state stays.
    void Clear();
    // What was drawn so far. It knows its device pixel ratio and its resolution on paper.
    QImage Image();

    bool IsPrinter() const override { return false; }
    double ScaleWidth() const override { return sheet_.paper.width(); }
    double ScaleHeight() const override { return sheet_.paper.height(); }

private:
    const DrawTarget& BeginMark() override;
    void Allocate();

    Sheet sheet_;
    Sheet next_sheet_;
    bool marked_ = false;
    QImage image_;  // made on first use: a silent job never needs one
    std::unique_ptr<QPainter> painter_;
    DrawTarget target_;
};

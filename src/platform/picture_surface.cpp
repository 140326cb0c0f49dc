#include "platform/picture_surface.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

namespace {

// A sheet that would need more is drawn coarser.
constexpr double kMostPixels = 24e6;

QSize WholePixels(QSizeF size) {
    static constexpr double kLongestSide = 32000;
    const auto whole = [](double side) { return qRound(std::clamp(side, 1.0, kLongestSide)); };
    return {whole(size.width()), whole(size.height())};
}

}  // namespace

double PictureSurface::DensityFor(double pixels_per_inch, double ratio) {
    return pixels_per_inch * kMmPerPixel / kMmPerInch / ratio;
}

PictureSurface::PictureSurface() = default;

PictureSurface::~PictureSurface() = default;

void PictureSurface::SetSheet(const Sheet& sheet) {
    const double pixels = sheet.paper.width() * sheet.paper.height() * sheet.ratio * sheet.density;
    if (sheet.paper.isEmpty() || sheet.ratio <= 0 || !(pixels > 0) || std::isinf(pixels)) return;
    next_sheet_ = sheet;
    if (marked_ || sheet_ == sheet) return;
    sheet_ = sheet;
    painter_.reset();
    image_ = {};
}

QSize PictureSurface::LogicalSize() const {
    return WholePixels(sheet_.paper * sheet_.ratio / kMmPerPixel);
}

void PictureSurface::Clear() {
    MoveTo(0, 0);
    if (!marked_) return;
    marked_ = false;
    painter_.reset();
    SetSheet(next_sheet_);
    image_.fill(Qt::white);
}

void PictureSurface::Allocate() {
    const double area = sheet_.paper.width() * sheet_.paper.height();
    const double logical_per_mm = sheet_.ratio / kMmPerPixel;
    const double per_mm = std::min(logical_per_mm * sheet_.density, std::sqrt(kMostPixels / area));

    image_ = QImage(WholePixels(sheet_.paper * per_mm), QImage::Format_RGB32);
    image_.fill(Qt::white);
    image_.setDotsPerMeterX(std::ceil(per_mm * 1000));
    image_.setDotsPerMeterY(image_.dotsPerMeterX());
    image_.setDevicePixelRatio(per_mm / logical_per_mm);
}

QImage PictureSurface::Image() {
    if (image_.isNull()) Allocate();
    // With the painter gone, the image is shared until the next mark.
    painter_.reset();
    return image_;
}

const DrawTarget& PictureSurface::BeginMark() {
    if (image_.isNull()) Allocate();
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::SmoothPixmapTransform);
        // Qt applies a pixel ratio above 1 of its own accord.
        const double logical = kMmPerPixel / sheet_.ratio;
        const double scale = std::min(1.0, image_.devicePixelRatio()) / logical;
        target_ = {.painter = painter_->isActive() ? painter_.get() : nullptr,
                   .to_device = QTransform::fromScale(scale, scale),
                   .sheet = {{}, sheet_.paper},
                   .dot = sheet_.dot,
                   .pixel = logical / image_.devicePixelRatio()};
    }
    marked_ = true;
    return target_;
}

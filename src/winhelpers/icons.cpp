#include "winhelpers/icons.h"

#include <algorithm>

#include <QIconEngine>

namespace icons {
namespace {

void GreyOut(QImage& image) {
    constexpr int kOpacityPercent = 40;
    image.convertTo(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::for_each(row, row + image.width(), [](QRgb& pixel) {
            const int grey = qGray(pixel);
            pixel = qRgba(grey, grey, grey, qAlpha(pixel) * kOpacityPercent / 100);
        });
    }
}

class PaintedIcon : public QIconEngine {
public:
    explicit PaintedIcon(Painting painting) : painting_(std::move(painting)) {}

    QIconEngine* clone() const override { return new PaintedIcon(painting_); }

    // What a window manager or a notification area is given to choose from.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        if (size.isEmpty()) return {};
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            const double side = std::min(size.width(), size.height());
            painter.translate((size.width() - side) / 2, (size.height() - side) / 2);
            painter.scale(side / kGrid, side / kGrid);
            painter.setPen(Pen());
            painting_(painter);
        }
        if (mode == QIcon::Disabled) GreyOut(image);
        return QPixmap::fromImage(std::move(image));
    }

    void paint(QPainter* painter, const QRect& place, QIcon::Mode mode,
               QIcon::State state) override {
        const double density = painter->device()->devicePixelRatioF();
        painter->drawPixmap(place, pixmap(place.size() * density, mode, state));
    }

private:
    Painting painting_;
};

}  // namespace

QPen Pen(const QColor& colour, double width) {
    return {colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin};
}

QIcon Make(Painting painting) { return QIcon(new PaintedIcon(std::move(painting))); }

void PaintSheet(QPainter& painter, const QRectF& place, int text_lines) {
    const double fold = place.width() * 0.3;
    const QPointF fold_top(place.right() - fold, place.top());
    const QPointF fold_side(place.right(), place.top() + fold);
    painter.save();
    painter.setPen(Pen(kInk, 1.25));
    painter.setBrush(kPaper);
    painter.drawPolygon(
        QPolygonF{place.topLeft(), fold_top, fold_side, place.bottomRight(), place.bottomLeft()});
    painter.drawPolyline(QPolygonF{fold_top, {fold_top.x(), fold_side.y()}, fold_side});

    painter.setPen(Pen(kBlue, 1.25));
    const double inset = place.width() * 0.22;
    const double pitch = (place.height() - fold) / (text_lines + 1);
    for (int line = 1; line <= text_lines; ++line) {
        const double y = fold_side.y() + line * pitch;
        painter.drawLine(QLineF(place.left() + inset, y, place.right() - inset, y));
    }
    painter.restore();
}

void PaintPrinter(QPainter& painter) {
    painter.save();
    painter.setPen(Pen(kInk, 1));
    painter.setBrush(kPaper);
    painter.drawRect(QRectF(6.5, 2.5, 11, 7));
    painter.setBrush(kBlue);
    painter.drawRoundedRect(QRectF(2.5, 8.5, 19, 9), 2, 2);
    painter.setBrush(kPaper);
    painter.drawRect(QRectF(6.5, 13.5, 11, 8));
    painter.drawLine(QLineF(9, 16.5, 15, 16.5));
    painter.drawLine(QLineF(9, 18.5, 13, 18.5));
    painter.setPen(Pen(kAmber, 2));
    painter.drawPoint(QPointF(19, 11));
    painter.restore();
}

QIcon Program() { return Make(PaintPrinter); }

QIcon AddressBook() {
    return Make([](QPainter& painter) {
        painter.setPen(Pen(kInk, 1));
        painter.setBrush(kBlue);
        painter.drawRoundedRect(QRectF(4.5, 2.5, 16, 19), 2, 2);
        painter.setPen(Pen());
        for (const double y : {7, 12, 17}) painter.drawLine(QLineF(2.5, y, 6, y));
        painter.setPen(Qt::NoPen);
        painter.setBrush(kPaper);
        painter.drawEllipse(QPointF(13, 9), 2.75, 2.75);
        painter.drawChord(QRectF(8, 13, 10, 9), 0, 180 * 16);
    });
}

}  // namespace icons

#include "designer/design_icons.h"

#include "winhelpers/icons.h"

using namespace icons;

namespace design_icons {
namespace {

void Stroke(QPainter& painter, const QList<QPointF>& points) { painter.drawPolyline(points); }

void Shape(QPainter& painter, const QColor& fill, const QList<QPointF>& corners) {
    painter.setBrush(fill);
    painter.drawPolygon(corners);
}

void Block(QPainter& painter, const QColor& fill, const QRectF& place) {
    painter.setBrush(fill);
    painter.drawRect(place);
}

void UpAndDown(QPainter& painter) {
    painter.setPen(Pen(kBlue));
    Stroke(painter, {{12, 6}, {12, 18}});
    Stroke(painter, {{9, 9}, {12, 6}, {15, 9}});
    Stroke(painter, {{9, 15}, {12, 18}, {15, 15}});
}

void StrikeOut(QPainter& painter) {
    painter.setPen(Pen(kRed, 2.2));
    Stroke(painter, {{3, 21}, {21, 3}});
}

}  // namespace

void Open(QPainter& painter) {
    Shape(painter, kAmber.darker(115),
          {{2.5, 19.5}, {2.5, 4.5}, {9, 4.5}, {11, 7}, {19, 7}, {19, 19.5}});
    Shape(painter, kAmber, {{2.5, 19.5}, {6, 10.5}, {22, 10.5}, {19, 19.5}});
}

void Save(QPainter& painter) {
    Shape(painter, kBlue, {{3.5, 3.5}, {17.5, 3.5}, {20.5, 6.5}, {20.5, 20.5}, {3.5, 20.5}});
    Block(painter, kGrey, {7.5, 3.5, 8, 5});
    Block(painter, kPaper, {6.5, 12.5, 11, 8});
}

void New(QPainter& painter) {
    PaintSheet(painter);
    painter.setPen(Pen(kGreen, 2));
    Stroke(painter, {{12, 10}, {12, 17}});
    Stroke(painter, {{8.5, 13.5}, {15.5, 13.5}});
}

void Arrow(QPainter& painter) {
    Shape(painter, kPaper,
          {{6.5, 3}, {6.5, 18.5}, {10.3, 15}, {13, 21}, {15.6, 19.8}, {13, 14}, {18, 14}});
}

void Picture(QPainter& painter) {
    const QRectF frame(2.5, 4.5, 19, 15);
    painter.fillRect(frame, kLightBlue);
    painter.setPen(Qt::NoPen);
    Shape(painter, kGreen, {{2.5, 19.5}, {9, 10}, {13.5, 16}, {16, 13.5}, {21.5, 19.5}});
    painter.setBrush(kAmber);
    painter.drawEllipse(QPointF(16.5, 9), 2.2, 2.2);
    painter.setPen(Pen());
    Block(painter, Qt::transparent, frame);
}

void Text(QPainter& painter) {
    painter.setPen(Pen(kInk, 2.2));
    Stroke(painter, {{5.5, 20}, {12, 4}, {18.5, 20}});
    Stroke(painter, {{8, 14.5}, {16, 14.5}});
}

void Line(QPainter& painter) {
    painter.setPen(Pen(kInk, 2));
    Stroke(painter, {{4, 20}, {20, 4}});
}

void Box(QPainter& painter) { Block(painter, kLightBlue, {3.5, 5.5, 17, 13}); }

void Circle(QPainter& painter) {
    painter.setBrush(kLightBlue);
    painter.drawEllipse(QPointF(12, 12), 8.5, 8.5);
}

void Variable(QPainter& painter) {
    Stroke(painter, {{6.5, 4.5}, {3.5, 4.5}, {3.5, 19.5}, {6.5, 19.5}});
    Stroke(painter, {{17.5, 4.5}, {20.5, 4.5}, {20.5, 19.5}, {17.5, 19.5}});
    painter.setPen(Pen(kBlue, 2.2));
    Stroke(painter, {{8, 8}, {12, 16.5}, {16, 8}});
}

void StreamArea(QPainter& painter) {
    Block(painter, kPaper, {3.5, 3.5, 17, 17});
    Block(painter, kBlue, {3.5, 3.5, 17, 4});
    painter.setPen(Pen(kBlue, 1));
    for (const double y : {11.5, 14.5, 17.5}) Stroke(painter, {{6.5, y}, {17.5, y}});
}

void NoAdjustment(QPainter& painter) {
    PaintSheet(painter);
    UpAndDown(painter);
    StrikeOut(painter);
}

void NoPageNumber(QPainter& painter) {
    PaintSheet(painter);
    painter.setPen(Pen(kBlue, 1.2));
    for (const double x : {10.5, 13.5}) Stroke(painter, {{x, 8.5}, {x, 17.5}});
    for (const double y : {11.5, 14.5}) Stroke(painter, {{8, y}, {16, y}});
    StrikeOut(painter);
}

void Tray(QPainter& painter) {
    PaintSheet(painter, {6.5, 2.5, 11, 15});
    Shape(painter, kGrey,
          {{2.5, 12.5},
           {7.5, 12.5},
           {9, 15.5},
           {15, 15.5},
           {16.5, 12.5},
           {21.5, 12.5},
           {21.5, 20.5},
           {2.5, 20.5}});
}

void Barcode(QPainter& painter) {
    constexpr std::pair<int, int> kBars[] = {{2, 1},  {4, 2},  {8, 1}, {10, 3},
                                             {14, 1}, {17, 2}, {21, 1}};
    for (const auto& [left, width] : kBars) painter.fillRect(left, 5, width, 14, kInk);
}

void VerticalAdjust(QPainter& painter) {
    for (const double y : {2.5, 21.5}) Stroke(painter, {{4, y}, {20, y}});
    UpAndDown(painter);
}

}  // namespace design_icons

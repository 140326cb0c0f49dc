#include "preview/tool_icons.h"

#include <QPainter>
#include <QPainterPath>

#include "winhelpers/icons.h"

namespace tool_icons {
namespace {

using namespace icons;

void Fill(QPainter& painter, QColor inside) {
    painter.setPen(Pen(kInk, 1));
    painter.setBrush(inside);
}

void Stroke(QPainter& painter, QColor colour, double width) {
    painter.setPen(Pen(colour, width));
    painter.setBrush(Qt::NoBrush);
}

void Solid(QPainter& painter, QColor colour) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
}

void TextLines(QPainter& painter, QPointF first, double length, int count, double step) {
    Stroke(painter, kBlue, 1);
    for (int line = 0; line < count; ++line) {
        const QPointF start = first + QPointF(0, line * step);
        painter.drawLine(start, start + QPointF(length, 0));
    }
}

void Sheet(QPainter& painter) {
    Fill(painter, kPaper);
    painter.drawPolygon(
        QPolygonF({{3.5, 1.5}, {13.5, 1.5}, {18.5, 6.5}, {18.5, 21.5}, {3.5, 21.5}}));
    painter.drawPolyline(QPolygonF({{13.5, 1.5}, {13.5, 6.5}, {18.5, 6.5}}));
}

void Gear(QPainter& painter, QPointF centre) {
    painter.translate(centre);
    Solid(painter, kPaper);
    painter.drawEllipse(QPointF(), 6.8, 6.8);
    Solid(painter, kBlue);
    painter.drawEllipse(QPointF(), 4.2, 4.2);
    for (int bar = 0; bar < 4; ++bar) {
        painter.drawRect(QRectF(-1.2, -5.8, 2.4, 11.6));
        painter.rotate(45);
    }
    Solid(painter, kPaper);
    painter.drawEllipse(QPointF(), 1.9, 1.9);
}

}  // namespace

void Print(QPainter& painter) {
    Fill(painter, kPaper);
    painter.drawRect(QRectF(6.5, 2.5, 11, 7));
    Fill(painter, kGrey);
    painter.drawRoundedRect(QRectF(1.5, 8.5, 21, 9), 2, 2);
    Fill(painter, kPaper);
    painter.drawRect(QRectF(6.5, 13.5, 11, 8));
    TextLines(painter, {9, 16.5}, 6, 2, 2);
    Solid(painter, kGreen);
    painter.drawEllipse(QPointF(19.5, 11.5), 1.2, 1.2);
}

void PrinterSetup(QPainter& painter) {
    Fill(painter, kPaper);
    painter.drawRect(QRectF(4.5, 1.5, 10, 6));
    Fill(painter, kGrey);
    painter.drawRoundedRect(QRectF(0.5, 6.5, 18, 8), 2, 2);
    Fill(painter, kPaper);
    painter.drawRect(QRectF(4.5, 11.5, 10, 7));
    Gear(painter, {17.2, 17.2});
}

void Previous(QPainter& painter) {
    painter.translate(24, 0);
    painter.scale(-1, 1);
    Next(painter);
}

void Next(QPainter& painter) {
    Stroke(painter, kBlue, 3);
    painter.drawLine(QPointF(4.5, 11.5), QPointF(19, 11.5));
    painter.drawPolyline(QPolygonF({{12.5, 4.5}, {19.5, 11.5}, {12.5, 18.5}}));
}

void TextFile(QPainter& painter) {
    Sheet(painter);
    TextLines(painter, {6.5, 6.5}, 4, 4, 3);
    Fill(painter, kBlue);
    painter.drawPolygon(
        QPolygonF({{11.5, 11.5}, {20.5, 11.5}, {22.5, 13.5}, {22.5, 22.5}, {11.5, 22.5}}));
    Solid(painter, kPaper);
    painter.drawRect(QRectF(14, 12, 5, 3));
    painter.drawRect(QRectF(14, 18, 6, 4));
}

void Refresh(QPainter& painter) {
    Stroke(painter, kGreen, 2.6);
    painter.drawArc(QRectF(4, 4, 16, 16), 45 * 16, 295 * 16);
    Solid(painter, kGreen);
    painter.drawPolygon(QPolygonF({{21.5, 2.5}, {21.5, 10.5}, {13.5, 10.5}}));
}

void Design(QPainter& painter) {
    Fill(painter, kLightBlue);
    QPainterPath square;
    square.addPolygon(QPolygonF({{2.5, 3.5}, {20.5, 21.5}, {2.5, 21.5}, {2.5, 3.5}}));
    square.addPolygon(QPolygonF({{5.5, 12}, {12, 18.5}, {5.5, 18.5}, {5.5, 12}}));
    painter.drawPath(square);

    painter.translate(10.5, 14);
    painter.rotate(-45);
    Fill(painter, kAmber);
    painter.drawRect(QRectF(4, -2, 11.5, 4));
    Fill(painter, kPaper);
    painter.drawPolygon(QPolygonF({{0, 0}, {4, -2}, {4, 2}}));
}

void Fax(QPainter& painter) {
    Fill(painter, kPaper);
    painter.drawRect(QRectF(10.5, 2.5, 10, 8));
    TextLines(painter, {13, 5.5}, 5, 2, 2);
    Fill(painter, kGrey);
    painter.drawRoundedRect(QRectF(4.5, 10.5, 18, 11), 1.5, 1.5);
    Fill(painter, kBlue);
    painter.drawRoundedRect(QRectF(1.5, 6.5, 6, 16), 2.5, 2.5);
    Solid(painter, kInk);
    for (int key = 0; key < 6; ++key) {
        painter.drawRect(QRect(11 + key % 3 * 3, 13 + key / 3 * 4, 2, 2));
    }
}

void Email(QPainter& painter) {
    Fill(painter, QColor(0xfd, 0xe6, 0xa8));
    painter.drawRoundedRect(QRectF(1.5, 4.5, 21, 15), 1, 1);
    painter.drawLine(QPointF(2, 19), QPointF(9.5, 11.5));
    painter.drawLine(QPointF(22, 19), QPointF(14.5, 11.5));
    Fill(painter, kAmber);
    painter.drawPolygon(QPolygonF({{2, 4.5}, {22, 4.5}, {12, 13.5}}));
}

void Help(QPainter& painter) {
    Solid(painter, kBlue);
    painter.drawEllipse(QPointF(12, 12), 10, 10);
    QPainterPath hook({8.6, 9.4});
    hook.cubicTo(8.8, 5, 15.4, 5, 15.4, 9.2);
    hook.cubicTo(15.4, 11.8, 12, 11.4, 12, 14);
    Stroke(painter, kPaper, 2.2);
    painter.drawPath(hook);
    Solid(painter, kPaper);
    painter.drawEllipse(QPointF(12, 17.6), 1.4, 1.4);
}

}  // namespace tool_icons

#pragma once

class QPainter;

// The pictures of the design tool bar, for icons::Make.
namespace design_icons {

void Open(QPainter& painter);
void Save(QPainter& painter);
void New(QPainter& painter);
void Arrow(QPainter& painter);
void Picture(QPainter& painter);
void Text(QPainter& painter);
void Line(QPainter& painter);
void Box(QPainter& painter);
void Circle(QPainter& painter);
void Variable(QPainter& painter);
void StreamArea(QPainter& painter);
void NoAdjustment(QPainter& painter);
void NoPageNumber(QPainter& painter);
void Tray(QPainter& painter);
void Barcode(QPainter& painter);
void VerticalAdjust(QPainter& painter);

}  // namespace design_icons

#pragma once

#include <QRectF>

#include "elements/records.h"

// Drawing steps that several kinds share. They change the surface's state.

inline constexpr QStringView kRowEnd = u"\r\n";

// Outlines are one pixel wide on a picture, and so many dots on paper.
inline constexpr int kThinOutline = 2;
inline constexpr int kThickOutline = 4;

void UseOutlineWidth(Surface& pic, int printer_dots);
void UseStyle(Surface& pic, const ShapeStyle& style, int printer_dots);
void UseFont(Surface& pic, const ElementFont& font);

// Makes the element as large as the text in the surface's font.
void FitToText(CommonRecord& record, const Surface& pic, QStringView text);

struct RowOptions {
    bool skip_blank = false;  // a blank row then takes no room
    QString frame{};          // printed before and after each row
};
void PrintRows(Surface& pic, QPointF corner, QStringView text, const RowOptions& options = {});

// The yellow-green ground of what shows only on the design page. Leaves a black pen.
void DrawLabelGround(Surface& pic, const QRectF& place, bool xorMode);

#pragma once

#include <QRectF>

#include "elements/records.h"

// Drawing steps that several kinds share. They change the surface's state.

inline constexpr QStringView kRowEnd = u"\r\n";

// Outlines are one pixel wide on a picture, and so many dots on paper.
inline constexpr int kThinOutline = 2;
inline constexpr int kThickOutline = 4;

void UseOutlineWidth(Surface& surface, int printer_dots);
void UseStyle(Surface& surface, const ShapeStyle& style, int printer_dots);
void UseFont(Surface& surface, const ElementFont& font);

// Makes the element as large as the text in the surface's font.
void FitToText(CommonRecord& record, const Surface& surface, QStringView text);

struct RowOptions {
    bool skip_blank = false;  // a blank row then takes no room
    QString frame{};          // printed before and after each row
};
void PrintRows(Surface& surface, QPointF corner, QStringView text, const RowOptions& options = {});

// The yellow-green ground of what shows only on the design page. Leaves a black pen.
void DrawLabelGround(Surface& surface, const QRectF& place, bool xor_mode);

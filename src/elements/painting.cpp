#include "elements/painting.h"

#include <algorithm>

#include "capture/box_chars.h"

void UseOutlineWidth(Surface& pic, int printer_dots) { pic.SetDrawWidth(printer_dots); }

void UseStyle(Surface& pic, const ShapeStyle& style, int printer_dots) {
    UseOutlineWidth(pic, printer_dots);
    pic.SetForeColor(style.borderColor);
    pic.SetFillColor(style.fillColor);
    pic.SetFillStyle(style.fillStyle);
    pic.SetDrawStyle(style.drawStyle);
}

void UseFont(Surface& pic, const ElementFont& font) {
    pic.SetFont(font.ToFont());
    pic.SetForeColor(font.FontColor);
}

void FitToText(CommonRecord& record, const Surface& pic, QStringView text) {
    record.MouseWidth = static_cast<float>(pic.TextWidth(text));
    record.MouseHeight = static_cast<float>(pic.TextHeight(text));
}

void PrintRows(Surface& pic, QPointF corner, QStringView text, const RowOptions& options) {
    if (text.isEmpty()) return;
    pic.SetFontTransparent(true);
    double top = corner.y();
    for (const QStringView row : text.tokenize(kRowEnd)) {
        if (options.skip_blank && row.count(u' ') == row.size()) continue;
        pic.MoveTo(corner.x(), top);
        const QString printed = options.frame + row.toString() + options.frame;
        box_chars::PrintBoxText(pic, printed, u";");
        top += pic.TextHeight(row);
    }
}

void DrawLabelGround(Surface& pic, const QRectF& place, bool xorMode) {
    constexpr Colour kGround = RGB(225, 255, 0);
    if (xorMode) {
        pic.SetFillStyle(FillStyle::Transparent);
    } else {
        UseStyle(pic, {.fillColor = kGround, .borderColor = kGround}, 1);
    }
    pic.FilledBox(place.topLeft(), place.bottomRight());
    pic.SetForeColor(0);
    pic.Box(place.topLeft(), place.bottomRight());
}

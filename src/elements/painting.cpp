#include "elements/painting.h"

#include <algorithm>

#include "capture/box_chars.h"

void UseOutlineWidth(Surface& surface, int printer_dots) { surface.SetDrawWidth(printer_dots); }

void UseStyle(Surface& surface, const ShapeStyle& style, int printer_dots) {
    UseOutlineWidth(surface, printer_dots);
    surface.SetForeColour(style.border_colour);
    surface.SetFillColour(style.fill_colour);
    surface.SetFillStyle(style.fill_style);
    surface.SetDrawStyle(style.draw_style);
}

void UseFont(Surface& surface, const ElementFont& font) {
    surface.SetFont(font.ToFont());
    surface.SetForeColour(font.colour);
}

void FitToText(CommonRecord& record, const Surface& surface, QStringView text) {
    record.width = static_cast<float>(surface.TextWidth(text));
    record.height = static_cast<float>(surface.TextHeight(text));
}

void PrintRows(Surface& surface, QPointF corner, QStringView text, const RowOptions& options) {
    if (text.isEmpty()) return;
    surface.SetFontTransparent(true);
    double top = corner.y();
    for (const QStringView row : text.tokenize(kRowEnd)) {
        if (options.skip_blank && row.count(u' ') == row.size()) continue;
        surface.MoveTo(corner.x(), top);
        const QString printed = options.frame + row.toString() + options.frame;
        box_chars::PrintBoxText(surface, printed, u";");
        top += surface.TextHeight(row);
    }
}

void DrawLabelGround(Surface& surface, const QRectF& place, bool xor_mode) {
    constexpr Colour kGround = RGB(225, 255, 0);
    if (xor_mode) {
        surface.SetFillStyle(FillStyle::Transparent);
    } else {
        UseStyle(surface, {.fill_colour = kGround, .border_colour = kGround}, 1);
    }
    surface.FilledBox(place.topLeft(), place.bottomRight());
    surface.SetForeColour(0);
    surface.Box(place.topLeft(), place.bottomRight());
}

#include "capture/margin_guides.h"

#include "capture/page.h"

void DrawMarginGuides(const Page& page, Surface& sheet) {
    const Surface::Saved saved(sheet);
    sheet.SetDrawWidth(1);
    sheet.SetDrawStyle(DrawStyle::Dot);
    sheet.SetForeColour(RGB(100, 100, 100));
    const double width = sheet.ScaleWidth(), height = sheet.ScaleHeight();
    for (const double x : {page.left_gap, width - page.left_gap}) sheet.Line({x, 0}, {x, height});
    for (const double y : {page.top_gap, height - page.top_gap}) sheet.Line({0, y}, {width, y});
}

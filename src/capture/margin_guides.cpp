#include "capture/margin_guides.h"

#include "capture/page.h"

void DrawMarginGuides(const Page& page, Surface& sheet) {
    const Surface::Saved saved(sheet);
    sheet.SetDrawWidth(1);
    sheet.SetDrawStyle(DrawStyle::Dot);
    sheet.SetForeColor(RGB(100, 100, 100));
    const double width = sheet.ScaleWidth(), height = sheet.ScaleHeight();
    for (const double x : {page.LeftGap, width - page.LeftGap}) sheet.Line({x, 0}, {x, height});
    for (const double y : {page.TopGap, height - page.TopGap}) sheet.Line({0, y}, {width, y});
}

#include "elements/element_graphics.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "elements/design_element.h"
#include "platform/messages.h"
#include "platform/printer.h"

namespace element_graphics {
namespace {

struct GripPoint {
    int number;
    float x, y;
};

QPointF GapOn(const Surface& surface, const DesignElement& element) {
    return surface.IsPrinter() ? QPointF() : QPointF(element.LeftGap(), element.TopGap());
}

// Where grips overlap, the one listed first is the one that is hit.
void DrawGrips(DesignElement& element, Surface& surface, std::initializer_list<GripPoint> grips) {
    constexpr float kSide = 1;
    const Surface::Saved saved(surface);
    const Colour colour = element.Locked() ? RGB(128, 0, 0) : RGB(0, 0, 128);
    surface.SetForeColour(colour);
    surface.SetFillColour(colour);
    surface.SetDrawStyle(DrawStyle::Solid);
    surface.SetFillStyle(element.HotFocus() ? FillStyle::Transparent : FillStyle::Solid);

    const QPointF gap = GapOn(surface, element);
    element.ClearGrips();
    for (const GripPoint& grip : grips) {
        const float left = grip.x - kSide / 2;
        const float top = grip.y - kSide / 2;
        element.AddGrip(grip.number, left, top, left + kSide, top + kSide);
        surface.Box(QPointF(left, top) + gap, QPointF(left + kSide, top + kSide) + gap);
    }
}

}  // namespace

void DrawBoxGrips(DesignElement& element, Surface& surface) {
    float left = element.Left();
    float top = element.Top();
    float right = left + element.Width();
    float bottom = top + element.Height();
    NormaliseRect(left, top, right, bottom);
    const float centre = left + (right - left) / 2;
    const float middle = top + (bottom - top) / 2;
    DrawGrips(element, surface,
              {{kGripTop, centre, top},
               {kGripBottom, centre, bottom},
               {kGripLeft, left, middle},
               {kGripTopLeft, left, top},
               {kGripBottomLeft, left, bottom},
               {kGripRight, right, middle},
               {kGripBottomRight, right, bottom},
               {kGripTopRight, right, top}});
}

void DrawCircleGrips(DesignElement& element, Surface& surface) {
    const float x = element.Left();
    const float y = element.Top();
    const float radius = std::abs(element.Width());
    DrawGrips(element, surface,
              {{kGripLeft, x - radius, y},
               {kGripRight, x + radius, y},
               {kGripTop, x, y - radius},
               {kGripBottom, x, y + radius}});
}

void DrawGroupLabel(const DesignElement& element, Surface& surface, double ratio) {
    constexpr double kScreenPoints = 8;
    constexpr double kDistance = 1;
    if (!show_group_numbers) return;

    const Surface::Saved saved(surface);
    surface.SetFont({.size = ratio > 0 ? kScreenPoints / ratio : kScreenPoints});
    const QString number = QString::number(element.Group());
    const QString widest = '[' + number + ']';
    const QSizeF size(surface.TextWidth(widest), surface.TextHeight(widest));
    const QPointF corner = element.TopLeft() - QPointF(kDistance + size.width(), 0);
    const QRectF label(corner + GapOn(surface, element), size);

    surface.SetDrawWidth(1);
    surface.SetDrawStyle(DrawStyle::Solid);
    surface.SetFillStyle(FillStyle::Solid);
    surface.SetForeColour(0);
    surface.SetFillColour(RGB(0, 180, 0));
    surface.Box(label.topLeft(), label.bottomRight());

    surface.MoveTo(label.left(), label.top());
    surface.SetForeColour(RGB(0, 0, 255));
    surface.Print(QString(' ' + number));
}

void SwapSingles(float& a, float& b) { std::swap(a, b); }

void NormaliseRect(float& x1, float& y1, float& x2, float& y2) {
    if (x2 < x1) SwapSingles(x1, x2);
    if (y2 < y1) SwapSingles(y1, y2);
}

void ShowMessage(const QString& prompt) { messages::Show(prompt); }

QString GetField(QStringView text, QStringView delimiter, int n) {
    if (n < 1) return {};
    if (delimiter.isEmpty()) return n == 1 ? text.toString() : QString();
    for (const QStringView field : text.tokenize(delimiter)) {
        if (--n == 0) return field.toString();
    }
    return {};
}

QString GetNulField(QStringView text, int n) { return GetField(text, QStringView(u"\0", 1), n); }

void SetPrinterTransparent(int flag) {
    if (flag == kTransparentText || flag == kOpaqueText) {
        CurrentPrinter().SetFontTransparent(flag == kTransparentText);
    }
}

}  // namespace element_graphics

#include "platform/surface.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <QPainter>
#include <QPainterPath>

#include "platform/typeface.h"

namespace {

constexpr double kMmPerPoint = kMmPerInch / 72;
constexpr double kHatchSpacing = 2;
constexpr double kHatchWidth = 0.12;
// Circles and pictures cannot be cut to the sheet beforehand. Beyond this they are not drawn.
constexpr double kLargestExtent = 20000;

bool IsFinite(QPointF point) { return std::isfinite(point.x()) && std::isfinite(point.y()); }

bool IsWithinReach(const QRectF& area) {
    return std::ranges::all_of(std::array{area.left(), area.top(), area.right(), area.bottom()},
                               [](double edge) { return std::abs(edge) <= kLargestExtent; });
}

double Width(const Typeface& face, QStringView row) {
    double width = 0;
    for (const QChar character : row) width += face.Advance(character);
    return width;
}

template <typename Visit>
void ForEachRow(QStringView text, Visit visit) {
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        visit(text.sliced(start, i - start), true);
        if (text.sliced(i).startsWith(u"\r\n")) ++i;
        start = i + 1;
    }
    visit(text.sliced(start), false);
}

// Drops the characters that lie wholly beside the sheet.
void CutToSheet(TextRun& run, const Typeface& face, const QRectF& sheet) {
    while (!run.text.isEmpty() && run.top_left.x() < sheet.left() - 2 * run.em) {
        run.top_left.rx() += face.Advance(run.text.front()) * run.em;
        run.text = run.text.sliced(1);
    }
    qsizetype count = 0;
    for (double x = run.top_left.x(); count < run.text.size() && x < sheet.right(); ++count) {
        x += face.Advance(run.text[count]) * run.em;
    }
    run.text.truncate(count);
}

std::optional<QLineF> CutToArea(QLineF line, const QRectF& area) {
    // Each end in turn is pulled along the line onto the edges that it lies beyond.
    for (int end = 0; end < 2; ++end) {
        QPointF p = line.p1();
        const QPointF other = line.p2();
        if (const double x = std::clamp(p.x(), area.left(), area.right()); x != p.x()) {
            if ((other.x() - x) * (p.x() - x) > 0) return std::nullopt;
            p = {x, other.y() + (p.y() - other.y()) * ((x - other.x()) / (p.x() - other.x()))};
        }
        if (const double y = std::clamp(p.y(), area.top(), area.bottom()); y != p.y()) {
            if ((other.y() - y) * (p.y() - y) > 0) return std::nullopt;
            p = {other.x() + (p.x() - other.x()) * ((y - other.y()) / (p.y() - other.y())), y};
        }
        if (!IsFinite(p) || p.x() < area.left() || p.x() > area.right()) return std::nullopt;
        line = {other, p};
    }
    return line;
}

QPointF Clamp(QPointF point, const QRectF& area) {
    return {std::clamp(point.x(), area.left(), area.right()),
            std::clamp(point.y(), area.top(), area.bottom())};
}

// The sheet and enough around it that a figure cut there shows nothing of the cut.
QRectF Surroundings(const DrawTarget& target, const Surface::State& state) {
    const double border = state.draw_width * target.dot + 1;
    return target.sheet.adjusted(-border, -border, border, border);
}

QPen PenFor(const DrawTarget& target, const Surface::State& state) {
    // As thick as on paper, where that can be shown at all.
    const double width = std::max(state.draw_width * target.dot, target.pixel);
    QPen pen(ToQColor(state.fore_colour), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);

    QList<double> dashes;
    switch (state.draw_style) {
        case DrawStyle::Solid:
        case DrawStyle::InsideSolid:
            return pen;
        case DrawStyle::Transparent:
            return Qt::NoPen;
        case DrawStyle::Dash:
            dashes = {9, 3};
            break;
        case DrawStyle::Dot:
            dashes = {2, 2};
            break;
        case DrawStyle::DashDot:
            dashes = {7, 3, 2, 3};
            break;
        case DrawStyle::DashDotDot:
            dashes = {7, 2, 2, 2, 2, 2};
            break;
    }
    // Qt counts dashes in pen widths, which on a printer are too fine to see.
    for (double& dash : dashes) dash *= std::max(1.0, kMmPerPixel / width);
    pen.setDashPattern(dashes);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// Figures that are square to the page stay crisp; and only unsmoothed ones can be undone by XOR.
QPainter& Prepare(const DrawTarget& target, const Surface::State& state, bool smooth) {
    QPainter& painter = *target.painter;
    const bool exclusive_or = state.draw_mode == DrawMode::Xor;
    painter.setWorldTransform(target.to_device);
    painter.setRenderHint(QPainter::Antialiasing, smooth && !exclusive_or);
    if (!target.paper) {
        painter.setCompositionMode(exclusive_or ? QPainter::RasterOp_SourceXorDestination
                                                : QPainter::CompositionMode_SourceOver);
    }
    return painter;
}

// Real lines, where a pattern brush would come out at the device's resolution.
void Hatch(const DrawTarget& target, const Surface::State& state, const QPainterPath& shape) {
    using enum FillStyle;
    const FillStyle style = state.fill_style;
    const QRectF area = shape.boundingRect() & target.sheet;
    QList<QLineF> lines;
    const auto add = [&lines](QLineF first, QPointF direction, double length, double spacing) {
        for (double at = spacing; at < length; at += spacing) {
            lines.append(first.translated(direction * at));
        }
    };

    if (style == HorizontalLine || style == Cross) {
        add({area.topLeft(), area.topRight()}, {0, 1}, area.height(), kHatchSpacing);
    }
    if (style == VerticalLine || style == Cross) {
        add({area.topLeft(), area.bottomLeft()}, {1, 0}, area.width(), kHatchSpacing);
    }
    const QPointF lead(area.height(), 0);
    const double span = area.width() + area.height();
    if (style == UpwardDiagonal || style == DiagonalCross) {
        add({area.bottomLeft() - lead, area.topLeft()}, {1, 0}, span, kHatchSpacing);
    }
    if (style == DownwardDiagonal || style == DiagonalCross) {
        add({area.topLeft() - lead, area.bottomLeft()}, {1, 0}, span, kHatchSpacing);
    }

    QPainter& painter = *target.painter;
    painter.save();
    painter.setClipPath(shape);
    painter.setPen(QPen(ToQColor(state.fill_colour), std::max(kHatchWidth, target.pixel)));
    painter.drawLines(lines);
    painter.restore();
}

}  // namespace

QColor ToQColor(Colour colour) { return {colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF}; }

Colour FromQColor(const QColor& colour) { return RGB(colour.red(), colour.green(), colour.blue()); }

void Surface::SetFont(const Font& font) {
    const Font old = std::exchange(state_.font, font);
    const QString name = std::exchange(state_.font.name, old.name);
    const double size = std::exchange(state_.font.size, old.size);
    SetFontName(name);
    SetFontSize(size);
}

bool Surface::SetFontName(const QString& name) {
    if (name.isEmpty()) return false;
    state_.font.name = name;
    return true;
}

bool Surface::SetFontSize(double points) {
    if (!(points > 0 && points <= 2160)) return false;
    state_.font.size = points;
    return true;
}

bool Surface::SetDrawWidth(int width) {
    if (width < 1 || width > 32767) return false;
    state_.draw_width = width;
    return true;
}

bool Surface::SetDrawStyle(DrawStyle style) {
    if (style < DrawStyle::Solid || style > DrawStyle::InsideSolid) return false;
    state_.draw_style = style;
    return true;
}

bool Surface::SetFillStyle(FillStyle style) {
    if (style < FillStyle::Solid || style > FillStyle::DiagonalCross) return false;
    state_.fill_style = style;
    return true;
}

double Surface::TextWidth(QStringView text) const {
    const Typeface& face = TypefaceFor(CurrentFont());
    double widest = 0;
    ForEachRow(text, [&](QStringView row, bool) { widest = std::max(widest, Width(face, row)); });
    return widest * CurrentFont().size * kMmPerPoint;
}

double Surface::TextHeight(QStringView text) const {
    int rows = 0;
    ForEachRow(text, [&](QStringView, bool) { ++rows; });
    return rows * TypefaceFor(CurrentFont()).Height() * CurrentFont().size * kMmPerPoint;
}

void Surface::Print(QStringView text) {
    ForEachRow(text, [this](QStringView row, bool ended) {
        PrintRow(row);
        if (ended) EndLine();
    });
}

void Surface::EndLine() { MoveTo(0, CurrentY() + TextHeight({})); }

void Surface::PrintRow(QStringView row) {
    const Typeface& face = TypefaceFor(CurrentFont());
    TextRun run{row, state_.position, CurrentFont().size * kMmPerPoint,
                ToQColor(state_.fore_colour)};
    const QRectF cell(run.top_left, QSizeF(Width(face, row), face.Height()) * run.em);
    SetCurrentX(cell.right());

    constexpr double kSmallestEm = 0.01;
    const bool adorned =
        CurrentFont().underline || CurrentFont().strike_thru || !state_.font_transparent;
    const bool blank = adorned ? row.isEmpty() : row.trimmed().isEmpty();
    if (blank || !IsFinite(run.top_left)) return;
    // Text too small to see is still part of the document, so its sheet is printed all the same.
    const DrawTarget& target = BeginMark();
    if (run.em < kSmallestEm || !target.painter || !cell.intersects(target.sheet)) return;

    const auto fill_band = [&](double top, double height, const QColor& colour) {
        const QRectF band(cell.left(), cell.top() + top * run.em, cell.width(), height * run.em);
        Prepare(target, {}, true).fillRect(band & target.sheet, colour);
    };
    if (!state_.font_transparent) fill_band(0, face.Height(), Qt::white);
    if (CurrentFont().underline) fill_band(face.Ascent() + 0.1, 0.06, run.colour);
    if (CurrentFont().strike_thru) fill_band(face.Ascent() - 0.29, 0.06, run.colour);

    if (cell.left() < target.sheet.left() || cell.right() > target.sheet.right()) {
        CutToSheet(run, face, target.sheet);
    }
    if (!target.paper) target.painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    face.Draw(target, run);
}

void Surface::Line(QPointF from, QPointF to) {
    if (!IsFinite(from) || !IsFinite(to)) return;
    const DrawTarget& target = BeginMark();
    if (!target.painter) return;
    const std::optional<QLineF> line = CutToArea({from, to}, Surroundings(target, state_));
    if (!line) return;

    QPainter& painter = Prepare(target, state_, from.x() != to.x() && from.y() != to.y());
    painter.setPen(PenFor(target, state_));
    painter.drawLine(*line);
}

void Surface::Box(QPointF corner, QPointF opposite) {
    if (!IsFinite(corner) || !IsFinite(opposite)) return;
    const QRectF area = Surroundings(BeginMark(), state_);
    Shape(QRectF(Clamp(corner, area), Clamp(opposite, area)).normalized(), false);
}

void Surface::FilledBox(QPointF corner, QPointF opposite) {
    const Saved saved(*this);
    state_.fill_style = FillStyle::Solid;
    state_.fill_colour = state_.fore_colour;
    Box(corner, opposite);
}

void Surface::Circle(QPointF centre, double radius) {
    const QRectF bounds(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
    if (radius >= 0 && IsWithinReach(bounds)) Shape(bounds, true);
}

void Surface::Shape(const QRectF& bounds, bool round) {
    const DrawTarget& target = BeginMark();
    if (!target.painter) return;
    QPainter& painter = Prepare(target, state_, round);
    const QPen pen = PenFor(target, state_);

    const double room = std::min(bounds.width(), bounds.height());
    const double inset =
        state_.draw_style == DrawStyle::InsideSolid ? std::min(pen.widthF(), room) / 2 : 0;
    const QRectF outline = bounds.adjusted(inset, inset, -inset, -inset);
    QPainterPath shape;
    if (round) {
        shape.addEllipse(outline);
    } else {
        shape.addRect(outline);
    }

    const bool solid = state_.fill_style == FillStyle::Solid;
    if (!solid && state_.fill_style != FillStyle::Transparent) Hatch(target, state_, shape);
    painter.setPen(pen);
    painter.setBrush(solid ? QBrush(ToQColor(state_.fill_colour)) : QBrush());
    painter.drawPath(shape);
}

void Surface::PaintPicture(const QImage& picture, const QRectF& place) {
    if (picture.isNull() || !IsWithinReach(place)) return;
    const DrawTarget& target = BeginMark();
    if (!target.painter || !place.intersects(target.sheet)) return;
    Prepare(target, {}, false).drawImage(place.normalized(), picture);
}

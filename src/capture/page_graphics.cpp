#include "basics/numbers.h"
#include "capture/page.h"

namespace {

constexpr float kInchesPerMm = 0.039f;
constexpr float kCurrentPosition = -1;
constexpr double kMmPerPicturePixel = kTwipsPerPixel * 0.01 * 2.33082354769273;

}  // namespace

float Page::ScaleConvert(float x) const { return scale_mode == 1 ? x : ToSingle(x / kInchesPerMm); }

QString Page::FormatMeasure(float value) {
    const QString text = QString::number(value, 'f', 2);
    return text == "-0.00" ? text.mid(1) : text;
}

void Page::SetFillStyle(int style) {
    if (!target->SetFillStyle(static_cast<::FillStyle>(style))) {
        throw RunError(RunError::kInvalidPropertyValue);
    }
}

// Where a box or a line starts on the canvas.
QPointF Page::CornerAt(float l, float t) const {
    const double x = l == kCurrentPosition ? cursor_.x() : ScaleConvert(l);
    const double y = t == kCurrentPosition ? cursor_.y() : ScaleConvert(t);
    return OnCanvas({x, y + carried_.line_y_adjust});
}

void Page::Box(float l, float t, float w, float h, Colour shade, Colour border_shade) {
    if (no_printers) return;
    const QPointF corner = CornerAt(l, t);
    const QPointF size(ScaleConvert(w), ScaleConvert(h));
    BeginMark();

    const Surface::Saved saved(*target);
    target->SetFillStyle(::FillStyle::Solid);
    target->SetFillColour(shade);
    target->SetForeColour(border_shade);
    target->Box(corner, corner + size);
}

void Page::Draw(float l, float t, float w, float h, Colour colour, int thickness,
                const QString& style) {
    if (no_printers) return;
    // The thickness counts printer dots; a picture of the page shows them as thick as they print.
    const int width = thickness == 0 ? target->CurrentState().draw_width : thickness;
    if (width < 0) throw RunError(RunError::kInvalidPropertyValue);

    const LineShape shape = style.contains(u"BF")  ? LineShape::Filled
                            : style.contains(u'B') ? LineShape::Outline
                                                   : LineShape::Line;
    const QPointF from = CornerAt(l, t);
    QueueLine({from, from + QPointF(ScaleConvert(w), ScaleConvert(h)), colour, width, shape});
}

void Page::QueueLine(const QueuedLine& line) {
    BeginMark();
    target->BeginSheet();
    line_queue_.push_back(line);
}

void Page::PaintQueuedLines() {
    for (const auto& [from, to, colour, width, shape] : line_queue_) {
        target->SetForeColour(colour);
        target->SetDrawWidth(width);
        target->SetFillStyle(::FillStyle::Transparent);
        if (shape == LineShape::Filled) {
            target->FilledBox(from, to);
        } else if (shape == LineShape::Outline) {
            target->Box(from, to);
        } else {
            target->Line(from, to);
        }
    }
    line_queue_.clear();
}

void Page::DrawCircle(float cx, float cy, float radius, Colour colour) {
    if (no_printers) return;
    const QPointF centre = OnCanvas({ScaleConvert(cx), ScaleConvert(cy)});
    const float millimetres = ScaleConvert(radius);
    BeginMark();

    const Surface::Saved saved(*target);
    target->SetForeColour(colour);
    target->Circle(centre, millimetres);
}

void Page::Image(float x, float y, const QString& image_file) {
    if (no_printers) return;
    const QImage picture = pictures.Load(image_file, named_by);
    if (picture.isNull()) return;
    const QPointF corner = OnCanvas({ScaleConvert(x), ScaleConvert(y)});
    BeginMark();
    target->PaintPicture(picture, {corner, QSizeF(picture.size()) * kMmPerPicturePixel});
}

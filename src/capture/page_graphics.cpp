#include "basics/numbers.h"
#include "capture/page.h"

namespace {

constexpr float kInchesPerMm = 0.039f;
constexpr float kCurrentPosition = -1;
constexpr double kMmPerPicturePixel = kTwipsPerPixel * 0.01 * 2.33082354769273;

}  // namespace

float Page::ScaleConvert(float x) const { return ScaleMode == 1 ? x : ToSingle(x / kInchesPerMm); }

QString Page::FormatMeasure(float value) {
    const QString text = QString::number(value, 'f', 2);
    return text == "-0.00" ? text.mid(1) : text;
}

void Page::FillStyle(int style) {
    if (!Canvas->SetFillStyle(static_cast<::FillStyle>(style))) {
        throw RunError(RunError::kInvalidPropertyValue);
    }
}

// Where a box or a line starts on the canvas.
QPointF Page::CornerAt(float l, float t) const {
    const double x = l == kCurrentPosition ? cursor_.x() : ScaleConvert(l);
    const double y = t == kCurrentPosition ? cursor_.y() : ScaleConvert(t);
    return OnCanvas({x, y + carried_.LineYAdjust});
}

void Page::Box(float l, float t, float w, float h, Colour shade, Colour bordershade) {
    if (NoPrinters) return;
    const QPointF corner = CornerAt(l, t);
    const QPointF size(ScaleConvert(w), ScaleConvert(h));
    BeginMark();

    const Surface::Saved saved(*Canvas);
    Canvas->SetFillStyle(::FillStyle::Solid);
    Canvas->SetFillColor(shade);
    Canvas->SetForeColor(bordershade);
    Canvas->Box(corner, corner + size);
}

void Page::Draw(float l, float t, float w, float h, Colour Color, int thickness,
                const QString& bf) {
    if (NoPrinters) return;
    // The thickness counts printer dots; a picture of the page shows them as thick as they print.
    const int width = thickness == 0 ? Canvas->CurrentState().draw_width : thickness;
    if (width < 0) throw RunError(RunError::kInvalidPropertyValue);

    const LineShape shape = bf.contains(u"BF")  ? LineShape::Filled
                            : bf.contains(u'B') ? LineShape::Outline
                                                : LineShape::Line;
    const QPointF from = CornerAt(l, t);
    QueueLine({from, from + QPointF(ScaleConvert(w), ScaleConvert(h)), Color, width, shape});
}

void Page::QueueLine(const QueuedLine& line) {
    BeginMark();
    Canvas->BeginSheet();
    LineQueue_.push_back(line);
}

void Page::PaintQueuedLines() {
    for (const auto& [from, to, colour, width, shape] : LineQueue_) {
        Canvas->SetForeColor(colour);
        Canvas->SetDrawWidth(width);
        Canvas->SetFillStyle(::FillStyle::Transparent);
        if (shape == LineShape::Filled) {
            Canvas->FilledBox(from, to);
        } else if (shape == LineShape::Outline) {
            Canvas->Box(from, to);
        } else {
            Canvas->Line(from, to);
        }
    }
    LineQueue_.clear();
}

void Page::DrawCircle(float cx, float cy, float radius, Colour Color) {
    if (NoPrinters) return;
    const QPointF centre = OnCanvas({ScaleConvert(cx), ScaleConvert(cy)});
    const float millimetres = ScaleConvert(radius);
    BeginMark();

    const Surface::Saved saved(*Canvas);
    Canvas->SetForeColor(Color);
    Canvas->Circle(centre, millimetres);
}

void Page::Image(float x, float y, const QString& imageFile) {
    if (NoPrinters) return;
    const QImage picture = picLoadPicture.Load(imageFile, NamedBy);
    if (picture.isNull()) return;
    const QPointF corner = OnCanvas({ScaleConvert(x), ScaleConvert(y)});
    BeginMark();
    Canvas->PaintPicture(picture, {corner, QSizeF(picture.size()) * kMmPerPicturePixel});
}

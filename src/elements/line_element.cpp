#include "elements/line_element.h"

#include <utility>

#include "elements/painting.h"
#include "elements/property_groups.h"
#include "elements/record_bytes.h"

QByteArray LineElement::CopyOut() const {
    RecordWriter out(kGroupOffset, record_.Group);
    out.Header(record_).Long(record_.lineColor).Integer(static_cast<int>(record_.drawStyle));
    return out.Position(record_).RuleFields(record_, record_.rows);
}

void LineElement::CopyIn(QByteArrayView record) {
    LineRecord read = record_;
    RecordReader in(record, kGroupOffset, read);
    in.Header();
    read.lineColor = in.Long();
    read.drawStyle = static_cast<DrawStyle>(in.Integer());
    in.Position().RuleFields(read.rows);
    record_ = std::move(read);
}

void LineElement::Draw(const Drawing& drawing) {
    Surface& pic = drawing.pic;
    if (!drawing.xorMode) {
        UseOutlineWidth(pic, kThickOutline);
        pic.SetDrawStyle(record_.drawStyle);
        pic.SetForeColor(record_.lineColor);
    }
    const QRectF place = PlaceIn(drawing);
    pic.Line(place.topLeft(), place.bottomRight());
}

// The grips belong to the bounding rectangle, and the line's start stays on its corner of it.
bool LineElement::Drag(int grip, float x, float y) {
    if (grip == kHitBody) {
        Move(x, y);
        return true;
    }
    Edges edges = Body();
    const bool starts_right = MouseLeft() != edges.left;
    const bool starts_low = MouseTop() != edges.top;

    const GripSides sides = SidesOf(grip);
    if (sides.left) edges.left = x;
    if (sides.top) edges.top = y;
    if (sides.right) edges.right = x;
    if (sides.bottom) edges.bottom = y;

    if (starts_right) std::swap(edges.left, edges.right);
    if (starts_low) std::swap(edges.top, edges.bottom);
    record_.MouseLeft = edges.left;
    record_.MouseTop = edges.top;
    record_.MouseWidth = edges.right - edges.left;
    record_.MouseHeight = edges.bottom - edges.top;
    return true;
}

bool LineElement::Edit() {
    ElementProperties properties = OfferCommon(record_);
    properties.border_color = record_.lineColor;
    properties.draw_style = static_cast<int>(record_.drawStyle);
    OfferRows(record_.rows, properties);
    if (!ElementEditor::Run(EditorMode::Line, properties)) return false;
    TakeCommon(properties, record_);
    record_.lineColor = properties.border_color;
    record_.drawStyle = static_cast<DrawStyle>(properties.draw_style);
    record_.rows = RowsOf(properties);
    return true;
}

#include "elements/line_element.h"

#include <utility>

#include "elements/painting.h"
#include "elements/property_groups.h"
#include "elements/record_bytes.h"

QByteArray LineElement::CopyOut() const {
    RecordWriter out(kGroupOffset, record_.group);
    out.Header(record_).Long(record_.line_colour).Integer(static_cast<int>(record_.draw_style));
    return out.Position(record_).RuleFields(record_, record_.rows);
}

void LineElement::CopyIn(QByteArrayView record) {
    LineRecord read = record_;
    RecordReader in(record, kGroupOffset, read);
    in.Header();
    read.line_colour = in.Long();
    read.draw_style = static_cast<DrawStyle>(in.Integer());
    in.Position().RuleFields(read.rows);
    record_ = std::move(read);
}

void LineElement::Draw(const Drawing& drawing) {
    Surface& surface = drawing.surface;
    if (!drawing.xor_mode) {
        UseOutlineWidth(surface, kThickOutline);
        surface.SetDrawStyle(record_.draw_style);
        surface.SetForeColour(record_.line_colour);
    }
    const QRectF place = PlaceIn(drawing);
    surface.Line(place.topLeft(), place.bottomRight());
}

// The grips belong to the bounding rectangle, and the line's start stays on its corner of it.
bool LineElement::Drag(int grip, float x, float y) {
    if (grip == kHitBody) {
        Move(x, y);
        return true;
    }
    Edges edges = Body();
    const bool starts_right = Left() != edges.left;
    const bool starts_low = Top() != edges.top;

    const GripSides sides = SidesOf(grip);
    if (sides.left) edges.left = x;
    if (sides.top) edges.top = y;
    if (sides.right) edges.right = x;
    if (sides.bottom) edges.bottom = y;

    if (starts_right) std::swap(edges.left, edges.right);
    if (starts_low) std::swap(edges.top, edges.bottom);
    record_.left = edges.left;
    record_.top = edges.top;
    record_.width = edges.right - edges.left;
    record_.height = edges.bottom - edges.top;
    return true;
}

bool LineElement::Edit() {
    ElementProperties properties = OfferCommon(record_);
    properties.border_colour = record_.line_colour;
    properties.draw_style = static_cast<int>(record_.draw_style);
    OfferRows(record_.rows, properties);
    if (!ElementEditor::Run(EditorMode::Line, properties)) return false;
    TakeCommon(properties, record_);
    record_.line_colour = properties.border_colour;
    record_.draw_style = static_cast<DrawStyle>(properties.draw_style);
    record_.rows = RowsOf(properties);
    return true;
}

#include "elements/circle_element.h"

#include <cmath>

#include "elements/element_graphics.h"
#include "elements/painting.h"
#include "elements/property_groups.h"
#include "elements/record_bytes.h"

QByteArray CircleElement::CopyOut() const { return WriteShapeRecord(record_); }

void CircleElement::CopyIn(QByteArrayView record) { record_ = ReadShapeRecord(record); }

void CircleElement::Draw(const Drawing& drawing) {
    if (!drawing.xor_mode) UseStyle(drawing.surface, record_.style, kThickOutline);
    drawing.surface.Circle(PlaceIn(drawing).topLeft(), Radius());
}

void CircleElement::DrawGrips(Surface& surface) {
    element_graphics::DrawCircleGrips(*this, surface);
}

DesignElement::Edges CircleElement::Body() const {
    const float radius = Radius();
    return {Left() - radius, Top() - radius, Left() + radius, Top() + radius};
}

// A circle that was drawn by dragging to the left has a negative width.
float CircleElement::Radius() const { return std::abs(Width()); }

bool CircleElement::Drag(int grip, float x, float y) {
    if (grip == kHitBody) Move(x, y);
    if (grip == kGripTop || grip == kGripBottom) record_.width = std::abs(y - Top());
    if (grip == kGripLeft || grip == kGripRight) record_.width = std::abs(x - Left());
    return true;
}

bool CircleElement::Edit() {
    ElementProperties properties = OfferCommon(record_);
    OfferStyle(record_.style, properties);
    if (!ElementEditor::Run(EditorMode::Circle, properties)) return false;
    TakeCommon(properties, record_);
    record_.style = StyleOf(properties);
    return true;
}

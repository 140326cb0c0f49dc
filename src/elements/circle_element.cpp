#include "elements/circle_element.h"

#include <cmath>

#include "elements/element_graphics.h"
#include "elements/painting.h"
#include "elements/property_groups.h"
#include "elements/record_bytes.h"

QByteArray CircleElement::CopyOut() const { return WriteShapeRecord(record_); }

void CircleElement::CopyIn(QByteArrayView record) { record_ = ReadShapeRecord(record); }

void CircleElement::Draw(const Drawing& drawing) {
    if (!drawing.xorMode) UseStyle(drawing.pic, record_.style, kThickOutline);
    drawing.pic.Circle(PlaceIn(drawing).topLeft(), Radius());
}

void CircleElement::DrawGrips(Surface& pic) { element_graphics::DrawCircleGrips(*this, pic); }

IDesignElement::Edges CircleElement::Body() const {
    const float radius = Radius();
    return {MouseLeft() - radius, MouseTop() - radius, MouseLeft() + radius, MouseTop() + radius};
}

// A circle that was drawn by dragging to the left has a negative width.
float CircleElement::Radius() const { return std::abs(MouseWidth()); }

bool CircleElement::Drag(int grip, float x, float y) {
    if (grip == kHitBody) Move(x, y);
    if (grip == kGripTop || grip == kGripBottom) record_.MouseWidth = std::abs(y - MouseTop());
    if (grip == kGripLeft || grip == kGripRight) record_.MouseWidth = std::abs(x - MouseLeft());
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

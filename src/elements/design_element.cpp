#include "elements/design_element.h"

#include "capture/print_preview_interface.h"
#include "elements/element_graphics.h"
#include "elements/element_list.h"

DesignElement::Edges DesignElement::Edges::Ordered() const {
    Edges edges = *this;
    element_graphics::NormaliseRect(edges.left, edges.top, edges.right, edges.bottom);
    return edges;
}

bool DesignElement::Edges::Holds(float x, float y) const {
    return left <= x && x <= right && top <= y && y <= bottom;
}

DesignElement::Edges DesignElement::Edges::Thickened(float reach) const {
    Edges edges = *this;
    if (right - left < 2 * reach) {
        edges.left -= reach;
        edges.right += reach;
    }
    if (bottom - top < 2 * reach) {
        edges.top -= reach;
        edges.bottom += reach;
    }
    return edges;
}

void DesignElement::SetGeometry(float CommonRecord::*field, float value) {
    if (Locked()) return;
    Common().*field = value;
    MarkChanged();
}

void DesignElement::SetLeft(float left) { SetGeometry(&CommonRecord::left, left); }
void DesignElement::SetTop(float top) { SetGeometry(&CommonRecord::top, top); }
void DesignElement::SetWidth(float width) { SetGeometry(&CommonRecord::width, width); }

void DesignElement::SetHeight(float height) { SetGeometry(&CommonRecord::height, height); }

void DesignElement::SetLocked(bool locked) {
    Common().locked = locked;
    MarkChanged();
}

void DesignElement::SetZIndex(int layer) {
    Common().z_index = layer;
    MarkChanged();
}

void DesignElement::SetGroup(int group) {
    Common().group = group;
    MarkChanged();
}

void DesignElement::Render(Surface& surface, PictureLoader& loader, double ratio, bool xor_mode) {
    const Surface::Saved saved(surface);
    const bool on_paper = surface.IsPrinter();
    if (xor_mode) {
        surface.SetDrawMode(DrawMode::Xor);
        surface.SetDrawStyle(DrawStyle::Dot);
        surface.SetForeColour(RGB(255, 255, 0));
    }
    Draw({surface, loader, on_paper ? QPointF() : QPointF(left_gap_, top_gap_), xor_mode});
    if (on_paper) return;
    if (selected_) DrawGrips(surface);
    if (Group() >= 1) element_graphics::DrawGroupLabel(*this, surface, ratio);
}

void DesignElement::Measure(Surface& surface, PictureLoader& loader) {
    const Surface::Saved saved(surface);
    TakeSize(surface, loader);
}

void DesignElement::DrawGrips(Surface& surface) { element_graphics::DrawBoxGrips(*this, surface); }

DesignElement::Edges DesignElement::Rectangle() const {
    return {Left(), Top(), Left() + Width(), Top() + Height()};
}

QRectF DesignElement::PlaceIn(const Drawing& drawing) const {
    return QRectF(Left(), Top(), Width(), Height()).translated(drawing.gap);
}

void DesignElement::DrawRectangle(const Drawing& drawing) const {
    const QRectF place = PlaceIn(drawing);
    drawing.surface.Box(place.topLeft(), place.bottomRight());
}

void DesignElement::AddGrip(int number, float left, float top, float right, float bottom) {
    grips_.push_back({number, {left, top, right, bottom}});
}

QPointF DesignElement::TopLeft() const {
    const Edges body = Body();
    return {body.left, body.top};
}

int DesignElement::HitTest(float x, float y, float reach) const {
    x -= left_gap_;
    y -= top_gap_;
    // Grips win over the body, so that a thin element can still be resized.
    for (const Grip& grip : grips_) {
        if (grip.square.Holds(x, y)) return grip.number;
    }
    return Body().Thickened(reach).Holds(x, y) ? kHitBody : kHitNothing;
}

void DesignElement::DragTo(int grip, float x, float y) {
    if (!Locked() && Drag(grip, x, y)) MarkChanged();
}

void DesignElement::Move(float x, float y) {
    Common().left = x - OffsetX();
    Common().top = y - OffsetY();
}

bool DesignElement::Drag(int grip, float x, float y) {
    CommonRecord next = Common();
    const GripSides sides = SidesOf(grip);
    if (grip == kHitBody) {
        next.left = x - OffsetX();
        next.top = y - OffsetY();
    }
    if (sides.left) {
        next.width -= x - Left();
        next.left = x;
    }
    if (sides.top) {
        next.top = grip == kGripTopLeft ? y : y - OffsetY();
        next.height -= next.top - Top();
    }
    if (sides.right) next.width = x - Left();
    if (sides.bottom) next.height = y - Top();

    const bool accepted = next.width >= 0 && next.height >= 0;
    if (accepted) Common() = next;
    return accepted;
}

DesignElement::GripSides DesignElement::SidesOf(int grip) {
    return {.left = grip >= kGripBottomLeft && grip <= kGripTopLeft,
            .top = grip == kGripTopLeft || grip == kGripTop || grip == kGripTopRight,
            .right = grip >= kGripTopRight && grip <= kGripBottomRight,
            .bottom = grip >= kGripBottomRight && grip <= kGripBottomLeft};
}

bool DesignElement::EditProperties() {
    if (!Edit()) return true;
    MarkChanged();
    return false;
}

QByteArray DesignElement::WriteOutput() {
    const QByteArray parameter = PrintPreviewInterface::EncodeParameter(CopyOut());
    needs_save_ = false;
    return TagWord(Type()).toByteArray() + ':' + parameter;
}

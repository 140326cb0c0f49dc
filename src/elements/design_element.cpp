#include "elements/design_element.h"

#include "capture/print_preview_interface.h"
#include "elements/element_graphics.h"
#include "elements/element_list.h"

IDesignElement::Edges IDesignElement::Edges::Ordered() const {
    Edges edges = *this;
    element_graphics::NormaliseRect(edges.left, edges.top, edges.right, edges.bottom);
    return edges;
}

bool IDesignElement::Edges::Holds(float x, float y) const {
    return left <= x && x <= right && top <= y && y <= bottom;
}

IDesignElement::Edges IDesignElement::Edges::Thickened(float reach) const {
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

void IDesignElement::SetGeometry(float CommonRecord::*field, float value) {
    if (Locked()) return;
    Common().*field = value;
    MarkChanged();
}

void IDesignElement::SetMouseLeft(float left) { SetGeometry(&CommonRecord::MouseLeft, left); }
void IDesignElement::SetMouseTop(float top) { SetGeometry(&CommonRecord::MouseTop, top); }
void IDesignElement::SetMouseWidth(float width) { SetGeometry(&CommonRecord::MouseWidth, width); }

void IDesignElement::SetMouseHeight(float height) {
    SetGeometry(&CommonRecord::MouseHeight, height);
}

void IDesignElement::SetLocked(bool locked) {
    Common().Locked = locked;
    MarkChanged();
}

void IDesignElement::SetZIndex(int layer) {
    Common().ZIndex = layer;
    MarkChanged();
}

void IDesignElement::SetGroup(int group) {
    Common().Group = group;
    MarkChanged();
}

void IDesignElement::Render(Surface& pic, PictureLoader& loader, double ratio, bool xorMode) {
    const Surface::Saved saved(pic);
    const bool on_paper = pic.IsPrinter();
    if (xorMode) {
        pic.SetDrawMode(DrawMode::Xor);
        pic.SetDrawStyle(DrawStyle::Dot);
        pic.SetForeColor(RGB(255, 255, 0));
    }
    Draw({pic, loader, on_paper ? QPointF() : QPointF(lr_gap_, tb_gap_), xorMode});
    if (on_paper) return;
    if (selected_) DrawGrips(pic);
    if (Group() >= 1) element_graphics::DrawGroupLabel(*this, pic, ratio);
}

void IDesignElement::Measure(Surface& pic, PictureLoader& loader) {
    const Surface::Saved saved(pic);
    TakeSize(pic, loader);
}

void IDesignElement::DrawGrips(Surface& pic) { element_graphics::DrawBoxGrips(*this, pic); }

IDesignElement::Edges IDesignElement::Rectangle() const {
    return {MouseLeft(), MouseTop(), MouseLeft() + MouseWidth(), MouseTop() + MouseHeight()};
}

QRectF IDesignElement::PlaceIn(const Drawing& drawing) const {
    return QRectF(MouseLeft(), MouseTop(), MouseWidth(), MouseHeight()).translated(drawing.gap);
}

void IDesignElement::DrawRectangle(const Drawing& drawing) const {
    const QRectF place = PlaceIn(drawing);
    drawing.pic.Box(place.topLeft(), place.bottomRight());
}

void IDesignElement::AddGrip(int GripNumber, float left, float top, float right, float bottom) {
    grips_.push_back({GripNumber, {left, top, right, bottom}});
}

QPointF IDesignElement::TopLeft() const {
    const Edges body = Body();
    return {body.left, body.top};
}

int IDesignElement::HitTest(float x, float y, float reach) const {
    x -= lr_gap_;
    y -= tb_gap_;
    // Grips win over the body, so that a thin element can still be resized.
    for (const Grip& grip : grips_) {
        if (grip.square.Holds(x, y)) return grip.number;
    }
    return Body().Thickened(reach).Holds(x, y) ? kHitBody : kHitNothing;
}

void IDesignElement::RelativeSize(int grip, float x, float y) {
    if (!Locked() && Drag(grip, x, y)) MarkChanged();
}

void IDesignElement::Move(float x, float y) {
    Common().MouseLeft = x - DiffX();
    Common().MouseTop = y - DiffY();
}

bool IDesignElement::Drag(int grip, float x, float y) {
    CommonRecord next = Common();
    const GripSides sides = SidesOf(grip);
    if (grip == kHitBody) {
        next.MouseLeft = x - DiffX();
        next.MouseTop = y - DiffY();
    }
    if (sides.left) {
        next.MouseWidth -= x - MouseLeft();
        next.MouseLeft = x;
    }
    if (sides.top) {
        next.MouseTop = grip == kGripTopLeft ? y : y - DiffY();
        next.MouseHeight -= next.MouseTop - MouseTop();
    }
    if (sides.right) next.MouseWidth = x - MouseLeft();
    if (sides.bottom) next.MouseHeight = y - MouseTop();

    const bool accepted = next.MouseWidth >= 0 && next.MouseHeight >= 0;
    if (accepted) Common() = next;
    return accepted;
}

IDesignElement::GripSides IDesignElement::SidesOf(int grip) {
    return {.left = grip >= kGripBottomLeft && grip <= kGripTopLeft,
            .top = grip == kGripTopLeft || grip == kGripTop || grip == kGripTopRight,
            .right = grip >= kGripTopRight && grip <= kGripBottomRight,
            .bottom = grip >= kGripBottomRight && grip <= kGripBottomLeft};
}

bool IDesignElement::PropertyBox() {
    if (!Edit()) return true;
    MarkChanged();
    return false;
}

QByteArray IDesignElement::WriteOutput() {
    const QByteArray parameter = PrintPreviewInterface::OutHexParam(CopyOut());
    needs_save_ = false;
    return TagWord(DEType()).toByteArray() + ':' + parameter;
}

#pragma once

#include <vector>

#include "elements/element_list.h"

// The square around a circle. For the other kinds their position and size, which may be negative.
QRectF BoundingBox(const DesignElement& element);

// Which elements of a list are selected. Points are millimetres of the page, gaps included.
class Selection {
public:
    explicit Selection(const ElementList& elements) : elements_(elements) {}

    // The element that the last press hit, or -1, and the grip by which it was hit.
    int focus_index = -1;
    int hit_grip = kHitBody;
    // How near a press must come to a level or upright line, in millimetres: a pixel or two.
    float reach = 0;

    // In list order.
    std::vector<ElementPtr> Selected() const;
    int SelectedCount() const;
    int HotFocusIndex() const;
    // What the others are aligned and sized by. The list must not be empty.
    const DesignElement& Reference() const { return *elements_[HotFocusIndex()]; }

    // For the shape of the pointer: a grip that cannot resize counts as the body.
    int HitTestElements(QPointF point) const;

    // A press of the left button, which also readies every element for a drag from that point.
    void SelectElementAt(QPointF point, Qt::KeyboardModifiers shift);
    // Adds what lies wholly inside the band.
    void SelectEnclosed(const QRectF& band);
    void SelectAll();
    void DeselectAll();

private:
    struct Hit {
        int index = -1;
        int code = kHitNothing;
    };

    Hit HitAt(QPointF point) const;
    void ClearHotFocus();

    const ElementList& elements_;
};

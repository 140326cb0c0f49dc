#include "designer/selection.h"

#include <algorithm>
#include <cmath>

namespace {

bool SizedByContent(ElementType type) {
    using enum ElementType;
    return type == Text || type == Variable || type == Image || type == Barcode;
}

// QRectF::contains refuses a rectangle without an area, such as a horizontal line's. The edges are
// compared as precisely as an element keeps them.
bool Encloses(const QRectF& outer, const QRectF& inner) {
    const auto not_after = [](double a, double b) { return float(a) <= float(b); };
    return not_after(outer.left(), inner.left()) && not_after(inner.right(), outer.right()) &&
           not_after(outer.top(), inner.top()) && not_after(inner.bottom(), outer.bottom());
}

}  // namespace

QRectF BoundingBox(const DesignElement& element) {
    if (element.Type() != ElementType::Circle) {
        return {element.Left(), element.Top(), element.Width(), element.Height()};
    }
    const double radius = std::abs(element.Width());
    return {element.Left() - radius, element.Top() - radius, 2 * radius, 2 * radius};
}

std::vector<ElementPtr> Selection::Selected() const {
    std::vector<ElementPtr> selected;
    std::ranges::copy_if(elements_, std::back_inserter(selected), &DesignElement::Selected);
    return selected;
}

int Selection::SelectedCount() const {
    return static_cast<int>(std::ranges::count_if(elements_, &DesignElement::Selected));
}

int Selection::HotFocusIndex() const {
    const auto hot = std::ranges::find_if(elements_, &DesignElement::HotFocus);
    return hot == elements_.end() ? 0 : static_cast<int>(hot - elements_.begin());
}

// The element latest in the list wins, whatever its layer.
Selection::Hit Selection::HitAt(QPointF point) const {
    for (int index = elements_.size() - 1; index >= 0; --index) {
        const int code = elements_[index]->HitTest(float(point.x()), float(point.y()), reach);
        if (code != kHitNothing) return {index, code};
    }
    return {};
}

int Selection::HitTestElements(QPointF point) const {
    const Hit hit = HitAt(point);
    return hit.index >= 0 && SizedByContent(elements_[hit.index]->Type()) ? kHitBody : hit.code;
}

void Selection::SelectElementAt(QPointF point, Qt::KeyboardModifiers shift) {
    const Hit hit = HitAt(point);
    focus_index = hit.index;
    hit_grip = std::max<int>(hit.code, kHitBody);
    if (hit.index < 0) {
        if (shift == Qt::ShiftModifier) return;
        DeselectAll();
        ClearHotFocus();
        return;
    }

    DesignElement& focus = *elements_[hit.index];
    if (!focus.Selected() && shift != Qt::ControlModifier) DeselectAll();
    for (const ElementPtr& element : elements_) {
        element->SetOffsetX(float(point.x() - element->LeftGap() - element->Left()));
        element->SetOffsetY(float(point.y() - element->TopGap() - element->Top()));
    }
    ClearHotFocus();
    focus.SetSelected(true);
    focus.SetHotFocus(SelectedCount() > 1);
}

void Selection::SelectEnclosed(const QRectF& band) {
    ClearHotFocus();
    std::vector<int> enclosed;
    for (int index = 0; index < elements_.size(); ++index) {
        DesignElement& element = *elements_[index];
        const QRectF place = BoundingBox(element).translated(element.LeftGap(), element.TopGap());
        if (!Encloses(band.normalized(), place.normalized())) continue;
        element.SetSelected(true);
        enclosed.push_back(index);
    }
    if (enclosed.empty()) return;
    elements_[enclosed.back()]->SetHotFocus(SelectedCount() > 1);
    if (enclosed.size() == 1) focus_index = enclosed.front();
}

void Selection::SelectAll() {
    for (const ElementPtr& element : elements_) {
        element->SetSelected(true);
        element->SetHotFocus(element == elements_[elements_.size() - 1]);
    }
}

void Selection::DeselectAll() {
    for (const ElementPtr& element : elements_) element->SetSelected(false);
}

void Selection::ClearHotFocus() {
    for (const ElementPtr& element : elements_) element->SetHotFocus(false);
}

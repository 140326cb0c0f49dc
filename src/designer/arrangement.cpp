#include "designer/arrangement.h"

#include <algorithm>

namespace arrange {
namespace {

bool IsCircle(const DesignElement& element) { return element.Type() == ElementType::Circle; }

// A circle's position is its centre, half its bounding box further on.
void PutLeft(DesignElement& element, double left) {
    element.SetLeft(float(left + (IsCircle(element) ? BoundingBox(element).width() / 2 : 0)));
}

void PutTop(DesignElement& element, double top) {
    element.SetTop(float(top + (IsCircle(element) ? BoundingBox(element).height() / 2 : 0)));
}

}  // namespace

void Nudge(const Selection& selection, QPointF distance) {
    for (const ElementPtr& element : selection.Selected()) {
        element->SetLeft(float(element->Left() + distance.x()));
        element->SetTop(float(element->Top() + distance.y()));
    }
}

void Align(const Selection& selection, Edge edge) {
    if (selection.SelectedCount() == 0) return;
    const QRectF reference = BoundingBox(selection.Reference());
    for (const ElementPtr& element : selection.Selected()) {
        const QSizeF size = BoundingBox(*element).size();
        switch (edge) {
            case Edge::Left:
                PutLeft(*element, reference.left());
                break;
            case Edge::Top:
                PutTop(*element, reference.top());
                break;
            case Edge::Right:
                PutLeft(*element, reference.right() - size.width());
                break;
            case Edge::Bottom:
                PutTop(*element, reference.bottom() - size.height());
                break;
        }
    }
}

void MakeSameSize(const Selection& selection, Qt::Orientations directions) {
    if (selection.SelectedCount() == 0) return;
    const QSizeF size = BoundingBox(selection.Reference()).size();
    const bool widths = directions & Qt::Horizontal;
    for (const ElementPtr& element : selection.Selected()) {
        if (IsCircle(*element)) {
            element->SetWidth(float((widths ? size.width() : size.height()) / 2));
            continue;
        }
        if (widths) element->SetWidth(float(size.width()));
        if (directions & Qt::Vertical) element->SetHeight(float(size.height()));
    }
}

void SpaceSelected(const Selection& selection, bool horizontal, Spacing mode) {
    constexpr double kSpanChange = 0.5;
    std::vector<ElementPtr> elements = selection.Selected();
    if (elements.size() < 2) return;
    const auto position = horizontal ? &DesignElement::Left : &DesignElement::Top;
    const auto move = horizontal ? &DesignElement::SetLeft : &DesignElement::SetTop;
    std::ranges::stable_sort(elements, {}, position);

    const double first = std::invoke(position, elements.front());
    double last = std::invoke(position, elements.back());
    if (mode == Spacing::Increase) last += kSpanChange;
    if (mode == Spacing::Decrease) last -= kSpanChange;
    const double step = (last - first) / double(elements.size() - 1);
    for (int rank = 0; const ElementPtr& element : elements) {
        std::invoke(move, element, float(first + step * rank++));
    }
}

void CenterOnPage(const Selection& selection, Qt::Orientations directions, QSizeF printable) {
    for (const ElementPtr& element : selection.Selected()) {
        const QSizeF border = (printable - BoundingBox(*element).size()) / 2;
        if (directions & Qt::Vertical) PutTop(*element, border.height());
        if (directions & Qt::Horizontal) PutLeft(*element, border.width());
    }
}

}  // namespace arrange

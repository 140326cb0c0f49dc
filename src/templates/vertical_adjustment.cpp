#include "templates/vertical_adjustment.h"

#include <algorithm>
#include <cmath>

#include "elements/element_list.h"

namespace {

constexpr double kBottomMargin = 4;

double Bottom(const DesignElement& element) { return double{element.Top()} + element.Height(); }

}  // namespace

ElementPtr FindStreamArea(const ElementList& elements) {
    ElementPtr area;
    for (const ElementPtr& element : elements) {
        if (element->Type() == ElementType::Stream) area = element;
    }
    return area;
}

bool FitToPageHeight(const ElementList& elements, double page_height) {
    const ElementPtr area = FindStreamArea(elements);
    if (!area) return false;

    const double edge = Bottom(*area);
    std::vector<DesignElement*> below;
    double lowest = 0;
    for (const ElementPtr& element : elements) {
        if (element == area || !(Bottom(*element) >= edge)) continue;
        below.push_back(element.get());
        lowest = std::max(lowest, Bottom(*element));
    }
    const double height = area->Height() - (lowest - page_height) - kBottomMargin;
    if (lowest == 0 || !std::isfinite(height)) return false;

    area->SetLocked(false);
    area->SetHeight(static_cast<float>(std::max(height, 0.0)));
    for (DesignElement* element : below) {
        element->SetLocked(false);
        element->SetTop(static_cast<float>(Bottom(*area) + (element->Top() - edge)));
    }
    return true;
}

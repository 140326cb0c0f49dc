#include "designer/design_clipboard.h"

#include "elements/element_list.h"

void DesignClipboard::Copy(const std::vector<ElementPtr>& elements) {
    entries_.clear();
    for (const ElementPtr& element : elements) {
        if (element->Type() == ElementType::Stream) continue;
        DesignElement& entry = *entries_.emplace_back(CopyOfElement(*element));
        entry.SetLocked(false);
        entry.SetOffsetX(entry.Left() - entries_.front()->Left());
        entry.SetOffsetY(entry.Top() - entries_.front()->Top());
    }
}

std::vector<ElementPtr> DesignClipboard::CopiesAt(QPointF position) const {
    std::vector<ElementPtr> copies;
    for (const ElementPtr& entry : entries_) {
        DesignElement& copy = *copies.emplace_back(CopyOfElement(*entry));
        copy.SetLeft(float(position.x() + copy.OffsetX()));
        copy.SetTop(float(position.y() + copy.OffsetY()));
    }
    return copies;
}

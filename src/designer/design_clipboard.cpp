#include "designer/design_clipboard.h"

#include "elements/element_list.h"

void DesignClipboard::Copy(const std::vector<ElementPtr>& elements) {
    entries_.clear();
    for (const ElementPtr& element : elements) {
        if (element->DEType() == ElementType::Stream) continue;
        IDesignElement& entry = *entries_.emplace_back(CopyOfElement(*element));
        entry.SetLocked(false);
        entry.SetDiffX(entry.MouseLeft() - entries_.front()->MouseLeft());
        entry.SetDiffY(entry.MouseTop() - entries_.front()->MouseTop());
    }
}

std::vector<ElementPtr> DesignClipboard::CopiesAt(QPointF position) const {
    std::vector<ElementPtr> copies;
    for (const ElementPtr& entry : entries_) {
        IDesignElement& copy = *copies.emplace_back(CopyOfElement(*entry));
        copy.SetMouseLeft(float(position.x() + copy.DiffX()));
        copy.SetMouseTop(float(position.y() + copy.DiffY()));
    }
    return copies;
}

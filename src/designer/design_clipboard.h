#pragma once

#include <vector>

#include <QPointF>

#include "elements/design_element.h"

// Copies of elements, kept until the next Copy.
class DesignClipboard {
public:
    // A stream area is left out: a page can have only one.
    void Copy(const std::vector<ElementPtr>& elements);
    // New, unlocked elements: the first at the position, the others at their distances from it.
    std::vector<ElementPtr> CopiesAt(QPointF position) const;
    bool IsEmpty() const { return entries_.empty(); }

private:
    std::vector<ElementPtr> entries_;
};

// Shared by all design windows.
inline DesignClipboard design_clipboard;

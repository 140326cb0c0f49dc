#pragma once

#include <optional>
#include <vector>

#include "elements/design_element.h"

// The word that starts a kind's element line, as in "BOXEXTENDED", and the kind of such a word.
QByteArrayView TagWord(ElementType type);
std::optional<ElementType> TypeOfTag(QStringView word);
std::optional<ElementType> TypeOfTag(QByteArrayView word);

// A new element with its kind's defaults; null for a number that is no kind.
ElementPtr NewElement(ElementType type);
// A new element with the same record. It is neither selected nor changed and has no gaps.
ElementPtr CopyOfElement(const DesignElement& element);

namespace element_list {

// Of the same kind; nothing is copied.
ElementPtr NewDesignElement(const DesignElement& element);

}  // namespace element_list

// The elements of a page, in drawing order within each layer.
class ElementList {
public:
    void Append(ElementPtr element) { elements_.push_back(std::move(element)); }
    void Clear() { elements_.clear(); }
    // Keeps the order of the rest. With the stream area gone, they are no longer part of a stream.
    void DeleteSelected();

    int size() const { return static_cast<int>(elements_.size()); }
    bool empty() const { return elements_.empty(); }
    const ElementPtr& operator[](int index) const { return elements_.at(index); }
    auto begin() const { return elements_.begin(); }
    auto end() const { return elements_.end(); }

    bool AnyNeedsSave() const;

private:
    std::vector<ElementPtr> elements_;
};

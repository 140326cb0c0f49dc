#include "elements/element_list.h"

#include <algorithm>

#include "elements/box_element.h"
#include "elements/circle_element.h"
#include "elements/image_element.h"
#include "elements/line_element.h"
#include "elements/marker_elements.h"
#include "elements/stream_element.h"
#include "elements/text_element.h"
#include "elements/tray_element.h"
#include "elements/variable_elements.h"

namespace {

struct Kind {
    ElementType type;
    QByteArrayView tag;
    ElementPtr (*make)();
};

template <class Element>
ElementPtr Make() {
    return std::make_shared<Element>();
}

constexpr Kind kKinds[] = {
    {ElementType::Text, "TEXTEXTENDED", Make<TextElement>},
    {ElementType::Variable, "VAREXTENDED", Make<VariableElement>},
    {ElementType::Box, "BOXEXTENDED", Make<BoxElement>},
    {ElementType::Line, "LINEEXTENDED", Make<LineElement>},
    {ElementType::Circle, "CIRCLEEXTENDED", Make<CircleElement>},
    {ElementType::Image, "IMAGEEXTENDED", Make<ImageElement>},
    {ElementType::Stream, "STREAMEXTENDED", Make<StreamElement>},
    {ElementType::NoAdjustment, "NOADJUSTMENTEXTENDED", Make<NoAdjustmentMarker>},
    {ElementType::NoPageNumber, "NOPAGENUMBEREXTENDED", Make<NoPageNumberMarker>},
    {ElementType::Tray, "TRAYEXTENDED", Make<TrayElement>},
    {ElementType::Barcode, "BAREXTENDED", Make<BarcodeElement>},
};

const Kind* FindKind(ElementType type) {
    const Kind* kind = std::ranges::find(kKinds, type, &Kind::type);
    return kind == std::end(kKinds) ? nullptr : kind;
}

}  // namespace

QByteArrayView TagWord(ElementType type) {
    const Kind* kind = FindKind(type);
    return kind ? kind->tag : QByteArrayView();
}

std::optional<ElementType> TypeOfTag(QByteArrayView word) {
    for (const Kind& kind : kKinds) {
        if (kind.tag == word) return kind.type;
    }
    return std::nullopt;
}

std::optional<ElementType> TypeOfTag(QStringView word) { return TypeOfTag(word.toLatin1()); }

ElementPtr NewElement(ElementType type) {
    const Kind* kind = FindKind(type);
    return kind ? kind->make() : nullptr;
}

ElementPtr CopyOfElement(const DesignElement& element) {
    ElementPtr copy = element_list::NewDesignElement(element);
    copy->CopyIn(element.CopyOut());
    return copy;
}

ElementPtr element_list::NewDesignElement(const DesignElement& element) {
    return NewElement(element.Type());
}

void ElementList::DeleteSelected() {
    const bool stream_ends = std::ranges::any_of(elements_, [](const ElementPtr& element) {
        return element->Selected() && element->Type() == ElementType::Stream;
    });
    std::erase_if(elements_, [](const ElementPtr& element) { return element->Selected(); });
    if (!stream_ends) return;
    for (const ElementPtr& element : elements_) {
        element->SetStreamNumber(0);
        element->SetStreamMode(StreamPart::Title);
    }
}

bool ElementList::AnyNeedsSave() const {
    return std::ranges::any_of(elements_, &DesignElement::NeedsSave);
}

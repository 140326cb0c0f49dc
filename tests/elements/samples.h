#pragma once

#include "elements/box_element.h"
#include "elements/circle_element.h"
#include "elements/element_list.h"
#include "elements/image_element.h"
#include "elements/line_element.h"
#include "elements/marker_elements.h"
#include "elements/stream_element.h"
#include "elements/text_element.h"
#include "elements/tray_element.h"
#include "elements/variable_elements.h"
#include "support/installation.h"

template <class Record>
Record At(float left, float top, float width = 0, float height = 0) {
    Record record;
    record.left = left;
    record.top = top;
    record.width = width;
    record.height = height;
    return record;
}

// Left, top, width and height.
using Place = std::array<float, 4>;

inline Place PlaceOf(const DesignElement& element) {
    return {element.Left(), element.Top(), element.Width(), element.Height()};
}

// One element line of each kind, spelled out field by field, with no field at its default.
struct Sample {
    ElementType type;
    QByteArray tag;
    QByteArray fixed;
    QByteArray texts;  // "|" stands for the zero byte

    QByteArray Record() const { return fixed + QByteArray(texts).replace('|', '\0'); }

    ElementPtr Element() const {
        ElementPtr element = NewElement(type);
        element->CopyIn(Record());
        return element;
    }
};

inline std::vector<Sample> Samples() {
    const auto hex = [](const char* digits) { return QByteArray::fromHex(digits); };
    const auto group_at = [](int offset) { return QByteArray(offset, '\0') + '\xC8'; };
    const QByteArray layer = hex("0100 FFFF");
    const QByteArray stream = hex("0100 0300") + layer;
    const QByteArray header = group_at(11) + hex("0200") + stream;
    const QByteArray style = hex("11223300 44556600 0600 0300");
    const QByteArray place = hex("00002041 0000A041 0000F041 00002042 0000803F 00000040");
    const QByteArray font = hex("FFFF 00004841 0000 FFFF 0000 77889900");
    const QByteArray variable = hex("0100 0200 0500") + stream + place + font;
    const QByteArray rule = "A\tB|True|False|3|Courier New|10.5|False|True";
    const QByteArray words = "X Y\r\nZ|Courier New|A\tB|\"1\" = \"one\"\xFE\"2\" = \"\"|7";
    return {
        {ElementType::Text, "TEXT", header + place + font, "\x80 5\r\nnet|Courier New|A\tB"},
        {ElementType::Variable, "VAR", group_at(7) + variable, words},
        {ElementType::Box, "BOX", header + style + place, rule},
        {ElementType::Line, "LINE", header + hex("44556600 0300") + place, rule},
        {ElementType::Circle, "CIRCLE", header + style + place, "A|B"},
        {ElementType::Image, "IMAGE", header + place, "C:\\logo.bmp|A\tB"},
        {ElementType::Stream, "STREAM", group_at(17) + layer + style + place, ""},
        {ElementType::NoAdjustment, "NOADJUSTMENT", header + style + place, "A|B"},
        {ElementType::NoPageNumber, "NOPAGENUMBER", header + style + place, "A|B"},
        {ElementType::Tray, "TRAY", header + style + place + hex("0200"), "2: Lower|A5|True|Laser"},
        {ElementType::Barcode, "BAR", group_at(6) + '$' + variable, words},
    };
}

inline Sample SampleOf(ElementType type) { return Samples().at(static_cast<int>(type)); }

template <class Element>
auto SampleRecord() {
    Element element;
    element.CopyIn(SampleOf(element.Type()).Record());
    return element.PropertyRecord();
}

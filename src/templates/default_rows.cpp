#include "templates/default_rows.h"

#include "basics/run_error.h"
#include "capture/print_preview_interface.h"
#include "elements/box_element.h"
#include "elements/element_list.h"
#include "elements/line_element.h"
#include "elements/marker_elements.h"
#include "elements/stream_element.h"
#include "elements/text_element.h"
#include "elements/tray_element.h"
#include "elements/variable_elements.h"

namespace default_rows {
namespace {

ElementFont Face(const char* name, float points, int style) {
    return {.name = name,
            .size = points,
            .bold = (style & kBold) != 0,
            .italic = (style & kItalic) != 0};
}

Row At(ElementType type, Place place, const ElementFont& font = {}, const char* text = "") {
    Row row{type};
    row.values.left = static_cast<float>(place.left);
    row.values.top = static_cast<float>(place.top);
    row.values.width = static_cast<float>(place.width);
    row.values.height = static_cast<float>(place.height);
    row.values.font = font;
    row.values.text = text;
    return row;
}

QByteArray RecordOf(const Row& row) {
    const CommonRecord& common = row.values;
    const ElementFont& font = row.values.font;
    switch (row.type) {
        case ElementType::Text:
            return TextElement({common, font, row.values.text}).CopyOut();
        case ElementType::Variable:
            return VariableElement(row.values).CopyOut();
        case ElementType::Barcode: {
            BarcodeRecord record;
            static_cast<VariableRecord&>(record) = row.values;
            return BarcodeElement(record).CopyOut();
        }
        case ElementType::Box:
            return BoxElement({common, row.style}).CopyOut();
        case ElementType::Stream:
            return StreamElement({common, row.style}).CopyOut();
        case ElementType::Line: {
            LineRecord record{common};
            record.rows = {.stream_repeat = true, .font_name = font.name, .font_size = font.size};
            return LineElement(record).CopyOut();
        }
        case ElementType::NoPageNumber:
            return NoPageNumberMarker({common, row.style}).CopyOut();
        case ElementType::Tray:
            return TrayElement({common, row.style, row.bin, row.values.text}).CopyOut();
        default:
            throw RunError(RunError::kInvalidCall);
    }
}

// Of the kinds whose default records are cut short.
int TextFieldCount(ElementType type) {
    return type == ElementType::Box ? 8 : type == ElementType::Tray ? 4 : 5;
}

}  // namespace

ElementFont Arial(float points, int style) { return Face("Arial", points, style); }
ElementFont Courier(float points, int style) { return Face("Courier New", points, style); }
ElementFont Times(float points, int style) { return Face("Times New Roman", points, style); }
ElementFont WideCode39(float points) { return Face("C39HrP36DlTt", points, 0); }
ElementFont NarrowCode39(float points) { return Face("C39HrP24DhTt", points, 0); }

Row& Row::Form(const char* name, const char* thermal) {
    further_fields = '\0' + QByteArray(name) + '\0' + thermal;
    return Fields(1);
}

QByteArray Row::Line() const {
    QByteArray record = RecordOf(*this);
    for (int count = TextFieldCount(type); fields && count > *fields; --count) {
        record.truncate(record.lastIndexOf('\0'));
    }
    record += further_fields;
    return TagWord(type).toByteArray() + ':' + PrintPreviewInterface::EncodeParameter(record);
}

Row Text(Place place, const ElementFont& font, const char* text) {
    return At(ElementType::Text, place, font, text);
}

Row Variable(Place place, const ElementFont& font, const char* names) {
    return At(ElementType::Variable, place, font, names);
}

Row Barcode(Place place, const ElementFont& font, const char* names) {
    return At(ElementType::Barcode, place, font, names);
}

Row Box(Place place, const ShapeStyle& style) {
    Row row = At(ElementType::Box, place);
    row.style = style;
    return row;
}

Row StreamArea(Place place) {
    Row row = At(ElementType::Stream, place);
    row.style = kFrame;
    return row;
}

Row Rule(Place place, const ElementFont& font) { return At(ElementType::Line, place, font); }

Row NoPageNumber(Place place) { return At(ElementType::NoPageNumber, place); }

Row Tray(Place place, int bin, const char* name) {
    Row row = At(ElementType::Tray, place, {}, name);
    row.bin = bin;
    return row;
}

}  // namespace default_rows

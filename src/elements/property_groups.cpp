#include "elements/property_groups.h"

ElementProperties OfferCommon(const CommonRecord& record) {
    ElementProperties properties = OfferPlace(record);
    properties.is_stream = record.stream_number != 0;
    properties.stream_number = record.stream_number;
    properties.stream_mode = static_cast<int>(record.stream_mode);
    properties.page_method = static_cast<int>(record.page_method);
    properties.dependant_variable = record.dependant_variable;
    return properties;
}

void TakeCommon(const ElementProperties& properties, CommonRecord& record) {
    TakePlace(properties, record);
    record.stream_number = properties.stream_number;
    record.stream_mode = static_cast<StreamPart>(properties.stream_mode);
    record.page_method = static_cast<PageRule>(properties.page_method);
    record.dependant_variable = properties.dependant_variable;
}

ElementProperties OfferPlace(const CommonRecord& record) {
    ElementProperties properties;
    properties.left = record.left;
    properties.top = record.top;
    properties.width = record.width;
    properties.height = record.height;
    return properties;
}

void TakePlace(const ElementProperties& properties, CommonRecord& record) {
    record.left = properties.left;
    record.top = properties.top;
    record.width = properties.width;
    record.height = properties.height;
}

void OfferStyle(const ShapeStyle& style, ElementProperties& properties) {
    properties.fill_colour = style.fill_colour;
    properties.border_colour = style.border_colour;
    properties.fill_style = static_cast<int>(style.fill_style);
    properties.draw_style = static_cast<int>(style.draw_style);
}

ShapeStyle StyleOf(const ElementProperties& properties) {
    return {.fill_colour = properties.fill_colour,
            .border_colour = properties.border_colour,
            .fill_style = static_cast<FillStyle>(properties.fill_style),
            .draw_style = static_cast<DrawStyle>(properties.draw_style)};
}

void OfferFont(const ElementFont& font, ElementProperties& properties) {
    properties.font_name = font.name;
    properties.font_size = font.size;
    properties.font_bold = font.bold;
    properties.font_italic = font.italic;
    properties.font_underline = font.underline;
    properties.font_strike_thru = font.strike_thru;
    properties.font_colour = font.colour;
}

ElementFont FontOf(const ElementProperties& properties) {
    return {.name = properties.font_name,
            .size = properties.font_size,
            .bold = properties.font_bold,
            .italic = properties.font_italic,
            .underline = properties.font_underline,
            .strike_thru = properties.font_strike_thru,
            .colour = properties.font_colour};
}

void OfferRows(const RowRule& rows, ElementProperties& properties) {
    properties.stream_repeat = rows.stream_repeat;
    properties.height_multiple = rows.height_multiple;
    properties.height_multiple_text = rows.height_multiple_text;
    properties.font_name = rows.font_name;
    properties.font_size = rows.font_size;
    properties.font_bold = rows.font_bold;
    properties.font_italic = rows.font_italic;
}

RowRule RowsOf(const ElementProperties& properties) {
    return {.stream_repeat = properties.stream_repeat,
            .height_multiple = properties.height_multiple,
            .height_multiple_text = properties.height_multiple_text,
            .font_name = properties.font_name,
            .font_size = properties.font_size,
            .font_bold = properties.font_bold,
            .font_italic = properties.font_italic};
}

#include "elements/property_groups.h"

ElementProperties OfferCommon(const CommonRecord& record) {
    ElementProperties properties = OfferPlace(record);
    properties.IsStream = record.StreamNumber != 0;
    properties.stream_number = record.StreamNumber;
    properties.stream_mode = static_cast<int>(record.StreamMode);
    properties.page_method = static_cast<int>(record.PageMethod);
    properties.dependant_variable = record.DependantVariable;
    return properties;
}

void TakeCommon(const ElementProperties& properties, CommonRecord& record) {
    TakePlace(properties, record);
    record.StreamNumber = properties.stream_number;
    record.StreamMode = static_cast<StreamPart>(properties.stream_mode);
    record.PageMethod = static_cast<PageRule>(properties.page_method);
    record.DependantVariable = properties.dependant_variable;
}

ElementProperties OfferPlace(const CommonRecord& record) {
    ElementProperties properties;
    properties.left = record.MouseLeft;
    properties.top = record.MouseTop;
    properties.width_ = record.MouseWidth;
    properties.height_ = record.MouseHeight;
    return properties;
}

void TakePlace(const ElementProperties& properties, CommonRecord& record) {
    record.MouseLeft = properties.left;
    record.MouseTop = properties.top;
    record.MouseWidth = properties.width_;
    record.MouseHeight = properties.height_;
}

void OfferStyle(const ShapeStyle& style, ElementProperties& properties) {
    properties.fill_color = style.fillColor;
    properties.border_color = style.borderColor;
    properties.fill_style = static_cast<int>(style.fillStyle);
    properties.draw_style = static_cast<int>(style.drawStyle);
}

ShapeStyle StyleOf(const ElementProperties& properties) {
    return {.fillColor = properties.fill_color,
            .borderColor = properties.border_color,
            .fillStyle = static_cast<FillStyle>(properties.fill_style),
            .drawStyle = static_cast<DrawStyle>(properties.draw_style)};
}

void OfferFont(const ElementFont& font, ElementProperties& properties) {
    properties.font_name = font.fontName;
    properties.font_size = font.fontSize;
    properties.font_bold = font.fontBold;
    properties.font_italic = font.FontItalic;
    properties.font_underline = font.fontUnderline;
    properties.font_strike_thru = font.fontStrikeThru;
    properties.font_color = font.FontColor;
}

ElementFont FontOf(const ElementProperties& properties) {
    return {.fontName = properties.font_name,
            .fontSize = properties.font_size,
            .fontBold = properties.font_bold,
            .FontItalic = properties.font_italic,
            .fontUnderline = properties.font_underline,
            .fontStrikeThru = properties.font_strike_thru,
            .FontColor = properties.font_color};
}

void OfferRows(const RowRule& rows, ElementProperties& properties) {
    properties.stream_repeat = rows.streamRepeat;
    properties.height_multiple = rows.heightMultiple;
    properties.height_multiple_text = rows.heightMultipleText;
    properties.font_name = rows.fontName;
    properties.font_size = rows.fontSize;
    properties.font_bold = rows.fontBold;
    properties.font_italic = rows.FontItalic;
}

RowRule RowsOf(const ElementProperties& properties) {
    return {.streamRepeat = properties.stream_repeat,
            .heightMultiple = properties.height_multiple,
            .heightMultipleText = properties.height_multiple_text,
            .fontName = properties.font_name,
            .fontSize = properties.font_size,
            .fontBold = properties.font_bold,
            .FontItalic = properties.font_italic};
}

#include "elements/property_groups.h"

ElementProperties OfferCommon(const CommonRecord& record) {
    ElementProperties properties = OfferPlace(record);
    properties.IsStream = record.StreamNumber != 0;
    properties.m_streamNumber = record.StreamNumber;
    properties.m_streamMode = static_cast<int>(record.StreamMode);
    properties.m_pageMethod = static_cast<int>(record.PageMethod);
    properties.m_dependantVariable = record.DependantVariable;
    return properties;
}

void TakeCommon(const ElementProperties& properties, CommonRecord& record) {
    TakePlace(properties, record);
    record.StreamNumber = properties.m_streamNumber;
    record.StreamMode = static_cast<StreamPart>(properties.m_streamMode);
    record.PageMethod = static_cast<PageRule>(properties.m_pageMethod);
    record.DependantVariable = properties.m_dependantVariable;
}

ElementProperties OfferPlace(const CommonRecord& record) {
    ElementProperties properties;
    properties.m_left = record.MouseLeft;
    properties.m_top = record.MouseTop;
    properties.m_width = record.MouseWidth;
    properties.m_height = record.MouseHeight;
    return properties;
}

void TakePlace(const ElementProperties& properties, CommonRecord& record) {
    record.MouseLeft = properties.m_left;
    record.MouseTop = properties.m_top;
    record.MouseWidth = properties.m_width;
    record.MouseHeight = properties.m_height;
}

void OfferStyle(const ShapeStyle& style, ElementProperties& properties) {
    properties.m_fillColor = style.fillColor;
    properties.m_borderColor = style.borderColor;
    properties.m_fillStyle = static_cast<int>(style.fillStyle);
    properties.m_drawStyle = static_cast<int>(style.drawStyle);
}

ShapeStyle StyleOf(const ElementProperties& properties) {
    return {.fillColor = properties.m_fillColor,
            .borderColor = properties.m_borderColor,
            .fillStyle = static_cast<FillStyle>(properties.m_fillStyle),
            .drawStyle = static_cast<DrawStyle>(properties.m_drawStyle)};
}

void OfferFont(const ElementFont& font, ElementProperties& properties) {
    properties.m_fontName = font.fontName;
    properties.m_fontSize = font.fontSize;
    properties.m_fontBold = font.fontBold;
    properties.m_fontItalic = font.FontItalic;
    properties.m_fontUnderline = font.fontUnderline;
    properties.m_fontStrikeThru = font.fontStrikeThru;
    properties.m_fontColor = font.FontColor;
}

ElementFont FontOf(const ElementProperties& properties) {
    return {.fontName = properties.m_fontName,
            .fontSize = properties.m_fontSize,
            .fontBold = properties.m_fontBold,
            .FontItalic = properties.m_fontItalic,
            .fontUnderline = properties.m_fontUnderline,
            .fontStrikeThru = properties.m_fontStrikeThru,
            .FontColor = properties.m_fontColor};
}

void OfferRows(const RowRule& rows, ElementProperties& properties) {
    properties.m_streamRepeat = rows.streamRepeat;
    properties.m_heightMultiple = rows.heightMultiple;
    properties.m_heightMultipleText = rows.heightMultipleText;
    properties.m_fontName = rows.fontName;
    properties.m_fontSize = rows.fontSize;
    properties.m_fontBold = rows.fontBold;
    properties.m_fontItalic = rows.FontItalic;
}

RowRule RowsOf(const ElementProperties& properties) {
    return {.streamRepeat = properties.m_streamRepeat,
            .heightMultiple = properties.m_heightMultiple,
            .heightMultipleText = properties.m_heightMultipleText,
            .fontName = properties.m_fontName,
            .fontSize = properties.m_fontSize,
            .fontBold = properties.m_fontBold,
            .FontItalic = properties.m_fontItalic};
}

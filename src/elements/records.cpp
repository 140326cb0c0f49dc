#include "elements/records.h"

#include "platform/fonts.h"

Font RowRule::ToFont() const {
    return {.name = fontName, .size = fontSize, .bold = fontBold, .italic = FontItalic};
}

Font ElementFont::ToFont() const {
    return {fontName, fontSize, fontBold, FontItalic, fontUnderline, fontStrikeThru};
}

BarcodeRecord::BarcodeRecord() {
    font.fontName = fonts::kWideBarcodeFace;
    font.fontSize = 24;
}

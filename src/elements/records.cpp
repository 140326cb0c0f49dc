#include "elements/records.h"

#include "platform/fonts.h"

Font RowRule::ToFont() const {
    return {.name = font_name, .size = font_size, .bold = font_bold, .italic = font_italic};
}

Font ElementFont::ToFont() const { return {name, size, bold, italic, underline, strike_thru}; }

BarcodeRecord::BarcodeRecord() {
    font.name = fonts::kWideBarcodeFace;
    font.size = 24;
}

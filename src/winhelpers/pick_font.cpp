#include "winhelpers/pick_font.h"

#include "basics/run_error.h"
#include "winhelpers/common_dialog.h"

bool pick_font::PickFont(Font& font, Colour& colour, QWidget* owner) {
    CommonDialog dialog;
    dialog.cancel_error = true;
    dialog.flags = kFontScreenFonts | kFontPrinterFonts | kFontEffects;
    try {
        dialog.ShowFont(owner);
    } catch (const RunError&) {
        return false;
    }
    font = dialog.font;
    font.size = dialog.FontSize();
    colour = dialog.font_colour;
    return true;
}

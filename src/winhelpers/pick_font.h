#pragma once

#include "platform/surface.h"

class QWidget;

namespace pick_font {

// Asks for a font, in whole points, and its colour, starting from the default font. False, with
// both untouched, when none was chosen.
bool PickFont(Font& font, Colour& colour, QWidget* owner);

}  // namespace pick_font

#pragma once

#include "platform/surface.h"

// The colour of a part of the desktop, by its Windows index from 0 to 24; -1 for any other.
Colour SystemColour(int index);

// A system colour code (the top bit and an index) as its RGB value; -1 when it is no colour.
Colour TranslateColour(Colour colour);

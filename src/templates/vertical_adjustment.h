#pragma once

#include "elements/element_list.h"

// The last one, should there be several; null when there is none.
ElementPtr FindStreamArea(const ElementList& elements);

// Stretches or shrinks the stream area, and moves what ends at or below its bottom edge along with
// that edge, until the lowest element ends 4 mm above the end of the page or the area has no height
// left. Whatever it touches is unlocked. False when there is no stream area or nothing below it.
bool FitToPageHeight(const ElementList& elements, double page_height);

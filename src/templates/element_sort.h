#pragma once

#include <vector>

#include "elements/design_element.h"

// These are not stable, and the order they leave among equals decides which element of a label
// takes a value and which lies on top. Customers' templates rely on it: no other sort will do.
void SortByGroup(std::vector<ElementPtr>& elements);
void SortByTop(std::vector<ElementPtr>& elements);

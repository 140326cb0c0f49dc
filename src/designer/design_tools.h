#pragma once

#include <optional>
#include <span>

#include "elements/design_element.h"

class QPainter;

enum class BandShape { None, Box, Line, Circle };

struct DesignTool {
    const char* key;
    const char* tip;
    void (*icon)(QPainter&);
    std::optional<ElementType> creates;  // nothing for the arrow
    BandShape band = BandShape::None;
};

// In the order of the tool bar.
std::span<const DesignTool> DesignTools();
inline const DesignTool& ArrowTool() { return DesignTools().front(); }

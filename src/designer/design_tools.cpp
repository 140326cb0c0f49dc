#include "designer/design_tools.h"

#include "designer/design_icons.h"

namespace {

constexpr DesignTool kTools[] = {
    {"Arrow", "Move / Select Template Elements", design_icons::Arrow, {}, BandShape::Box},
    {"Picture", "New Picture Image.", design_icons::Picture, ElementType::Image},
    {"Text", "New Text / Invoice Variable.", design_icons::Text, ElementType::Text},
    {"Line", "Line Tool.", design_icons::Line, ElementType::Line, BandShape::Line},
    {"Box", "Box Tool.", design_icons::Box, ElementType::Box, BandShape::Box},
    {"Circle", "Circle Tool.", design_icons::Circle, ElementType::Circle, BandShape::Circle},
    {"Var", "Invoice Variable.", design_icons::Variable, ElementType::Variable},
    {"StreamArea", "Define the stream area.", design_icons::StreamArea, ElementType::Stream,
     BandShape::Box},
    {"NoAdjustment", "Use this object to prevent page depth alignment.", design_icons::NoAdjustment,
     ElementType::NoAdjustment},
    {"NoPageNumber", "This tool stops auto page numbers from appearing", design_icons::NoPageNumber,
     ElementType::NoPageNumber},
    {"Tray", "Tray Selection", design_icons::Tray, ElementType::Tray},
    {"Barcode", "Barcode Variable", design_icons::Barcode, ElementType::Barcode},
};

}  // namespace

std::span<const DesignTool> DesignTools() { return kTools; }

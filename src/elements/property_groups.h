#pragma once

#include "elements/element_editor.h"
#include "elements/records.h"

// The groups of properties that several kinds hand to the property dialog and take back from it.
// Taking back a position passes over the lock.

// The position, the stream line and the page and visual rules.
ElementProperties OfferCommon(const CommonRecord& record);
void TakeCommon(const ElementProperties& properties, CommonRecord& record);

ElementProperties OfferPlace(const CommonRecord& record);
void TakePlace(const ElementProperties& properties, CommonRecord& record);

void OfferStyle(const ShapeStyle& style, ElementProperties& properties);
ShapeStyle StyleOf(const ElementProperties& properties);

void OfferFont(const ElementFont& font, ElementProperties& properties);
ElementFont FontOf(const ElementProperties& properties);

void OfferRows(const RowRule& rows, ElementProperties& properties);
RowRule RowsOf(const ElementProperties& properties);

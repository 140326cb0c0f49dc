#pragma once

#include <QSizeF>

#include "designer/selection.h"

// Moving and sizing the selected elements. Those that are locked stay as they are.
namespace arrange {

enum class Edge { Left, Top, Right, Bottom };
enum class Spacing { Equal, Increase, Decrease };

void Nudge(const Selection& selection, QPointF distance);

// These two go by the selection's reference element.
void Align(const Selection& selection, Edge edge);
void MakeSameSize(const Selection& selection, Qt::Orientations directions);

// Spreads the left or top edges evenly, over the same span or one half a millimetre off.
void SpaceSelected(const Selection& selection, bool horizontal, Spacing mode);
// Each element on its own.
void CenterOnPage(const Selection& selection, Qt::Orientations directions, QSizeF printable);

}  // namespace arrange

#pragma once

#include <QString>

class DesignElement;
class Surface;

namespace element_graphics {

inline bool show_group_numbers = false;

// These draw the grips and register them with the element, in place of those it had.
void DrawBoxGrips(DesignElement& element, Surface& surface);
void DrawCircleGrips(DesignElement& element, Surface& surface);
// The label has the same size on the screen at every preview ratio.
void DrawGroupLabel(const DesignElement& element, Surface& surface, double ratio = 1);

void SwapSingles(float& a, float& b);
void NormaliseRect(float& x1, float& y1, float& x2, float& y2);

void ShowMessage(const QString& prompt);

// Fields count from 1; one that is not there is empty.
QString GetField(QStringView text, QStringView delimiter, int n);
QString GetNulField(QStringView text, int n);

inline constexpr int kTransparentText = -1;
inline constexpr int kOpaqueText = 0;
// Any other value changes nothing.
void SetPrinterTransparent(int flag);

}  // namespace element_graphics

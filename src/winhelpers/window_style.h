#pragma once

#include <QSize>

class QWidget;

// Window sizes are stated in twips, 15 to a logical pixel.
constexpr int TwipsToPixels(int twips) { return (twips + (twips < 0 ? -7 : 7)) / 15; }
constexpr QSize TwipsToPixels(int width, int height) {
    return {TwipsToPixels(width), TwipsToPixels(height)};
}
constexpr int PixelsToTwips(int pixels) { return pixels * 15; }

inline constexpr int kSunkenEdge = 1;

namespace window_style {

// Adds the bits to the window's style. With kSunkenEdge a QFrame gets a sunken edge.
void Add(QWidget* window, int style);
// The bits added so far.
int Of(const QWidget* window);

}  // namespace window_style

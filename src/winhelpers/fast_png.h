#pragma once

#include <QByteArray>
#include <QImage>

namespace fast_png {

// A lossless PNG of the picture, made for speed more than for size: a page of text takes a few
// milliseconds and a few tens of kilobytes. A grey picture is stored with one byte a pixel. The
// resolution is kept; an alpha channel is not.
QByteArray Encode(const QImage& picture);

}  // namespace fast_png

#include "winhelpers/window_style.h"

#include <QFrame>
#include <QVariant>

namespace window_style {
namespace {

constexpr char kStyleProperty[] = "extendedStyle";

}  // namespace

void Add(QWidget* window, int style) {
    window->setProperty(kStyleProperty, Of(window) | style);
    auto* frame = qobject_cast<QFrame*>(window);
    if (frame && style & kSunkenEdge) {
        frame->setFrameShape(QFrame::StyledPanel);
        frame->setFrameShadow(QFrame::Sunken);
    }
}

int Of(const QWidget* window) { return window->property(kStyleProperty).toInt(); }

}  // namespace window_style

#include "winhelpers/window_style.h"

#include <QFrame>
#include <QVariant>

namespace window_style {
namespace {

constexpr char kStyleProperty[] = "extendedStyle";

}  // namespace

void AddWindowExStyle(QWidget* hWnd, int style) {
    hWnd->setProperty(kStyleProperty, WindowExStyle(hWnd) | style);
    auto* frame = qobject_cast<QFrame*>(hWnd);
    if (frame && style & WS_EX_DLGMODALFRAME) {
        frame->setFrameShape(QFrame::StyledPanel);
        frame->setFrameShadow(QFrame::Sunken);
    }
}

int WindowExStyle(const QWidget* hWnd) { return hWnd->property(kStyleProperty).toInt(); }

}  // namespace window_style

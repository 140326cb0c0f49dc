#include "shell/splitter.h"

#include <QFrame>

void Splitter::SetGrip(QWidget* grip) {
    grip_ = grip;
    if (auto* frame = qobject_cast<QFrame*>(grip)) frame->setFrameShape(QFrame::NoFrame);
    if (grip) SetPointer();
}

void Splitter::SetOrientation(int orientation) {
    orientation_ = orientation;
    if (!grip_) return;
    SetPointer();
    borders_ = Horizontal() ? std::array{0, 64, 0, 64} : std::array{64, 0, 64, 0};
}

void Splitter::SetPointer() {
    grip_->setCursor(Horizontal() ? Qt::SizeVerCursor : Qt::SizeHorCursor);
}

void Splitter::StartDrag(QWidget* owner, int x, int y) {
    delete bar_;
    bar_ = new QWidget(owner);
    bar_->setObjectName("SplitterBar");
    bar_->setAttribute(Qt::WA_TransparentForMouseEvents);
    bar_->setAutoFillBackground(true);
    bar_->setBackgroundRole(QPalette::WindowText);
    Drag(x, y);
    bar_->show();
}

void Splitter::Drag(int x, int y) {
    if (!bar_) return;
    const QRect limits = Limits();
    const QPoint place = Confine({x, y});
    // Held at a limit, the bar is a pixel thicker.
    if (Horizontal()) {
        const bool free = y >= limits.y() && y < limits.y() + limits.height();
        bar_->setGeometry(limits.x(), place.y() - 2, limits.width(), free ? 4 : 5);
    } else {
        bar_->setGeometry(place.x() - 2, limits.y(), place.x() == x ? 4 : 5, limits.height());
    }
}

bool Splitter::EndDrag(int x, int y) {
    if (!bar_) return false;
    if (grip_ && grip_->parentWidget()) {
        const QPoint on_screen = bar_->parentWidget()->mapToGlobal(Confine({x, y}) - QPoint(2, 2));
        const QPoint place = grip_->parentWidget()->mapFromGlobal(on_screen);
        grip_->move(Horizontal() ? QPoint(grip_->x(), place.y()) : QPoint(place.x(), grip_->y()));
    }
    delete bar_;
    return true;
}

QRect Splitter::Limits() const {
    return bar_->parentWidget()->rect().marginsRemoved(
        {Border(kLeft), Border(kTop), Border(kRight), Border(kBottom)});
}

// Not std::clamp: in a very small owner the limits cross.
QPoint Splitter::Confine(QPoint place) const {
    const QRect limits = Limits();
    return {std::max(limits.x(), std::min(place.x(), limits.x() + limits.width())),
            std::max(limits.y(), std::min(place.y(), limits.y() + limits.height()))};
}

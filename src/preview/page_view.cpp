#include "preview/page_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "winhelpers/icons.h"

namespace {

QCursor Magnifier(double density) {
    const QIcon icon = icons::Make([](QPainter& painter) {
        for (const QPen& pen : {QPen(Qt::white, 4), QPen(Qt::black, 2)}) {
            painter.setPen(pen);
            painter.drawEllipse(QPointF(9, 9), 6.5, 6.5);
            painter.drawLine(QPointF(14.5, 14.5), QPointF(21, 21));
        }
    });
    return QCursor(icon.pixmap({24, 24}, density), 9, 9);
}

}  // namespace

PageView::PageView(QWidget* parent) : QWidget(parent) {
    setObjectName("picPagePreview");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setCursor(Magnifier(devicePixelRatioF()));
    hide();
}

void PageView::SetPicture(const QImage& picture) {
    // A page made for a fax or an e-mail has more pixels than the screen can show.
    const QSize pixels = size() * devicePixelRatioF();
    const bool too_fine = picture.width() > pixels.width() + 2;
    picture_ = QPixmap::fromImage(
        too_fine ? picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                 : picture);
    picture_.setDevicePixelRatio(devicePixelRatioF());
    update();
}

void PageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (picture_.devicePixelRatio() == devicePixelRatioF() &&
        picture_.deviceIndependentSize().width() > width() - 2) {
        painter.drawPixmap(0, 0, picture_);
    } else {  // the window has moved to a screen of another density
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), picture_);
    }
}

void PageView::mousePressEvent(QMouseEvent* event) { event->accept(); }

void PageView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit ZoomStep(1);
    if (event->button() == Qt::RightButton) emit ZoomStep(-1);
}

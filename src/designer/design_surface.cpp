#include "designer/design_surface.h"

#include <cmath>

#include <QMouseEvent>
#include <QPainter>

#include "capture/margin_guides.h"
#include "capture/page.h"
#include "designer/arrangement.h"

namespace {

Qt::KeyboardModifiers KeyState(const QInputEvent& event) {
    return event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

Qt::CursorShape PointerFor(int hit, bool button_held) {
    constexpr Qt::CursorShape kResizing[] = {Qt::SizeVerCursor, Qt::SizeBDiagCursor,
                                             Qt::SizeHorCursor, Qt::SizeFDiagCursor};
    if (hit >= kGripTop) return kResizing[(hit - kGripTop) % std::size(kResizing)];
    return hit == kHitBody && button_held ? Qt::SizeAllCursor : Qt::CrossCursor;
}

// Null for a key that is no arrow.
QPointF DirectionOf(int key) {
    return QPointF((key == Qt::Key_Right) - (key == Qt::Key_Left),
                   (key == Qt::Key_Down) - (key == Qt::Key_Up));
}

// On either side of a thin line, in pixels of the screen: two whole pixels, and half a pixel more
// for where the stroke itself falls between pixels.
constexpr double kAimPixels = 2.5;

QString Measures(QPointF point, const char* separator) {
    return Page::FormatMeasure(float(point.x())) + separator +
           Page::FormatMeasure(float(point.y()));
}

}  // namespace

DesignSurface::DesignSurface(Page& page, const ElementList& elements, Selection& selection)
    : page_(page), elements_(elements), selection_(selection) {
    setObjectName("picPagePreview(0)");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

void DesignSurface::Redraw() {
    PictureSurface::Sheet sheet = page_.canvas.CurrentSheet();
    sheet.density = devicePixelRatioF();
    selection_.reach = float(kAimPixels * kMmPerPixel / sheet.ratio);
    for (PictureSurface* surface : {&picture_, &outlines_}) {
        surface->Clear();
        surface->SetSheet(sheet);
    }
    for (const int layer : {0, 1}) {
        for (const ElementPtr& element : elements_) {
            if (element->ZIndex() != layer) continue;
            element->SetLeftGap(float(page_.left_gap));
            element->SetTopGap(float(page_.top_gap));
            element->Render(picture_, page_.pictures, sheet.ratio, false);
        }
    }
    DrawMarginGuides(page_, picture_);
    resize(picture_.LogicalSize());
    update();
}

void DesignSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(rect(), picture_.Image());
    if (drag_ == Drag::None) return;
    // White leaves the page as it is; the outlines show on any colour.
    painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    painter.drawImage(rect(), outlines_.Image());
}

void DesignSurface::mousePressEvent(QMouseEvent* event) {
    const QPointF point = PointOf(*event);
    if (event->button() == Qt::LeftButton) {
        band_ = {point, point};
        button_held_ = true;
        drag_ = Drag::None;
        selection_.SelectElementAt(point, KeyState(*event));
        emit RedrawWanted();
    } else if (event->buttons() == Qt::RightButton) {
        emit MenuWanted(point - Gap(), event->globalPosition().toPoint());
    }
}

void DesignSurface::mouseMoveEvent(QMouseEvent* event) {
    const QPointF point = PointOf(*event);
    // A dialog that opens under a held button takes its release.
    if (!(event->buttons() & Qt::LeftButton)) button_held_ = false;
    if (button_held_ && (drag_ != Drag::None || point != band_.p1()))
        DragTo(point, KeyState(*event));
    setCursor(PointerFor(selection_.HitTestElements(point), button_held_));
    emit Located(Location(point));
}

void DesignSurface::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !std::exchange(button_held_, false)) return;
    drag_ = Drag::None;
    update();
    if (tool_->creates) {
        emit Drawn(*tool_->creates, band_.translated(-Gap()));
        return;
    }
    if (!band_.isNull()) selection_.SelectEnclosed({band_.p1(), band_.p2()});
    emit RedrawWanted();
}

void DesignSurface::keyPressEvent(QKeyEvent* event) {
    event->setAccepted(!DirectionOf(event->key()).isNull());
}

// A key that is held down moves the selection once.
void DesignSurface::keyReleaseEvent(QKeyEvent* event) {
    const QPointF direction = DirectionOf(event->key());
    if (direction.isNull() || event->isAutoRepeat() || button_held_) return;
    arrange::Nudge(selection_, direction * (KeyState(*event) == Qt::ControlModifier ? 0.5 : 1));
    emit RedrawWanted();
}

QPointF DesignSurface::PointOf(const QMouseEvent& event) const {
    return event.position() * kMmPerPixel / picture_.CurrentSheet().ratio;
}

QPointF DesignSurface::Gap() const { return {page_.left_gap, page_.top_gap}; }

QString DesignSurface::Location(QPointF point) const {
    if (!button_held_ || !tool_->creates) return "Mouse Pos: " + Measures(point - Gap(), ", ");
    const QString start = QString(tool_->key) + ": " + Measures(band_.p1() - Gap(), ",");
    if (tool_->band == BandShape::Circle) {
        return start + " Radius " + Page::FormatMeasure(float(std::abs(band_.dx())));
    }
    return start + " - " + Measures(point - Gap(), ",");
}

void DesignSurface::DragTo(QPointF point, Qt::KeyboardModifiers shift) {
    if (drag_ == Drag::None) {
        const bool band =
            tool_->creates || selection_.focus_index < 0 || shift == Qt::ShiftModifier;
        drag_ = band ? Drag::Band : Drag::Elements;
    }
    if (drag_ == Drag::Band) band_.setP2(point);
    const QPointF target = point - Gap();
    for (const ElementPtr& element : Dragged()) {
        element->DragTo(selection_.hit_grip, float(target.x()), float(target.y()));
    }
    DrawOutlines();
}

// A grip drags its own element, a body the whole selection.
std::vector<ElementPtr> DesignSurface::Dragged() const {
    if (drag_ != Drag::Elements || selection_.focus_index >= elements_.size()) return {};
    if (selection_.hit_grip == kHitBody) return selection_.Selected();
    return {elements_[selection_.focus_index]};
}

void DesignSurface::DrawOutlines() {
    outlines_.Clear();
    if (drag_ == Drag::Band) DrawRubberBand();
    for (const ElementPtr& element : Dragged()) {
        if (element->Locked()) continue;
        element->Render(outlines_, page_.pictures, outlines_.CurrentSheet().ratio, true);
    }
    update();
}

void DesignSurface::DrawRubberBand() {
    const Surface::Saved saved(outlines_);
    outlines_.SetDrawMode(DrawMode::Xor);
    outlines_.SetDrawStyle(DrawStyle::Dot);
    outlines_.SetForeColour(RGB(255, 255, 255));
    switch (tool_->band) {
        case BandShape::Box:
            return outlines_.Box(band_.p1(), band_.p2());
        case BandShape::Line:
            return outlines_.Line(band_.p1(), band_.p2());
        case BandShape::Circle:
            return outlines_.Circle(band_.p1(), std::abs(band_.dx()));
        case BandShape::None:
            return;
    }
}

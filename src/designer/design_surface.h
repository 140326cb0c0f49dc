#pragma once

#include <QLineF>
#include <QWidget>

#include "designer/design_tools.h"
#include "designer/selection.h"
#include "platform/picture_surface.h"

class Page;

// The design page. It shows the elements, and turns the mouse and the keys into commands on them.
// Its points are millimetres from the sheet's corner, gaps included.
class DesignSurface : public QWidget {
    Q_OBJECT

public:
    DesignSurface(Page& page, const ElementList& elements, Selection& selection);

    void SetTool(const DesignTool& tool) { tool_ = &tool; }
    // Takes the size of the page's screen sheet and draws everything afresh.
    void Redraw();

signals:
    void RedrawWanted();
    // These two give millimetres from the corner of the printable area.
    void Drawn(ElementType type, QLineF drag);
    void MenuWanted(QPointF position, QPoint on_screen);
    void Located(const QString& text);

private:
    enum class Drag { None, Band, Elements };

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

    QPointF PointOf(const QMouseEvent& event) const;
    QPointF Gap() const;
    QString Location(QPointF point) const;

    void DragTo(QPointF point, Qt::KeyboardModifiers shift);
    std::vector<ElementPtr> Dragged() const;
    void DrawOutlines();
    void DrawRubberBand();

    Page& page_;
    const ElementList& elements_;
    Selection& selection_;
    PictureSurface picture_;
    // Laid over the picture during a drag, and wiped at each move. Drawing them a second time would
    // not do: XOR does not take a smoothed group number away again.
    PictureSurface outlines_;

    const DesignTool* tool_ = &ArrowTool();
    bool button_held_ = false;
    QLineF band_;             // from the press; the end follows the pointer only in a band drag
    Drag drag_ = Drag::None;  // settled by the first move after the press
};

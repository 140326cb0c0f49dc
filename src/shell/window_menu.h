#pragma once

#include <QMenu>

class QMdiArea;

// The "Window" menu: it arranges the job windows and lists them.
class WindowMenu : public QMenu {
public:
    WindowMenu(QMdiArea& area, QWidget* parent);

private:
    // Horizontal tiles lie one above the other.
    void Tile(Qt::Orientation orientation);
    void Cascade();
    // Lines the minimised windows up along the bottom; the result is the room left above them.
    QRect ArrangeIcons();
    void ListWindows();

    QMdiArea& area_;
    QList<QAction*> window_entries_;
};

#include "shell/window_menu.h"

#include <QMdiArea>
#include <QMdiSubWindow>

WindowMenu::WindowMenu(QMdiArea& area, QWidget* parent) : QMenu("&Window", parent), area_(area) {
    addAction("Tile &Horizontally", [this] { Tile(Qt::Horizontal); })->setObjectName("mnuTile(0)");
    addAction("Tile &Vertically", [this] { Tile(Qt::Vertical); })->setObjectName("mnuTile(1)");
    addAction("&Cascade", [this] { Cascade(); })->setObjectName("mnuTile(2)");
    addAction("&Arrange Icons", [this] { ArrangeIcons(); })->setObjectName("mnuTile(3)");
    addSeparator();
    connect(this, &QMenu::aboutToShow, this, &WindowMenu::ListWindows);
}

void WindowMenu::Tile(Qt::Orientation orientation) {
    const QRect room = ArrangeIcons();
    QList<QMdiSubWindow*> windows = area_.subWindowList();
    windows.removeIf([](QWidget* window) { return window->isHidden() || window->isMinimized(); });
    for (QMdiSubWindow* window : windows) window->showNormal();

    const int count = windows.size();
    for (int i = 0; i < count; ++i) {
        const int width = room.width() / count;
        const int height = room.height() / count;
        windows[i]->setGeometry(orientation == Qt::Horizontal
                                    ? QRect(0, i * height, room.width(), height)
                                    : QRect(i * width, 0, width, room.height()));
    }
}

// Qt's cascade shrinks each window to its size hint, which leaves no room for a page.
void WindowMenu::Cascade() {
    constexpr int kStep = 24;
    const QRect room = ArrangeIcons();
    int offset = 0;
    for (QMdiSubWindow* window : area_.subWindowList(QMdiArea::StackingOrder)) {
        if (window->isHidden() || window->isMinimized()) continue;
        if (window->isMaximized()) window->showNormal();
        window->setGeometry({QPoint(offset, offset), room.size() * 0.75});
        offset += kStep;
        if (offset > room.height() / 4) offset = 0;
    }
}

QRect WindowMenu::ArrangeIcons() {
    QRect room({0, 0}, area_.maximumViewportSize());
    int x = room.width();
    for (QMdiSubWindow* window : area_.subWindowList()) {
        if (!window->isMinimized()) continue;
        if (x + window->width() > room.width()) {
            x = 0;
            room.setHeight(room.height() - window->height());
        }
        window->move(x, room.height());
        x += window->width();
    }
    return room;
}

void WindowMenu::ListWindows() {
    qDeleteAll(std::exchange(window_entries_, {}));
    for (QMdiSubWindow* window : area_.subWindowList()) {
        const qsizetype number = window_entries_.size() + 1;
        const QString caption = QString(number < 10 ? "&%1 " : "%1 ").arg(number);
        QAction* entry = addAction(caption + window->windowTitle(), window, [this, window] {
            if (window->isMinimized()) window->showNormal();
            area_.setActiveSubWindow(window);
        });
        entry->setCheckable(true);
        entry->setChecked(window == area_.currentSubWindow());
        window_entries_.append(entry);
    }
}

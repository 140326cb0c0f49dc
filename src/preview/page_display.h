#pragma once

#include <array>

#include <QPointer>
#include <QWidget>

class PageFiles;
class PageView;
class QScrollBar;

// The page area: two pages side by side, or the design page, and the scroll bars that move them.
class PageDisplay : public QWidget {
    Q_OBJECT

public:
    static constexpr QColor kDeskColour{0x86, 0x8c, 0x94};

    explicit PageDisplay(QWidget* parent = nullptr);

    // Loads the pages from `first` on, as many as there are views and pages; gives their number.
    int ShowPages(const PageFiles& pages, int first);
    // Shows this page, at whatever size it gives itself, in place of the document's.
    void ShowDesignPage(QWidget& page);
    void HidePages();

    void ScrollHome();

signals:
    void ZoomStep(int step);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    QScrollBar* MakeScrollBar(Qt::Orientation orientation, const char* name);
    void PlacePages();

    QWidget* desk_;
    QScrollBar* horizontal_bar_;
    QScrollBar* vertical_bar_;
    std::array<PageView*, 2> views_;
    QPointer<QWidget> design_page_;
    QList<QWidget*> shown_;
    QPoint wheel_turn_;  // what has not yet added up to a step
};

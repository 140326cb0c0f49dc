#pragma once

#include <QPixmap>
#include <QWidget>

// One page of the display.
class PageView : public QWidget {
    Q_OBJECT

public:
    explicit PageView(QWidget* parent);

    // Scaled to the view's size; a null picture leaves the page blank.
    void SetPicture(const QImage& picture);

signals:
    // Up by a click with the left button, down by one with the right.
    void ZoomStep(int step);

private:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    QPixmap picture_;
};

#pragma once

#include <QWidget>

class QLabel;

// The viewer's window: one picture, scaled to follow the window.
class ImageView : public QWidget {
public:
    ImageView();

    // False, with the window still hidden, when the file is no picture.
    bool ShowPicture(const QString& file);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RestoreNaturalSize();

    QLabel* picture_;
    QSize natural_;  // with the border; invalid until a picture is loaded
};

#pragma once

#include <functional>

#include <QIcon>
#include <QIconEngine>
#include <QPainter>

// An icon drawn by code on a grid of 24 by 24, so that it is sharp at every size and density.
class PaintedIcon : public QIconEngine {
public:
    using Drawing = std::function<void(QPainter&)>;

    static QIcon From(Drawing drawing) { return QIcon(new PaintedIcon(std::move(drawing))); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / 24.0, rect.height() / 24.0);
        if (mode == QIcon::Disabled) painter->setOpacity(0.25);
        drawing_(*painter);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap picture(size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        paint(&painter, picture.rect(), mode, state);
        return picture;
    }

    QIconEngine* clone() const override { return new PaintedIcon(drawing_); }

private:
    explicit PaintedIcon(Drawing drawing) : drawing_(std::move(drawing)) {}

    Drawing drawing_;
};

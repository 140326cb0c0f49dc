#pragma once

#include <array>

#include <QPointer>
#include <QWidget>

// Drags a grip: while the button is held a bar follows the pointer inside the owner window, and on
// release the grip moves to where the bar was. All places are pixels of the owner.
class Splitter {
public:
    enum BorderType { kLeft = 1, kTop, kRight, kBottom };
    enum { kVerticalBar = 1, kHorizontalBar = 2 };

    Splitter() = default;
    Splitter(const Splitter&) = delete;
    Splitter& operator=(const Splitter&) = delete;
    ~Splitter() { delete bar_; }

    QWidget* Grip() const { return grip_; }
    void SetGrip(QWidget* grip);

    // The distance that the bar keeps from an edge of the owner.
    void SetBorder(BorderType side, int size) { borders_.at(side - 1) = size; }
    int Border(BorderType side) const { return borders_.at(side - 1); }

    int Orientation() const { return orientation_; }
    // Once there is a grip, this also resets the four borders.
    void SetOrientation(int orientation);

    void StartDrag(QWidget* owner, int x, int y);
    // Both are ignored outside a drag; the result is true when one has ended.
    void Drag(int x, int y);
    bool EndDrag(int x, int y);

private:
    bool Horizontal() const { return orientation_ == kHorizontalBar; }
    void SetPointer();
    QRect Limits() const;
    QPoint Confine(QPoint place) const;

    QPointer<QWidget> grip_;
    int orientation_ = kVerticalBar;
    std::array<int, 4> borders_{64, 0, 64, 0};
    QPointer<QWidget> bar_;  // a child of the owner, for as long as a drag lasts
};

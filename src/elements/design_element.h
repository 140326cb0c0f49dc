#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QRectF>
#include <QString>

#include "elements/records.h"

class PictureLoader;

enum class ElementType {
    Text,
    Variable,
    Box,
    Line,
    Circle,
    Image,
    Stream,
    NoAdjustment,
    NoPageNumber,
    Tray,
    Barcode,
};

// What a point hits. The grips are numbered clockwise.
enum HitCode {
    kHitNothing = -1,
    kHitBody,
    kGripTop,
    kGripTopRight,
    kGripRight,
    kGripBottomRight,
    kGripBottom,
    kGripBottomLeft,
    kGripLeft,
    kGripTopLeft,
};

// One of the things a template is made of. What all kinds do alike is done here.
class DesignElement {
public:
    // A ratio that makes a tray element set up the printer without showing its label.
    static constexpr double kApplyOnly = -1;

    DesignElement() = default;
    DesignElement(const DesignElement&) = delete;
    DesignElement& operator=(const DesignElement&) = delete;
    virtual ~DesignElement() = default;

    virtual ElementType Type() const = 0;

    // These four setters do nothing while the element is locked, and otherwise mark it as changed.
    float Left() const { return Common().left; }
    float Top() const { return Common().top; }
    float Width() const { return Common().width; }
    float Height() const { return Common().height; }
    void SetLeft(float left);
    void SetTop(float top);
    void SetWidth(float width);
    void SetHeight(float height);

    // These three mark it as changed, locked or not.
    bool Locked() const { return Common().locked; }
    int ZIndex() const { return Common().z_index; }
    int Group() const { return Common().group; }
    void SetLocked(bool locked);
    void SetZIndex(int layer);
    void SetGroup(int group);

    float OffsetX() const { return Common().offset_x; }
    float OffsetY() const { return Common().offset_y; }
    int StreamNumber() const { return Common().stream_number; }
    StreamPart StreamMode() const { return Common().stream_mode; }
    PageRule PageMethod() const { return Common().page_method; }
    const QString& DependantVariable() const { return Common().dependant_variable; }
    void SetOffsetX(float offset) { Common().offset_x = offset; }
    void SetOffsetY(float offset) { Common().offset_y = offset; }
    void SetStreamNumber(int number) { Common().stream_number = number; }
    void SetStreamMode(StreamPart part) { Common().stream_mode = part; }

    // The page's unprintable edges, added when drawing on a picture.
    float LeftGap() const { return left_gap_; }
    float TopGap() const { return top_gap_; }
    void SetLeftGap(float gap) { left_gap_ = gap; }
    void SetTopGap(float gap) { top_gap_ = gap; }

    bool Selected() const { return selected_; }
    void SetSelected(bool selected) { selected_ = selected; }
    // The reference element of a multiple selection.
    bool HotFocus() const { return hot_focus_; }
    void SetHotFocus(bool hot) { hot_focus_ = hot; }

    // Changed since it last wrote its line.
    bool NeedsSave() const { return needs_save_; }

    // Draws the element, or with `xor_mode` an outline that a second drawing takes away again, and
    // leaves the surface's state as it found it. Never throws.
    virtual void Render(Surface& surface, PictureLoader& loader, double ratio, bool xor_mode);
    // Gives the element the size that Render on this surface would, and draws nothing.
    void Measure(Surface& surface, PictureLoader& loader);

    // Where the element lies begins here, gaps not included; a circle lies in the square around it.
    QPointF TopLeft() const;

    // The point includes the gaps. Grips are known from the last time they were drawn. The reach,
    // in millimetres, is how near a press must come to an element too thin to aim at.
    int HitTest(float x, float y, float reach = 0) const;
    void ClearGrips() { grips_.clear(); }
    void AddGrip(int number, float left, float top, float right, float bottom);
    // Drags the body or a grip to the point, which does not include the gaps.
    void DragTo(int grip, float x, float y);

    // Lets the user edit the element. True when that was cancelled and nothing changed.
    virtual bool EditProperties();
    // Only texts and variables take the font.
    virtual void TakeFont(const ElementFont&) {}

    // The binary record. Throws RunError for a number that its field cannot hold.
    virtual QByteArray CopyOut() const = 0;
    // A truncated record shows a message, throws RunError and leaves the element as it was.
    virtual void CopyIn(QByteArrayView record) = 0;
    // The element's line in a template or capture file, without a line end.
    QByteArray WriteOutput();

    // Offers a merge pair, "name~value". True when it changed the element.
    virtual bool Fill(QStringView) { return false; }
    // Takes a snapshot of the property record, and goes back to it.
    virtual void SaveRecord() = 0;
    virtual void RestoreRecord() = 0;

protected:
    struct Edges {
        float left, top, right, bottom;

        Edges Ordered() const;
        bool Holds(float x, float y) const;
        // Each pair of edges closer than twice the reach moves apart by the reach.
        Edges Thickened(float reach) const;
    };

    // The edges that a grip moves.
    struct GripSides {
        bool left, top, right, bottom;
    };
    static GripSides SidesOf(int grip);

    // One drawing of an element.
    struct Drawing {
        Surface& surface;
        PictureLoader& loader;
        QPointF gap;
        bool xor_mode;  // the surface then has the outline's pen already
    };

    virtual CommonRecord& Common() = 0;
    virtual const CommonRecord& Common() const = 0;
    void MarkChanged() { needs_save_ = true; }

    // As stored: the corners are not put in order.
    Edges Rectangle() const;
    QRectF PlaceIn(const Drawing& drawing) const;
    void DrawRectangle(const Drawing& drawing) const;
    void Move(float x, float y);

    // The steps in which the kinds differ; those given here are the box's. The first three may
    // change the surface's state as they like.
    virtual void TakeSize(Surface&, PictureLoader&) {}
    virtual void Draw(const Drawing& drawing) = 0;
    virtual void DrawGrips(Surface& surface);
    virtual Edges Body() const { return Rectangle().Ordered(); }
    // These two return whether the element changed.
    virtual bool Drag(int grip, float x, float y);
    virtual bool Edit() { return false; }

private:
    struct Grip {
        int number;
        Edges square;
    };

    void SetGeometry(float CommonRecord::*field, float value);

    std::vector<Grip> grips_;
    float left_gap_ = 0;
    float top_gap_ = 0;
    bool selected_ = false;
    bool hot_focus_ = false;
    bool needs_save_ = false;
};

using ElementPtr = std::shared_ptr<DesignElement>;

// An element with its property record. Every kind can be made from one: BoxElement box(record).
template <class Record>
class RecordElement : public DesignElement {
public:
    RecordElement() = default;
    explicit RecordElement(Record record) : record_(std::move(record)) {}

    const Record& PropertyRecord() const { return record_; }

    void SaveRecord() final { saved_ = record_; }
    void RestoreRecord() final { record_ = saved_; }

protected:
    CommonRecord& Common() final { return record_; }
    const CommonRecord& Common() const final { return record_; }

    Record record_;

private:
    Record saved_;
};

// An element whose content decides its size: any grip only moves it.
template <class Record>
class SelfSizedElement : public RecordElement<Record> {
public:
    using RecordElement<Record>::RecordElement;

protected:
    DesignElement::Edges Body() const final { return this->Rectangle(); }

    bool Drag(int, float x, float y) final {
        this->Move(x, y);
        return true;
    }
};

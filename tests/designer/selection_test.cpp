#include "designer/selection.h"

#include "designer/arrangement.h"
#include "designer/design_clipboard.h"
#include "support/installation.h"
#include "support/pdf.h"

namespace {

using enum ElementType;
using testing::ElementsAre;
using testing::IsEmpty;

class Elements : public testing::Test {
protected:
    DesignElement& Add(ElementType type, const QRectF& place) {
        const ElementPtr element = NewElement(type);
        element->SetLeft(float(place.x()));
        element->SetTop(float(place.y()));
        element->SetWidth(float(place.width()));
        element->SetHeight(float(place.height()));
        list.Append(element);
        return *element;
    }

    std::vector<int> Selected() const {
        std::vector<int> indexes;
        for (int index = 0; index < list.size(); ++index) {
            if (list[index]->Selected()) indexes.push_back(index);
        }
        return indexes;
    }

    ElementList list;
    Selection selection{list};
};

TEST_F(Elements, PressesSelectByTheKeysHeld) {
    Add(Box, {10, 10, 20, 20}).SetZIndex(1);
    Add(Box, {20, 20, 20, 20});
    Add(Box, {60, 10, 10, 10});
    const QPointF first(12, 12), overlap(25, 25), third(65, 15), nothing(100, 100);
    const struct {
        QPointF point;
        Qt::KeyboardModifiers keys;
        std::vector<int> selected;
        int reference;
    } kPresses[] = {
        {overlap, {}, {1}, 0},
        {third, Qt::ControlModifier, {1, 2}, 2},
        {overlap, Qt::ControlModifier, {1, 2}, 1},
        {third, {}, {1, 2}, 2},
        {nothing, Qt::ShiftModifier, {1, 2}, 2},
        {first, Qt::ControlModifier | Qt::ShiftModifier, {0}, 0},
        {nothing, Qt::ControlModifier, {}, 0},
    };
    for (const auto& press : kPresses) {
        SCOPED_TRACE(&press - kPresses);
        selection.SelectElementAt(press.point, press.keys);
        EXPECT_EQ(Selected(), press.selected);
        EXPECT_EQ(selection.HotFocusIndex(), press.reference);
    }
}

TEST_F(Elements, ABandAddsWhatItWhollyEnclosesEdgesIncluded) {
    Add(Box, {100, 100, 5, 5}).SetSelected(true);
    Add(Box, {10, 10, 40, 40});
    Add(Line, {40, 20, -20, 0});
    Add(Circle, {30, 30, 5, 60});  // only the width is its radius
    Add(Circle, {12, 12, 5, 5});
    Add(Box, {45, 45, 10, 2});

    selection.SelectEnclosed({QPointF(50, 50), QPointF(10, 10)});
    EXPECT_THAT(Selected(), ElementsAre(0, 1, 2, 3));
    EXPECT_EQ(selection.HotFocusIndex(), 3);
}

TEST_F(Elements, OnlyWhatCanBeResizedShowsItsGripsToThePointer) {
    Add(Box, {10, 10, 20, 20}).AddGrip(kGripRight, 29, 19, 31, 21);
    Add(Text, {10, 50, 20, 20}).AddGrip(kGripRight, 29, 59, 31, 61);
    EXPECT_EQ(selection.HitTestElements({30.5, 20}), kGripRight);
    EXPECT_EQ(selection.HitTestElements({30.5, 60}), kHitBody);
    EXPECT_EQ(selection.HitTestElements({30.5, 40}), kHitNothing);
}

TEST_F(Elements, CirclesAreArrangedByTheSquareAroundThem) {
    const DesignElement& box = Add(Box, {0, 0, 30, 8});
    const DesignElement& small = Add(Circle, {90, 90, 5, 5});
    Add(Circle, {50, 50, -10, 0});  // drawn to the left
    selection.SelectAll();

    arrange::Align(selection, arrange::Edge::Left);
    arrange::Align(selection, arrange::Edge::Bottom);
    EXPECT_THAT(BoundingBox(box), IsAt({40, 52, 30, 8}));
    EXPECT_THAT(BoundingBox(small), IsAt({40, 50, 10, 10}));

    arrange::MakeSameSize(selection, Qt::Horizontal);
    EXPECT_THAT(BoundingBox(box), IsAt({40, 52, 20, 8}));
    EXPECT_THAT(BoundingBox(small), IsAt({35, 45, 20, 20}));

    arrange::CenterOnPage(selection, Qt::Horizontal | Qt::Vertical, {200, 100});
    EXPECT_THAT(BoundingBox(small), IsAt({90, 40, 20, 20}));
}

TEST_F(Elements, CopiesAreUnlockedIndependentAndNeverAStreamArea) {
    Add(Stream, {0, 0, 100, 100});
    DesignElement& box = Add(Box, {20, 30, 5, 5});
    box.SetStreamNumber(2);
    box.SetLocked(true);
    Add(Line, {10, 50, 8, -3});
    selection.SelectAll();

    DesignClipboard clipboard;
    clipboard.Copy(selection.Selected());
    clipboard.CopiesAt({0, 0}).front()->SetWidth(99);
    const std::vector<ElementPtr> copies = clipboard.CopiesAt({60, 60});
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(BoundingBox(*copies[0]), QRectF(60, 60, 5, 5));
    EXPECT_EQ(BoundingBox(*copies[1]), QRectF(50, 80, 8, -3));
    EXPECT_EQ(copies[0]->StreamNumber(), 2);
    EXPECT_TRUE(box.Locked());

    clipboard.Copy({list[0]});
    EXPECT_THAT(clipboard.CopiesAt({}), IsEmpty());
}

}  // namespace

#include "platform/picture_loader.h"
#include "platform/picture_surface.h"
#include "samples.h"

namespace {

class Geometry : public Installation {
protected:
    void DrawSelected(DesignElement& element) {
        element.SetSelected(true);
        element.Render(page_, loader_, 1, false);
    }

private:
    PictureSurface page_;
    PictureLoader loader_;
};

struct DragCase {
    int grip;
    float x, y;
    Place result;
};

template <class Element, class Record>
void ExpectDrags(Record record, std::initializer_list<DragCase> cases) {
    record.offset_x = 1;
    record.offset_y = 2;
    for (const DragCase& drag : cases) {
        SCOPED_TRACE("grip " + std::to_string(drag.grip));
        Element element(record);
        const Place before = PlaceOf(element);
        element.DragTo(drag.grip, drag.x, drag.y);
        EXPECT_EQ(PlaceOf(element), drag.result);
        EXPECT_EQ(element.NeedsSave(), drag.result != before);
    }
}

TEST_F(Geometry, BoxFollowsItsGripsButNeverTurnsInsideOut) {
    ExpectDrags<BoxElement>(At<BoxRecord>(10, 20, 30, 40),
                            {{kHitBody, 15, 25, {14, 23, 30, 40}},
                             {kGripTop, 15, 25, {10, 23, 30, 37}},
                             {kGripTopRight, 15, 25, {10, 23, 5, 37}},
                             {kGripRight, 10, 25, {10, 20, 0, 40}},
                             {kGripBottomRight, 15, 25, {10, 20, 5, 5}},
                             {kGripBottom, 15, 25, {10, 20, 30, 5}},
                             {kGripBottomLeft, 15, 25, {15, 20, 25, 5}},
                             {kGripLeft, 15, 25, {15, 20, 25, 40}},
                             {kGripTopLeft, 15, 25, {15, 25, 25, 35}},
                             {kGripBottomRight, 9, 25, {10, 20, 30, 40}}});
}

TEST_F(Geometry, LineKeepsItsStartOnItsCorner) {
    ExpectDrags<LineElement>(At<LineRecord>(10, 10, -5, 5), {{kHitBody, 15, 25, {14, 23, -5, 5}},
                                                             {kGripRight, 12, 0, {12, 10, -7, 5}},
                                                             {kGripLeft, 13, 0, {10, 10, 3, 5}}});
    ExpectDrags<LineElement>(At<LineRecord>(10, 10, 5, -5),
                             {{kGripTopRight, 20, 2, {10, 10, 10, -8}}});
}

TEST_F(Geometry, CircleChangesItsRadiusAndTextOnlyMoves) {
    ExpectDrags<CircleElement>(
        At<ShapeRecord>(50, 60, 10, 3),
        {{kGripTop, 0, 67, {50, 60, 7, 3}}, {kGripLeft, 30, 0, {50, 60, 20, 3}}});
    ExpectDrags<TextElement>(At<TextRecord>(10, 20, 30, 4),
                             {{kGripBottom, 15, 25, {14, 23, 30, 4}}});
}

TEST_F(Geometry, LockedElementsStayPutButChangeLayer) {
    for (const Sample& sample : Samples()) {
        SCOPED_TRACE(sample.tag.toStdString());
        const ElementPtr element = sample.Element();
        element->SetLeft(1);
        element->SetHeight(1);
        element->DragTo(kHitBody, 70, 70);
        EXPECT_EQ(element->CopyOut(), sample.Record());
        EXPECT_FALSE(element->NeedsSave());

        element->SetZIndex(0);
        EXPECT_TRUE(element->NeedsSave());
        element->WriteOutput();
        EXPECT_FALSE(element->NeedsSave());
    }
}

TEST_F(Geometry, GripsAreHitOnceDrawnAndWinOverTheBody) {
    BoxElement box(At<BoxRecord>(40, 60, -30, -40));
    box.SetLeftGap(5);
    box.SetTopGap(4);
    EXPECT_EQ(box.HitTest(15, 24), kHitBody);
    EXPECT_EQ(box.HitTest(14.9, 24), kHitNothing);

    DrawSelected(box);
    std::vector<int> hits;
    for (const float y : {23.5, 44.0, 64.5}) {
        for (const float x : {14.5, 30.0, 45.5}) hits.push_back(box.HitTest(x, y));
    }
    EXPECT_THAT(hits, testing::ElementsAre(8, 1, 2, 7, 0, 3, 6, 5, 4));

    LineElement level(At<LineRecord>(10, 20, 30, 0));
    DrawSelected(level);
    EXPECT_EQ(level.HitTest(40, 20), kGripRight);
}

TEST_F(Geometry, CircleIsHitInItsSquareWhicheverWayItWasDrawn) {
    for (const float width : {10, -10}) {
        CircleElement circle(At<ShapeRecord>(50, 60, width, 0));
        DrawSelected(circle);
        EXPECT_EQ(circle.HitTest(41, 51), kHitBody);
        EXPECT_EQ(circle.HitTest(39, 51), kHitNothing);
        EXPECT_EQ(circle.HitTest(50, 70.5), kGripBottom);
    }
}

}  // namespace

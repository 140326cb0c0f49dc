#include "page_fixture.h"

namespace {

constexpr double kTolerance = 0.3;
// Courier New 12.
constexpr double kCellWidth = 2.54;
constexpr double kCellHeight = 4.796;

void ExpectNear(const QRectF& actual, const QRectF& expected) {
    EXPECT_NEAR(actual.left(), expected.left(), kTolerance);
    EXPECT_NEAR(actual.top(), expected.top(), kTolerance);
    EXPECT_NEAR(actual.right(), expected.right(), kTolerance);
    EXPECT_NEAR(actual.bottom(), expected.bottom(), kTolerance);
}

using Drawing = PageFixture;

TEST_F(Drawing, TextLandsWhereTheCommandsPutItOnPaperAndOnScreen) {
    const struct {
        QString script;  // prints "X"
        QPointF place;
        double lift = 1;
    } cases[] = {
        {"LOCATE 12|40\nS X", {12, 40}},
        {"LANDSCAPE\nLOCATE 250|40\nS X", {250, 40}},
        {"SCALEMODE 0\nLOCATE 0.78|1.56\nS X", {20, 40}},
        {"YADJUST 3\nLOCATE 12|40\nS X", {12, 43}},
        {"LOCATE 12|40\nS    |;\nS X", {12 + 3 * kCellWidth, 40}},
        {"LOCATE 12|40\nS  |\nS X", {0, 40 + kCellHeight}},
        {"LOCATE 12|40\nS  \rX", {0, 40 + kCellHeight}},
        {"LOCATE 12|40\nS    |;\nLOCATEINC 5|6\nS X", {17 + 3 * kCellWidth, 46}},
        {"LOCATEINC 5|6\nS X", {5, 6}},
        {"LOCATELC 10|5\nLOCATELC 20|-1\nS X", {20 * kCellWidth, 5 * kCellHeight}},
        {"LOCATE 70|40\nSETHTAB 2\nS " + Page::HTab(20) + "X\1", {40, 40}},
        {"S " + Page::HTab(13) + "|\nS X", {0, kCellHeight}},
        {"LOCATE 12|40\nSETVTAB 3\nS " + Page::VTab(20) + "X", {12, 60}, 0},
        {"YADJUST 3\nRIGHTJUSTIFY 100|50|X", {100 - kCellWidth, 50}, 0},
    };
    const QString font = "FONTNAME Courier New\nFONTSIZE 12\n";
    const QRectF at_origin = InkBounds(Print(font + "S X").Raster());
    for (const auto& [script, place, lift] : cases) {
        SCOPED_TRACE(qPrintable(script));
        const QRectF expected = at_origin.translated(place);
        ExpectNear(InkBounds(Print(font + script).Raster()), expected);
        ExpectNear(InkBounds(Preview(font + script).at(0)), expected.translated(0, -lift));
    }
    const QRectF word = Print(font + "S X").Find("X");
    EXPECT_NEAR(word.left(), kMargin, kTolerance);
    EXPECT_NEAR(word.center().y(), kMargin + kCellHeight / 2, 0.5);
}

TEST_F(Drawing, FiguresLandWhereTheCommandsPutThemOnPaperAndOnScreen) {
    QImage logo(100, 50, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    logo.save(HostPath("logo.bmp"));
    const QString after_text = "FONTNAME Courier New\nFONTSIZE 12\nLOCATE 10|20\nS    |;\n";
    const std::pair<QString, QRectF> cases[] = {
        {"BOX 10|20|30|40|255|0", {10, 20, 30, 40}},
        {"YADJUSTLINES 4\nBOX 10|20|30|40|255|0", {10, 24, 30, 40}},
        {"LOCATE 10|20\nBOX -1|-1|30|40|255|0", {10, 20, 30, 40}},
        {after_text + "BOX -1|-1|30|40|255|0", {10 + 3 * kCellWidth, 20, 30, 40}},
        {after_text + "LINE -1|-1|30|40|0|4|B", {10 + 3 * kCellWidth, 20, 30, 40}},
        {"LOCATE 10|20\nLINE -1|-1|30|40|0|0|", {10, 20, 30, 40}},
        {"YADJUSTLINES 4\nLINE 40|60|-30|-40|0|4|BF\nYADJUSTLINES 9", {10, 24, 30, 40}},
        {"SCALEMODE 0\nLINE 0.39|0.78|0.39|0.39|0|4|", {10, 20, 10, 10}},
        {"LANDSCAPE\nYADJUSTLINES 4\nCIRCLE 250|60|20|0", {230, 40, 40, 40}},
        {"IMAGE 10|20|" + HostPath("logo.bmp") + "\nIMAGE 90|90|" + kFile +
             "\nIMAGE 90|90|C:\\none.bmp",
         {10, 20, 34.96, 17.48}},
    };
    for (const auto& [script, place] : cases) {
        SCOPED_TRACE(qPrintable(script));
        const QRectF expected = place.translated(kMargin, kMargin);
        ExpectNear(InkBounds(Print(script).Raster()), expected);
        ExpectNear(InkBounds(Preview(script).at(0)), expected);
    }
}

TEST_F(Drawing, OnlyWhatAsksForAFillGetsOne) {
    const QString script = R"(FILLSTYLE 0
        FILLCOLOR 65280
        BOX 0|0|20|20|255|0
        LINE 30|0|20|20|0|4|B
        LINE 60|0|20|20|16711680|4|BF
        LINE 90|10|20|20|0|4|bf
        CIRCLE 130|10|10|0)";
    for (const QImage& sheet : {Print(script).Raster(), Preview(script).at(0)}) {
        const QColor expected[] = {Qt::red, Qt::white, Qt::blue, Qt::white, Qt::green};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(ColourAt(sheet, {15 + 30.0 * i, 18}).rgb(), expected[i].rgb()) << i;
        }
    }
}

// Both rasters have about ten pixels a millimetre.
TEST_F(Drawing, LinesAreAsThickOnScreenAsOnPaperAndNeverVanish) {
    const struct {
        QString script;
        QPointF edge;  // a point on the line, where it runs across the page
        double printed;
    } cases[] = {
        {"LINE 20|50|100|0|0|12|", {60, 50}, 12 * kMmPerInch / 600},
        {"LINE 20|50|100|0|0|1|", {60, 50}, 0.1},
        {"LINE 20|50|100|40|0|12|B", {60, 50}, 12 * kMmPerInch / 600},
        {"BOX 20|50|60|40|16777215|0", {50, 50}, 0.1},
        {"CIRCLE 100|100|30|0", {100, 70}, 0.1},
    };
    for (const auto& [script, edge, printed] : cases) {
        SCOPED_TRACE(qPrintable(script));
        const QPointF on_sheet = edge + QPointF(kMargin, kMargin);
        const QRectF strip(on_sheet - QPointF(0.5, 3), QSizeF(1, 6));
        const double paper = InkBounds(Print(script).Raster(), strip).height();
        const double screen = InkBounds(Preview(script).at(0), strip).height();
        EXPECT_NEAR(paper, printed, 0.15);
        EXPECT_NEAR(screen, paper, 0.12);
    }
}

TEST_F(Drawing, LinesLieAboveALaterBoxAndTextDoesOnScreen) {
    const QString script =
        "Z 10|10\nS covered\nLINE 0|50|50|0|0|4|\nBOX 0|0|99|99|16777215|16777215";
    const QRectF text(0, 0, 100, 40), line(0, 40, 100, 40);
    const QImage paper = Print(script).Raster(), screen = Preview(script).at(0);
    EXPECT_FALSE(InkBounds(paper, line).isNull());
    EXPECT_TRUE(InkBounds(paper, text).isNull());
    EXPECT_FALSE(InkBounds(screen, line).isNull());
    EXPECT_FALSE(InkBounds(screen, text).isNull());
}

TEST_F(Drawing, ScreenTextIsPaintedOnce) {
    const QString font = "FONTNAME Courier New\nFONTSIZE 12\n";
    EXPECT_TRUE(
        Preview(font + "YADJUST 1\nLOCATE 20|20\nS Total") ==
        Preview(font + QString("RIGHTJUSTIFY %1|20|Total").arg(20 + 5 * 2.5404, 0, 'f', 4)));
}

TEST_F(Drawing, BoxCharactersJoinIntoAFrame) {
    const Pdf pdf = Print("T Courier New\nU 12\nS ÚÄÄÄÄÄÄ¿\nS ³ Part ³\nS ÀÄÄÄÄÄÄÙ");
    EXPECT_NEAR(pdf.Find("Part").left(), kMargin + 2 * kCellWidth, kTolerance);
    const QImage sheet = pdf.Raster();
    const QRectF frame(kMargin + kCellWidth / 2, kMargin + kCellHeight / 2, 7 * kCellWidth,
                       2 * kCellHeight);
    ExpectNear(InkBounds(sheet), frame);
    for (double x = frame.left(); x < frame.right(); x += 0.1) {
        EXPECT_FALSE(InkBounds(sheet, {x, frame.top() - 0.3, 0.1, 0.6}).isNull()) << x;
    }
    for (double y = frame.top(); y < frame.bottom(); y += 0.1) {
        EXPECT_FALSE(InkBounds(sheet, {frame.right() - 0.3, y, 0.6, 0.1}).isNull()) << y;
    }
}

TEST_F(Drawing, TheDepthRuleBreaksPagesAlikeEverywhere) {
    // Without a FONTSIZE the text is 8 points: 3.153 mm a line in Arial.
    const std::pair<QString, int> cases[] = {{"", 91}, {"LANDSCAPE\n", 63}};
    for (const auto& [start, lines_a_page] : cases) {
        QString script = start;
        for (int line = 0; line <= lines_a_page; ++line) script += QString("S row%1\n").arg(line);
        for (const bool silent : {false, true}) {
            page.silent = silent;
            const Pdf pdf = Print(script);
            ASSERT_EQ(pdf.PageCount(), 2);
            EXPECT_EQ(pdf.Text(2), QString("row%1").arg(lines_a_page));
        }
        page.silent = false;
        const QRectF on_paper = InkBounds(Print(script).Raster(2));
        ExpectNear(InkBounds(Preview(script).at(1)), on_paper.translated(0, -1));
        EXPECT_EQ(page.CurrentPage(), 2);
    }
}

TEST_F(Drawing, APageEndLeavesTheFontAlone) {
    const QString script = "U 20\nS large\nU 8\nV True\nNEWPAGE\nS small and bold";
    const QRectF on_paper = InkBounds(Print(script).Raster(2));
    ExpectNear(InkBounds(Preview(script).at(1)), on_paper.translated(0, -1));
}

TEST_F(Drawing, APageKeepsTheShapeOfItsFirstMark) {
    for (const QString mark : {"S text", "LINE 0|0|9|9|0|4|"}) {
        const QString script = mark + "\nLANDSCAPE\nNEWPAGE\nS text";
        const Pdf pdf = Print(script);
        const std::vector<QImage> screen = Preview(script);
        EXPECT_LT(pdf.PageSize(1).width(), pdf.PageSize(1).height());
        EXPECT_GT(pdf.PageSize(2).width(), pdf.PageSize(2).height());
        EXPECT_LT(screen.at(0).width(), screen.at(0).height());
        EXPECT_GT(screen.at(1).width(), screen.at(1).height());
    }
}

TEST_F(Drawing, WhatLiesFarOffThePageIsClipped) {
    const QString script = R"(S kept
        LINE -3e38|-3e38|3e38|3e38|0|32767|
        LINE 0|50|3e38|0|0|1|B
        FILLSTYLE 7
        CIRCLE 0|0|3e38|0
        CIRCLE 9|9|-5|0
        BOX 100|100|1e30|1e30|-1|-1
        FONTSIZE 2000
        LOCATE 3e38|-3e38
        S far
        RIGHTJUSTIFY -1e30|1e30|far)";
    EXPECT_THAT(Print(script).Text(), HasText("kept"));
    EXPECT_EQ(Preview(script).size(), 1u);
}

}  // namespace

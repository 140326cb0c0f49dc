#include "platform/surface.h"

#include <cmath>

#include "platform/fonts.h"
#include "platform/picture_surface.h"
#include "platform/printer.h"
#include "support/installation.h"
#include "support/pdf.h"

namespace {

enum class Medium { Paper, Picture };

// Both targets as an A4 sheet without margins, seen at ten pixels a millimetre.
class Drawing : public Installation, public testing::WithParamInterface<Medium> {
protected:
    Drawing() {
        CurrentPrinter().Select(Printers()[1]);
        picture_.SetSheet({.ratio = 2, .density = PictureSurface::DensityFor(254, 2)});
    }

    QImage Finish() {
        if (GetParam() == Medium::Picture) return picture_.Image();
        CurrentPrinter().EndDoc();
        return Pdf(labels.Jobs().back().path).Raster();
    }

    PictureSurface picture_;
    Surface& surface =
        GetParam() == Medium::Paper ? static_cast<Surface&>(CurrentPrinter()) : picture_;
};

INSTANTIATE_TEST_SUITE_P(On, Drawing, testing::Values(Medium::Paper, Medium::Picture),
                         [](const auto& test) { return test.index == 0 ? "Paper" : "Picture"; });

TEST_P(Drawing, MarksLandWhereTheyArePut) {
    QImage logo(4, 4, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    surface.PaintPicture(logo, {100, 100, 30, 10});
    surface.Line({10, 10}, {60, 30});
    surface.Circle({150, 40}, 20);
    surface.SetForeColour(RGB(255, 0, 0));
    surface.FilledBox({50, 120}, {20, 100});
    surface.SetFont({.name = "Courier New", .size = 20, .underline = true});
    surface.MoveTo(20, 200);
    surface.Print(u"HHHHHHHHHH");
    EXPECT_NEAR(surface.CurrentX(), 62.34, 0.01);
    const QImage page = Finish();

    EXPECT_THAT(InkBounds(page, {0, 0, 100, 90}), IsAt(QRectF(10, 10, 50, 20)));
    EXPECT_THAT(InkBounds(page, {100, 0, 100, 90}), IsAt(QRectF(130, 20, 40, 40)));
    EXPECT_THAT(InkBounds(page, {0, 90, 90, 90}), IsAt(QRectF(20, 100, 30, 20)));
    EXPECT_THAT(InkBounds(page, {90, 90, 90, 90}), IsAt(QRectF(100, 100, 30, 10)));
    EXPECT_THAT(InkBounds(page, {0, 190, 90, 90}), IsAt(QRectF(20, 201.2, 42.34, 5.8)));
    EXPECT_EQ(ColourAt(page, {30, 110}), Qt::red);
    EXPECT_EQ(ColourAt(page, {150, 40}), Qt::white);
}

TEST_P(Drawing, AHatchStaysInsideItsFigureAndLetsThePaperThrough) {
    surface.SetDrawStyle(DrawStyle::Transparent);
    surface.SetFillStyle(FillStyle::DiagonalCross);
    surface.Circle({50, 50}, 20);
    surface.SetFillStyle(FillStyle::HorizontalLine);
    surface.Box({100, 100}, {120, 109});
    const QImage page = Finish();

    EXPECT_TRUE(InkBounds(page, {20, 20, 15, 15}).isNull());
    EXPECT_FALSE(InkBounds(page, {48, 48, 4, 4}).isNull());
    EXPECT_THAT(InkBounds(page, {90, 90, 50, 50}), IsAt(QRectF(100, 102, 20, 6)));
    EXPECT_EQ(ColourAt(page, {110, 103}), Qt::white);
}

TEST_P(Drawing, BoxCharactersJoinIntoAFrame) {
    surface.SetFont({.name = fonts::kBoxFace, .size = 30});
    const QSizeF cell(surface.TextWidth(u"+"), surface.TextHeight(u"+"));
    surface.Print(u"+))0),\r\n*  * *\r\n.))2)-");
    const QImage page = Finish();

    const QRectF frame(cell.width() / 2, cell.height() / 2, 5 * cell.width(), 2 * cell.height());
    for (const QLineF& side :
         {QLineF(frame.topLeft(), frame.topRight()), QLineF(frame.topLeft(), frame.bottomLeft()),
          QLineF(frame.bottomRight(), frame.topRight()),
          QLineF(frame.bottomRight(), frame.bottomLeft())}) {
        for (double t = 0; t <= 1; t += 0.002)
            ASSERT_EQ(ColourAt(page, side.pointAt(t)), Qt::black);
    }
    EXPECT_THAT(InkBounds(page), IsAt(frame.adjusted(-0.4, -0.4, 0.4, 0.4)));
}

TEST_P(Drawing, WildNumbersAreClippedOrPassedOver) {
    surface.SetDrawStyle(DrawStyle::Dot);
    surface.SetFillStyle(FillStyle::Cross);
    for (const double wild : {1e38, 1e300, double{INFINITY}, double{NAN}}) {
        surface.Line({wild, -wild}, {wild, wild});
        surface.Box({wild, wild}, {wild * 2, 10});
        surface.Circle({10, 10}, wild);
        surface.PaintPicture(QImage(1, 1, QImage::Format_Mono), {0, 0, wild, wild});
        surface.MoveTo(-wild, wild);
        surface.Print(u"far away");
        EXPECT_FALSE(surface.SetFontSize(wild));
    }
    surface.SetDrawStyle(DrawStyle::Solid);
    surface.Line({100, 50}, {1e30, 50});
    EXPECT_THAT(InkBounds(Finish()), IsAt(QRectF(100, 50, 110, 0)));
}

using Text = Installation;

TEST_F(Text, HasTheMeasuresOfTheNamedFontsWithoutKerning) {
    PictureSurface surface;
    surface.SetFontSize(72);
    EXPECT_NEAR(surface.TextWidth(u"i\r\nAV"), 2 * 0.667 * 25.4, 0.01);
    EXPECT_NEAR(surface.TextHeight(u"i\r\nAV"), 2 * 1.117 * 25.4, 0.02);
    surface.SetFontName("times new roman");
    EXPECT_NEAR(surface.TextWidth(u"0"), 0.5 * 25.4, 0.01);
    surface.SetFontName(fonts::kWideBarcodeFace);
    EXPECT_NEAR(surface.TextWidth(u"*1*"), 3 * 0.48 * 25.4, 0.01);
    EXPECT_NEAR(surface.TextHeight(u"*1*"), 25.4, 0.01);
}

TEST_F(Text, EveryCode39CharacterScansAtAnyOffsetOnA300DpiPrinter) {
    Printer& printer = CurrentPrinter();
    printer.Select(Printers()[1]);
    QStringList codes;
    for (const Font& font :
         {Font{fonts::kNarrowBarcodeFace, 20}, Font{fonts::kNarrowBarcodeFace, 28},
          Font{fonts::kWideBarcodeFace, 24}}) {
        printer.SetFont(font);
        for (const char* text : {"0123456789", "ABCDEFGHIJKLM", "NOPQRSTUVWXYZ", "-. $/+%"}) {
            printer.MoveTo(10 + 0.031 * codes.size(), 10 + 20 * codes.size());
            codes.append(text + QString::number(codes.size()));
            printer.Print('*' + codes.last() + '*');
        }
    }
    printer.EndDoc();
    EXPECT_THAT(Pdf(labels.Jobs().at(0).path).Barcodes(),
                testing::UnorderedElementsAreArray(codes));
}

TEST(Picture, AnOutlineDrawnTwiceByExclusiveOrLeavesNoTrace) {
    PictureSurface surface;
    surface.SetSheet({.ratio = 0.6, .density = 2});
    surface.Print(u"text");
    const QImage before = surface.Image();
    EXPECT_EQ(before.deviceIndependentSize().toSize().width(), surface.LogicalSize().width());

    surface.SetDrawMode(DrawMode::Xor);
    surface.SetForeColour(RGB(255, 255, 0));
    surface.Circle({10, 10}, 9);
    EXPECT_NE(surface.Image(), before);
    surface.Circle({10, 10}, 9);
    EXPECT_EQ(surface.Image(), before);
}

}  // namespace

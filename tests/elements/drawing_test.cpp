#include <limits>

#include "elements/element_graphics.h"
#include "platform/paths.h"
#include "platform/picture_loader.h"
#include "platform/picture_surface.h"
#include "platform/printer.h"
#include "samples.h"
#include "support/pdf.h"

namespace {

// The office printer's unprintable edge.
constexpr float kGap = 5;
constexpr double kRatio = 1.5;

class Drawing : public Installation {
protected:
    Drawing() { page.SetSheet({.ratio = kRatio, .density = 2}); }

    void OnScreen(DesignElement& element, bool xor_mode = false) {
        element.SetLeftGap(kGap);
        element.SetTopGap(kGap);
        element.Render(page, loader, kRatio, xor_mode);
    }

    void OnBoth(DesignElement&& element) {
        OnScreen(element);
        element.Render(CurrentPrinter(), loader, 1, false);
    }

    Pdf Printed() {
        CurrentPrinter().EndDoc();
        return Pdf(office.Jobs().at(0).path);
    }

    // Red, two inches by one.
    static void WriteLogo(const QString& path) {
        QImage logo(192, 96, QImage::Format_RGB32);
        logo.fill(Qt::red);
        WriteFile(path, {});
        ASSERT_TRUE(logo.save(paths::ToHost(path), "BMP"));
    }

    PictureSurface page;
    PictureLoader loader;
};

TEST_F(Drawing, FiguresLandOnTheSamePlaceOnScreenAndPaper) {
    auto box = At<BoxRecord>(10, 10, 40, 20);
    box.style.fill_colour = RGB(0, 0, 255);
    OnBoth(BoxElement(box));
    box.left = 30;
    box.style.fill_style = FillStyle::Transparent;
    OnBoth(BoxElement(box));
    OnBoth(LineElement(At<LineRecord>(60, 50, -40, 20)));
    OnBoth(CircleElement(At<ShapeRecord>(40, 110, 15, 3)));
    OnBoth(StreamElement(At<StreamRecord>(10, 140, 100, 30)));
    WriteLogo("C:\\logo.bmp");
    ImageElement image(At<CommonRecord>(20, 200, 1, 1));
    image.image_file = "C:\\LOGO.BMP";
    OnBoth(std::move(image));

    for (const QImage& sheet : {page.Image(), Printed().Raster()}) {
        EXPECT_THAT(InkBounds(sheet, {0, 0, 200, 45}), IsAt(QRectF(15, 15, 60, 20)));
        EXPECT_EQ(ColourAt(sheet, {45, 25}), Qt::blue);
        EXPECT_EQ(ColourAt(sheet, {65, 25}), Qt::white);
        EXPECT_THAT(InkBounds(sheet, {0, 45, 200, 45}), IsAt(QRectF(25, 55, 40, 20)));
        EXPECT_THAT(InkBounds(sheet, {0, 90, 200, 45}), IsAt(QRectF(30, 100, 30, 30)));
        EXPECT_THAT(InkBounds(sheet, {0, 135, 200, 45}), IsAt(QRectF(15, 145, 100, 30)));
        EXPECT_THAT(InkBounds(sheet, {0, 180, 200, 90}), IsAt(QRectF(25, 205, 50.8, 25.4)));
    }
}

TEST_F(Drawing, RowsStandAtOnePitchAndBlankOnesCanCloseUp) {
    auto text = At<TextRecord>(10, 20);
    text.text = "One\r\nTwo\r\nThree";
    OnBoth(TextElement(text));
    auto variable = At<VariableRecord>(60, 20);
    variable.text = "Name\r\n  \r\nTown";
    OnBoth(VariableElement(variable));
    variable.left = 110;
    variable.text = "Make\r\n  \r\nModel";
    variable.ignore_whitespace = 1;
    OnBoth(VariableElement(variable));

    const Pdf pdf = Printed();
    EXPECT_NEAR(pdf.Find("Three").left(), 15, 0.1);
    EXPECT_NEAR(pdf.Find("One").top(), 25, 0.6);
    EXPECT_NEAR(pdf.Find("Three").top() - pdf.Find("One").top(), 2 * page.TextHeight(u"Z"), 0.1);
    EXPECT_NEAR(pdf.Find("Town").top(), pdf.Find("Three").top(), 0.1);
    EXPECT_NEAR(pdf.Find("Model").top(), pdf.Find("Two").top(), 0.1);
    EXPECT_THAT(InkBounds(page.Image()), IsAt(InkBounds(pdf.Raster())));
}

TEST_F(Drawing, PageNumberComesFromThePrinterOnPaperAndFromTheMergeOnScreen) {
    auto record = At<VariableRecord>(10, 20);
    record.text = "PageNumber";
    VariableElement number(record);
    ASSERT_TRUE(number.SetPageNumber(123));
    OnScreen(number);
    EXPECT_FLOAT_EQ(number.Width(), page.TextWidth(u"123"));

    number.Render(CurrentPrinter(), loader, 1, false);
    CurrentPrinter().NewPage();
    number.Render(CurrentPrinter(), loader, 1, false);
    EXPECT_EQ(Printed().Text(2), "2");
}

TEST_F(Drawing, FilledBarcodeScans) {
    auto record = At<BarcodeRecord>(20, 20);
    record.text = "SERIAL";
    BarcodeElement barcode(record);
    barcode.Fill(u"SERIAL~AB-12345");
    barcode.Render(CurrentPrinter(), loader, 1, false);
    EXPECT_THAT(Printed().Barcodes(), testing::ElementsAre("AB-12345"));
    EXPECT_NEAR(barcode.Width(), 8 * 0.48 * 24 * 25.4 / 72, 0.5);
}

TEST_F(Drawing, DesignAidsNeverReachPaper) {
    element_graphics::show_group_numbers = true;
    for (const ElementType type : {ElementType::Tray, ElementType::NoAdjustment,
                                   ElementType::NoPageNumber, ElementType::Image}) {
        const ElementPtr element = SampleOf(type).Element();
        element->SetSelected(true);
        element->Render(CurrentPrinter(), loader, 1, false);
    }
    CurrentPrinter().EndDoc();
    EXPECT_THAT(office.Jobs(), testing::IsEmpty());
}

// The label is what the number adds to the picture; it stands left of all the rest, level with it.
TEST_F(Drawing, EveryGroupedKindShowsItsNumberBesideItOnRequest) {
    constexpr float kRoom = 40;  // a circle's square reaches far to the left of its centre
    WriteLogo("C:\\logo.bmp");
    for (const Sample& sample : Samples()) {
        SCOPED_TRACE(sample.tag.toStdString());
        const ElementPtr element = sample.Element();
        element->SetLeftGap(kRoom);
        element->SetTopGap(kRoom);
        QImage drawn[2];
        for (const bool shown : {false, true}) {
            element_graphics::show_group_numbers = shown;
            page.Clear();
            element->Render(page, loader, kRatio, false);
            drawn[shown] = page.Image().copy();
        }
        QImage label = drawn[true];
        for (int y = 0; y < label.height(); ++y) {
            for (int x = 0; x < label.width(); ++x) {
                if (label.pixel(x, y) == drawn[false].pixel(x, y)) label.setPixel(x, y, 0xFFFFFFFF);
            }
        }
        const QRectF alone = InkBounds(drawn[false]);
        const QRectF number = InkBounds(label);
        ASSERT_FALSE(number.isNull());
        EXPECT_LT(number.right(), alone.left());
        EXPECT_GT(number.bottom(), alone.top());
        EXPECT_LT(number.top(), alone.bottom());
    }
}

TEST_F(Drawing, OutlineDrawnTwiceLeavesThePageAsItWas) {
    const QImage blank = page.Image().copy();
    for (const Sample& sample : Samples()) {
        SCOPED_TRACE(sample.tag.toStdString());
        const ElementPtr element = sample.Element();
        element->SetSelected(true);
        element->SetGroup(0);
        OnScreen(*element, true);
        EXPECT_FALSE(page.Image() == blank);
        OnScreen(*element, true);
        ASSERT_TRUE(page.Image() == blank);
    }
}

TEST_F(Drawing, MeasuringGivesTheDrawnSizeWithoutAMark) {
    WriteLogo("C:\\logo.bmp");
    for (const Sample& sample : Samples()) {
        SCOPED_TRACE(sample.tag.toStdString());
        const ElementPtr measured = sample.Element();
        const ElementPtr drawn = sample.Element();
        page.Clear();
        measured->Measure(page, loader);
        EXPECT_TRUE(InkBounds(page.Image()).isNull());
        OnScreen(*drawn);
        EXPECT_EQ(PlaceOf(*measured), PlaceOf(*drawn));
        EXPECT_FALSE(drawn->NeedsSave());
        EXPECT_EQ(page.CurrentFont(), Font());
    }
}

TEST_F(Drawing, BoxCanBeAWholeNumberOfRowsHigh) {
    auto record = At<BoxRecord>(10, 10, 40, 99);
    record.rows = {.height_multiple = true,
                   .height_multiple_text = "2.6",
                   .font_name = "Arial",
                   .font_size = 20};
    BoxElement box(record);
    OnScreen(box);
    EXPECT_NEAR(box.Height(), 6 * page.TextHeight(u"Z"), 0.05);
}

TEST_F(Drawing, AbsurdPlacesDrawNothing) {
    for (const Sample& sample : Samples()) {
        if (sample.type == ElementType::Tray) continue;
        for (const float left : {-3e38f, std::numeric_limits<float>::infinity(), std::nanf("")}) {
            const ElementPtr element = sample.Element();
            element->SetLocked(false);
            element->SetLeft(left);
            element->SetSelected(true);
            OnScreen(*element);
        }
    }
    EXPECT_TRUE(InkBounds(page.Image()).isNull());
}

}  // namespace

#include "elements/tray_element.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "workshop.h"

using testing::AnyOf;
using testing::ElementsAre;

namespace {

constexpr double kMargin = 5;
constexpr double kTolerance = 0.3;
constexpr int kRed = 0x0000FF;

// `area` is in millimetres of the printable area.
void ExpectInk(const QImage& page, QRectF area) {
    area.translate(kMargin, kMargin);
    const QRectF ink = InkBounds(page, area.adjusted(-3, -3, 3, 3));
    EXPECT_NEAR(ink.left(), area.left(), kTolerance);
    EXPECT_NEAR(ink.top(), area.top(), kTolerance);
    EXPECT_NEAR(ink.right(), area.right(), kTolerance);
    EXPECT_NEAR(ink.bottom(), area.bottom(), kTolerance);
}

}  // namespace

class Paper : public Workshop {};

class Places : public Workshop, public testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(Places, EveryMarkLandsWhereItsCommandPutsIt) {
    const auto [scale_mode, landscape] = GetParam();
    const double mm = scale_mode == 1 ? 1 : 0.039;
    QImage logo(60, 30, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    WriteFile("C:\\logo.bmp", "");
    ASSERT_TRUE(logo.save(paths::ToHost("C:\\logo.bmp")));

    Print(CaptureFile()
              .Add(landscape ? "LANDSCAPE" : "PORTRAIT")
              .Add("SCALEMODE", scale_mode)
              .Add("FONTNAME", "Courier New")
              .Add("FONTSIZE", 12)
              .Add("SETHTAB", 2 * mm)
              .Add("LOCATE", 20 * mm, 10 * mm)
              .Text("Left\x01\x32Tabbed")
              .Add("RIGHTJUSTIFY", 180 * mm, 20 * mm, "123.45")
              .Add("BOX", 10 * mm, 40 * mm, 30 * mm, 20 * mm, kRed, 0)
              .Add("LINE", 60 * mm, 40 * mm, 40 * mm, 20 * mm, 0, 2, "")
              .Add("LINE", 120 * mm, 40 * mm, 40 * mm, 20 * mm, 0, 2, "B")
              .Add("FILLSTYLE", 2)
              .Add("CIRCLE", 30 * mm, 100 * mm, 15 * mm, 0)
              .Add("IMAGE", 100 * mm, 150 * mm, "C:\\logo.bmp"));

    const Pdf pdf = LastJob();
    EXPECT_NEAR(pdf.PageSize().width(), landscape ? 297 : 210, kTolerance);
    EXPECT_NEAR(pdf.Find("Left").left(), kMargin + 20, kTolerance);
    EXPECT_NEAR(pdf.Find("Left").top(), kMargin + 10, kTolerance);
    EXPECT_NEAR(pdf.Find("Tabbed").left(), kMargin + 100, kTolerance);
    EXPECT_NEAR(pdf.Find("123.45").right(), kMargin + 180, kTolerance);
    EXPECT_NEAR(pdf.Find("123.45").top(), kMargin + 20, kTolerance);

    const QImage page = pdf.Raster();
    ExpectInk(page, {10, 40, 30, 20});
    ExpectInk(page, {60, 40, 40, 20});
    ExpectInk(page, {120, 40, 40, 20});
    ExpectInk(page, {15, 85, 30, 30});
    ExpectInk(page, {100, 150, 60 * 0.3496, 30 * 0.3496});
    EXPECT_EQ(ColourAt(page, {30, 55}), QColor(Qt::red));
    EXPECT_TRUE(InkBounds(page, {128, 48, 34, 14}).isNull());
    // The hatch runs right across the circle's middle.
    EXPECT_NEAR(InkBounds(page, {30, 100, 10, 10}).width(), 10, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(ScaleModesAndOrientations, Places,
                         testing::Combine(testing::Values(1, 0), testing::Bool()));

TEST_F(Paper, BoxCharactersJoinIntoAFrame) {
    Print(CaptureFile()
              .Add("FONTNAME", "Courier New")
              .Add("FONTSIZE", 12)
              .Add("LOCATE", 0, 20)
              .Text("\xDA\xC4\xC4\xC4\xC4\xBF")
              .Text("\xB3    \xB3")
              .Text("\xC0\xC4\xC4\xC4\xC4\xD9"));

    const QImage page = LastJob().Raster();
    const QRectF frame = InkBounds(page);
    EXPECT_NEAR(frame.width(), 5 * 2.54, 0.5);
    const auto inked = [&](QPointF place) {
        return !InkBounds(page, {place - QPointF(0.05, 0.05), QSizeF(0.1, 0.1)}).isNull();
    };
    const QRectF path = frame.adjusted(0.1, 0.1, -0.1, -0.1);
    for (double along = 0; along <= 1; along += 0.005) {
        const double x = path.left() + along * path.width();
        const double y = path.top() + along * path.height();
        ASSERT_TRUE(inked({x, path.top()}) && inked({x, path.bottom()})) << x;
        ASSERT_TRUE(inked({path.left(), y}) && inked({path.right(), y})) << y;
    }
}

TEST_F(Paper, TextThatWouldPassTheFootStartsAPageAndEndDocAJob) {
    Print(CaptureFile()
              .Add("FONTSIZE", 12)
              .Add("LOCATE", 0, 281)
              .Text("Foot")
              .Text("Overleaf")
              .Add("ENDDOC")
              .Text("Apart"));

    EXPECT_THAT(Printed(), ElementsAre("Foot", "Apart"));
    EXPECT_NEAR(Pdf(office.Jobs()[0].path).Find("Overleaf", 2).top(), kMargin, kTolerance);
}

TEST_F(Paper, PrinterIsChosenByPrefixOrAliasWithItsTray) {
    Print(CaptureFile().Add("PRINTER", "office", 9, 2, 0).Text("Letterhead"));
    EXPECT_THAT(office.Bins(), ElementsAre(2));

    settings::Save(settings::kPrinting, "Stores", "Label Printer");
    Print(CaptureFile().Add("PRINTER", "Stores", 9, 1, 0).Text("Sticker"));
    EXPECT_THAT(labels.Bins(), ElementsAre(1));
}

TEST_F(Paper, WhatFollowsAChangeOfPrinterComesOutOfTheNewOne) {
    for (const char* between : {"VERSION", "NEWPAGE", "ENDDOC"}) {
        SCOPED_TRACE(between);
        Print(CaptureFile()
                  .Text("Invoice")
                  .Add("PRINTER", "Label", 9, 1, 0)
                  .Add(between)
                  .Text("Sticker"));
        EXPECT_EQ(LastJob().Text(), "Invoice");
        EXPECT_EQ(LastJob().PageCount(), 1);
        ASSERT_FALSE(labels.Jobs().empty());
        EXPECT_EQ(Pdf(labels.Jobs().back().path).Text(), "Sticker");
    }
    EXPECT_EQ(labels.Jobs().size(), 3u);
}

// There the custom forms are kept in a file on the server drive, and the label forms join them.
TEST_F(Paper, OnWindows98ATrayTakesItsFormFromTheServerDrive) {
    qputenv("KARVANE_WINDOWS", "98");
    const QString forms = "S:\\brindle\\main\\PrintForms.ini";
    WriteFile(forms,
              "[Forms]\r\nMaxForms=1\r\nFormName0=Shelf\r\nFormWidth0=100000\r\n"
              "FormHeight0=50000\r\n");
    TrayRecord tray;
    tray.form_name = "Shelf";
    Spool("shelf.kvq", CaptureFile().Add("TRAYEXTENDED", TrayElement(tray).CopyOut()).Text("Tag"));
    const Outcome run = Start("/DS:");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");

    ASSERT_EQ(office.Jobs().size(), 1u);
    const QJsonObject ticket = office.Jobs()[0].ticket;
    EXPECT_EQ(ticket["width_mm"].toDouble(), 100);
    EXPECT_EQ(ticket["height_mm"].toDouble(), 50);
    EXPECT_THAT(ReadFile(forms), HasText("FormName1=2InchLabelRoll\r\n"));
}

TEST_F(Paper, AbsurdNumbersEndInPagesOrAnError) {
    for (const char* n : {"1e30", "-1e30", "1e999", "-5"}) {
        const CaptureFile files[] = {
            CaptureFile().Add("FONTSIZE", n).Add("LOCATE", n, n).Text("Text"),
            CaptureFile().Add("FILLSTYLE", 7).Add("CIRCLE", 10, 10, n, 0),
            CaptureFile().Add("BOX", n, 0, n, n, 0, 0).Add("LINE", 0, 0, n, n, 0, n, "B")};
        for (const CaptureFile& file : files) {
            Spool("a.kvq", file);
            EXPECT_THAT(Start().status, AnyOf(0, 1)) << file.Bytes().constData();
        }
    }
}

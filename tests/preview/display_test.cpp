#include <set>

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>

#include "control.h"
#include "platform/paper_forms.h"
#include "platform/settings.h"
#include "support/merge_file.h"
#include "support/pdf.h"
#include "templates/default_templates.h"

namespace {

using namespace testing;
using Display = Installation;

// Inside the margin frame.
const QRectF kBody(8, 20, 194, 260);

int NumberOn(const QImage& page) { return qRound(InkBounds(page, kBody).width() / 10); }

TEST_F(Display, TwoPagesStandSideBySideAndTurnOneAtATime) {
    Control control;
    control.Show(Pages(3));
    EXPECT_EQ(control.finished.count(), 1);

    const struct {
        const char* button;
        std::vector<int> shown;
    } kSteps[] = {
        {"Prev", {1, 2}}, {"Next", {2, 3}}, {"Next", {3}}, {"Next", {3}}, {"Prev", {2, 3}}};
    for (const auto& [button, shown] : kSteps) {
        control.Click(button);
        ASSERT_EQ(control.Views().size(), shown.size());
        for (int view = 0; view < std::ssize(shown); ++view) {
            EXPECT_EQ(NumberOn(control.Seen(view)), shown[view]);
            EXPECT_EQ(control.Views()[view]->toolTip(), QString("Page: %1/3").arg(shown[view]));
        }
        EXPECT_EQ(control.PageInfo(), QString("Pages in document: 3,   Pages Displayed: %1 To %2.")
                                          .arg(shown.front())
                                          .arg(shown.back()));
    }

    control.Click("Next");
    control.Show(Pages(2));
    ASSERT_THAT(control.Views(), SizeIs(1));
    EXPECT_EQ(NumberOn(control.Seen()), 2) << "a shorter document shows its last page";
}

TEST_F(Display, MarksSitWhereTheySitOnPaper) {
    for (const bool landscape : {false, true}) {
        Control control;
        control.PreviewSize(150);
        CaptureFile file;
        if (landscape) file.Add("LANDSCAPE");
        file.Add("FONTSIZE", 24).Add("LOCATE", 100, 30).Text("HHH");
        control.Show(file.Add("LINE", 20, 100, 70, 30, 0, 1, "BF"));
        control.Click("Print");

        const QImage paper = Pdf(office.Jobs().back().path).Raster();
        const QImage screen = control.Seen(0, landscape ? 297 : 210);
        for (const auto& [area, lift] :
             {std::pair{QRectF(10, 20, 180, 40), 1.0}, std::pair{QRectF(10, 90, 180, 60), 0.0}}) {
            const QRectF printed = InkBounds(paper, area), shown = InkBounds(screen, area);
            ASSERT_FALSE(printed.isNull());
            EXPECT_NEAR(shown.left(), printed.left(), 0.4);
            EXPECT_NEAR(shown.right(), printed.right(), 0.4);
            EXPECT_NEAR(shown.top() + lift, printed.top(), 0.4);
            EXPECT_NEAR(shown.bottom() + lift, printed.bottom(), 0.4);
        }
        EXPECT_NEAR(InkBounds(screen, {1, 150, 20, 20}).center().x(), 5, 0.4) << "margin frame";
    }
}

TEST_F(Display, ZoomsByTheListByAClickAndOnceByTheDocument) {
    Control control;
    auto& list = control.Get<QComboBox>("cmbSize");
    const auto percent_of_paper = [&] {
        return qRound(control.Views().at(0)->width() * kMmPerPixel / 2.1);
    };
    control.Show(Pages(1));
    EXPECT_EQ(list.currentText(), "70%");
    EXPECT_EQ(percent_of_paper(), 60);

    list.setCurrentText("20%");
    EXPECT_EQ(percent_of_paper(), 10);
    QTest::mouseClick(control.Views().at(0), Qt::RightButton);
    EXPECT_EQ(percent_of_paper(), 10);
    QTest::mouseClick(control.Views().at(0), Qt::LeftButton);
    EXPECT_EQ(list.currentText(), "30%");
    EXPECT_EQ(percent_of_paper(), 20);

    control.Show(CaptureFile().Add("PREVIEWSIZE", 120).Text("Wide"));
    EXPECT_EQ(percent_of_paper(), 110);
    QTest::mouseClick(control.Views().at(0), Qt::RightButton);
    EXPECT_EQ(percent_of_paper(), 100);
}

TEST_F(Display, ScrollBarsReachEveryCornerOfBothPages) {
    Control control;
    control.PreviewSize(150);
    control.Show(Pages(1).Add("NEWPAGE").Add("LANDSCAPE").Text("Wide"));
    const QRect area = control.Get("picInnerClientArea").rect();
    auto& across = control.Get<QScrollBar>("HScroll1");
    auto& down = control.Get<QScrollBar>("VScroll1");

    std::set<int> reached;
    const auto values = [](const QScrollBar& bar) {
        std::set<int> values{bar.maximum()};
        for (int value = bar.minimum(); value < bar.maximum(); value += bar.singleStep()) {
            values.insert(value);
        }
        return values;
    };
    for (const int x : values(across)) {
        for (const int y : values(down)) {
            across.setValue(x);
            down.setValue(y);
            int corner = 0;
            for (const QWidget* view : control.Views()) {
                const QRect page = view->geometry();
                for (const QPoint point :
                     {page.topLeft(), page.topRight(), page.bottomLeft(), page.bottomRight()}) {
                    if (area.contains(point)) reached.insert(corner);
                    ++corner;
                }
            }
        }
    }
    EXPECT_THAT(reached, SizeIs(8));
}

TEST_F(Display, ScrollBarsEndWhereThePagesEndInStepsOfAHundredthOfTheirExtent) {
    const struct {
        int zoom;
        CaptureFile file;
    } kCases[] = {
        {150, Pages(1).Add("NEWPAGE").Add("LANDSCAPE").Text("Wide")},
        {150, Pages(1)},
        {20, Pages(2)},  // the pages fit
    };
    for (const auto& [zoom, file] : kCases) {
        Control control;
        control.PreviewSize(zoom);
        control.Show(file);
        const QRect area = control.Get("picInnerClientArea").rect();
        auto& across = control.Get<QScrollBar>("HScroll1");
        auto& down = control.Get<QScrollBar>("VScroll1");
        const auto far_corner = [&] {
            QRect pages;
            for (const QWidget* view : control.Views()) pages |= view->geometry();
            return pages.bottomRight();
        };
        const QWidget& first = *control.Views().at(0);
        const QPoint start = first.pos();
        across.setValue(0);
        down.setValue(0);
        EXPECT_EQ(first.pos(), QPoint(0, 0)) << zoom;
        EXPECT_GT(start.x(), 0);
        EXPECT_GT(start.y(), 0);

        // The extent of two columns and one row of the larger page, 500 twips apart and around.
        QSize largest;
        for (const QWidget* view : control.Views()) largest = largest.expandedTo(view->size());
        const double spacing = 500 / kTwipsPerPixel;
        const double step_x = ((largest.width() + spacing) * 2 + spacing) / 100;
        const double step_y = (largest.height() + 2 * spacing) / 100;
        across.setValue(across.maximum());
        down.setValue(down.maximum());
        const QPoint end = far_corner();
        EXPECT_NEAR(first.x(), -step_x * across.maximum(), 0.5);
        EXPECT_NEAR(first.y(), -step_y * down.maximum(), 0.5);
        // In view, and at most a step and a spacing short of the border.
        EXPECT_LE(end.x(), area.right()) << zoom;
        EXPECT_LE(end.y(), area.bottom()) << zoom;
        if (across.maximum() > 0) {
            EXPECT_GE(end.x(), area.right() - step_x - spacing - 1);
        }
        if (down.maximum() > 0) {
            EXPECT_GE(end.y(), area.bottom() - step_y - spacing - 1);
        }
        if (zoom == 20) {
            EXPECT_EQ(across.maximum(), 0);
        }
    }
}

TEST_F(Display, PageCountIsNeverClipped) {
    Control control;
    control.Show(Pages(12));
    const QWidget& label = control.Get("lblPageInfo");
    for (const int width : {1000, 530, 700, 1000}) {
        control.Widget()->resize(width, 400);
        EXPECT_TRUE(WaitUntil([&] {
            return control.Widget()->width() == width &&
                   label.size() == label.size().expandedTo(label.sizeHint());
        })) << width;
    }
}

TEST_F(Display, LabelsAreShownOnTheirOwnPaper) {
    default_templates::InstallLabelTemplates(kTemplates);
    const QString roll = "Labels Advantage Blaster 4 Inch.lbl";
    ASSERT_EQ(paper_forms::Add("Blaster4Inch", 100'000, 40'000), paper_forms::Result::Done);
    WriteFile(kJob, MergeFile().Template(roll).Record({"INVPART_PARTNUM~OF-2210"}).Bytes());

    Control control;
    control.PrintMerge(kJob, 0);
    ASSERT_THAT(control.Views(), SizeIs(1));
    EXPECT_NEAR(control.Views()[0]->width() * kMmPerPixel / 0.6, 100, 0.5);
    EXPECT_NEAR(control.Views()[0]->height() * kMmPerPixel / 0.6, 40, 0.5);
}

TEST_F(Display, BitmapsGoWithTheirRenderAndTheControlButTheJobsFileStays) {
    {
        Control control;
        control.Show(Pages(3));
        control.Click("Redo");
        EXPECT_THAT(TempFiles("*.png"), SizeIs(3));
    }
    EXPECT_THAT(TempFiles(), IsEmpty());
    EXPECT_TRUE(paths::IsFile(kJob));
}

// Sixty lines of seventy characters a page, as in a long listing.
CaptureFile Listing(int pages) {
    CaptureFile file;
    file.Add("FONTNAME", "Courier New").Add("FONTSIZE", 10);
    for (int line = 0; line < pages * 60; ++line) {
        if (line > 0 && line % 60 == 0) file.Add("NEWPAGE");
        file.Text(QByteArray::number(line).rightJustified(6, '0') +
                  QByteArray(" Brake pad set, front axle, ceramic, qty 4 at 42.50 ")
                      .leftJustified(64, '-'));
    }
    return file;
}

TEST_F(Display, PagesTakeATenthOfTheirPixelsOrLessAndABlankOneNextToNothing) {
    InstallRecorder("xdg-email");
    settings::Save(settings::kKvx, "EmailMethod", "1");
    const struct {
        const char* what;
        CaptureFile file;
        bool emailed;
        int fraction;  // of three bytes a pixel that a page may take at most
    } kCases[] = {
        {"listing", Listing(3), false, 10},
        {"blank", CaptureFile(), false, 200},
        {"listing for an e-mail", Listing(2), true, 10},
    };
    for (const auto& [what, file, emailed, fraction] : kCases) {
        SCOPED_TRACE(what);
        Control control;
        if (emailed) control.StartEmail("accounts@example.com", {});
        control.Show(file);
        const QStringList pages = TempFiles("*.png");
        ASSERT_THAT(pages, Not(IsEmpty()));
        for (const QString& name : pages) {
            const QString path = paths::ToHost(paths::TempFolder() + '\\' + name);
            const QImage page(path);
            ASSERT_FALSE(page.isNull());
            EXPECT_LE(QFileInfo(path).size(), qint64(page.width()) * page.height() * 3 / fraction);
            if (!emailed) {
                EXPECT_LT(QFileInfo(path).size(), 150'000);
            }
        }
        EXPECT_EQ(control.Failure(), std::nullopt);
    }
}

TEST_F(Display, TextIsSavedAndOpenedForOneRenderOnly) {
    InstallRecorder("xdg-open");
    const QString report = paths::ProgramFolder() + "\\Report.txt";
    Control control;
    control.Show(Pages(2));
    {
        DialogUser cancels([](QDialog&) {});
        control.Click("File");
        EXPECT_FALSE(paths::Exists(report));
    }
    DialogUser accepts([](QDialog& dialog) { dialog.accept(); });
    control.Click("File");
    EXPECT_EQ(ReadFile(report), "Page 1\r\n\f\r\nPage 2\r\n");
    ASSERT_TRUE(WaitUntil([&] { return !RecordedCalls("xdg-open").empty(); }));
    EXPECT_THAT(RecordedCalls("xdg-open"), ElementsAre(ElementsAre(paths::ToHost(report))));

    WriteFile(report, "edited");
    control.Click("Redo");
    EXPECT_EQ(ReadFile(report), "edited");
    EXPECT_THAT(message_log.Texts(), IsEmpty());
}

TEST_F(Display, ButtonsFollowTheDocumentAndTheSettings) {
    settings::Save(settings::kPrinting, "NoFax", "1");
    Control capture;
    capture.Show(CaptureFile().Add("PRINTER", "label  ", 9, 1, 0).Text("Shelf 4"));
    EXPECT_FALSE(capture.Get<QAction>("Fax").isVisible());
    EXPECT_FALSE(capture.Get<QAction>("Design").isEnabled());
    EXPECT_EQ(capture.Get<QAction>("Print").toolTip(), "Printing to: \"label\"");

    settings::Save(settings::kPrinting, "NoFax", "0");
    default_templates::WriteDefaultTemplate(kTemplates + "default.rpt");
    WriteFile(kJob, MergeFile().Template("default.rpt").Bytes());
    Control merge;
    merge.PrintMerge(kJob, 0);
    EXPECT_TRUE(merge.Get<QAction>("Fax").isVisible());
    EXPECT_TRUE(merge.Get<QAction>("Design").isEnabled());
    EXPECT_FALSE(merge.Get<QAction>("File").isEnabled());
}

TEST_F(Display, TheDocumentMaximisesItsOwnWindowOnly) {
    QMdiArea frame;
    Control control;
    QMdiSubWindow* window = frame.addSubWindow(control.Widget());
    frame.show();
    control.Show(CaptureFile().Add("WINDOWSTATE", 7).Add("WINDOWSTATE", 2).Text("Large"));
    EXPECT_TRUE(window->isMaximized());
    EXPECT_FALSE(frame.isMaximized());
    EXPECT_EQ(control.Failure(), std::nullopt);
}

}  // namespace

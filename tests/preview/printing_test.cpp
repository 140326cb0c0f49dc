#include <QFile>

#include "capture/print_preview_interface.h"
#include "control.h"
#include "platform/printer.h"
#include "support/merge_file.h"
#include "support/pdf.h"
#include "templates/default_templates.h"

namespace {

using namespace testing;

class Printing : public Installation {
protected:
    // A file stands where the spooler's folder should be.
    void JamOffice() { WriteFile(office.folder, ""); }
    void ClearOffice() { QFile::remove(office.folder); }

    static void PrintSilently(PrintPreview& control, const CaptureFile& file) {
        WriteFile(kSpool + "silent.kvq", file.Bytes());
        control.MakeSilent();
        control.Replay(kSpool + "silent.kvq", 1);
    }
};

class DeadPrinter : public PrintDevice {
    QString DeviceName() const override { return "Back Office"; }
    QString Port() const override { return {}; }
    QString DriverName() const override { return {}; }
    bool IsResponding() const override { return false; }
    PrintSettings Defaults() const override { return {}; }
    std::vector<PaperBin> Bins() const override { return {}; }
    bool CanDuplex() const override { return false; }
    int DotsPerInch(const PrintSettings&) const override { return 300; }
    QMarginsF Margins(const PrintSettings&) const override { return {}; }
    void Submit(const PrintJob&) override { ADD_FAILURE() << "a job reached a dead printer"; }
};

TEST_F(Printing, SilentJobMakesNoWidgetAndNoBitmap) {
    PrintPreview control;
    const QSignalSpy finished(&control, &PrintPreview::PrintFinished);
    PrintSilently(control, Pages(2).Add("PREVIEWSIZE", 100).Add("WINDOWSTATE", 2));

    ASSERT_THAT(office.Jobs(), SizeIs(1));
    EXPECT_EQ(Pdf(office.Jobs()[0].path).Text(2), "Page 2");
    EXPECT_EQ(control.Failure(), std::nullopt);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_THAT(QApplication::allWidgets(), IsEmpty());
    EXPECT_THAT(TempFiles(), IsEmpty());
}

TEST_F(Printing, SilentJobSaysWhyItIsNotWhole) {
    const struct {
        std::function<void()> mishap;
        CaptureFile file;
        const char* reason;
        int messages;
    } kCases[] = {
        {[] {}, Pages(1).Raw("rubbish").Text("Lost"), "line 3", 0},
        {[] { CurrentPrinter().Select(std::make_shared<DeadPrinter>()); }, Pages(1),
         "not responding", 1},
        {[&] { SetPrinters({}); }, Pages(1), "no printer", 1},
        {[&] {
             SetPrinters(
                 {QJsonObject{{"name", "Margins"}, {"folder", "out/m"}, {"margin_mm", 110}}});
         },
         Pages(1), "Nothing of the 210 x 297 mm page fits on Margins", 1},
    };
    for (const auto& [mishap, file, reason, messages] : kCases) {
        message_log.shown.clear();
        mishap();
        PrintPreview control;
        PrintSilently(control, file);
        EXPECT_THAT(control.Failure(), Optional(HasText(reason)));
        EXPECT_THAT(message_log.shown, SizeIs(messages)) << reason;
    }
    EXPECT_THAT(office.Jobs(), SizeIs(1)) << "what was drawn before the bad line";
}

// A print system that does not answer is not a queue to install.
TEST_F(Printing, WithoutAPrinterTheWindowSaysSo) {
    const struct {
        std::function<void()> take_away;
        const char* box;
        const char* window;
    } kCases[] = {
        {[this] { SetPrinters({}); }, "no printers are set up", "Install a printer."},
        {[this] {
             qunsetenv("KARVANE_PRINTERS");
             qputenv("CUPS_SERVER", HostPath("nothing-here").toUtf8());
             ReloadPrinters();
         },
         "the print system cannot be reached", "The print system cannot be reached."},
    };
    for (const auto& [take_away, box, window] : kCases) {
        message_log.shown.clear();
        take_away();
        Control control;
        control.Show(Pages(1));
        EXPECT_THAT(message_log.Texts(), ElementsAre(HasText(box)));
        EXPECT_TRUE(control.Get("picMessage").isVisible());
        EXPECT_THAT(control.Get<QLabel>("lblPleaseWait").text(),
                    AllOf(HasText("Printing unavailable..."), HasText(window)));
        EXPECT_FALSE(control.Get("cmbSize").isEnabled());
        EXPECT_EQ(control.Recorder(), nullptr);
    }
}

TEST_F(Printing, RefusedPrintIsToldAndStandsUntilAPrintComesOutWhole) {
    Control control;
    control.Show(Pages(2));
    JamOffice();
    control.Click("Print");
    control.Click("Redo");
    EXPECT_NE(control.Failure(), std::nullopt);
    EXPECT_THAT(message_log.Texts(), ElementsAre(HasText("not printed")));

    ClearOffice();
    control.finished.clear();
    control.Click("Print");
    EXPECT_EQ(control.Failure(), std::nullopt);
    ASSERT_THAT(office.Jobs(), SizeIs(1));
    EXPECT_EQ(Pdf(office.Jobs()[0].path).PageCount(), 2);
    EXPECT_THAT(control.Views(), SizeIs(2));
    EXPECT_EQ(control.finished.count(), 2);
}

TEST_F(Printing, WindowStaysUsableWhenThePrinterDoesNotRespond) {
    CurrentPrinter().Select(std::make_shared<DeadPrinter>());
    Control control;
    control.Show(Pages(1));
    EXPECT_THAT(message_log.Texts(), ElementsAre(HasText("not responding")));
    EXPECT_FALSE(control.Get("picMessage").isVisible());

    control.Click("Print");
    EXPECT_THAT(office.Jobs(), SizeIs(1));
    EXPECT_EQ(control.Failure(), std::nullopt);
}

TEST_F(Printing, DocumentCutShortIsShownAndToldOnce) {
    Control control;
    control.Show(Pages(2).Raw("").Text("Lost"));
    control.Click("Redo");
    EXPECT_THAT(control.Views(), SizeIs(2));
    EXPECT_THAT(control.Failure(), Optional(HasText("line 6")));
    EXPECT_THAT(message_log.Texts(), ElementsAre(HasText("line 6")));
}

TEST_F(Printing, ClosingEndsTheRenderAndFailsOnlyADocumentNeverSeenWhole) {
    for (const bool seen_whole : {false, true}) {
        Control control;
        if (seen_whole) control.Show(Pages(9));
        control.AfterPage(2, [&] {
            EXPECT_FALSE(control.Get("picToolbar").isEnabled());
            control.Abort();
            delete control.Widget();
        });
        control.Show(Pages(9));

        EXPECT_LT(TempFiles().size(), 9);
        EXPECT_EQ(control.Failure().has_value(), !seen_whole);
        control.Refresh(1);
        EXPECT_THAT(office.Jobs(), IsEmpty());
    }
    EXPECT_THAT(message_log.Texts(), IsEmpty());
}

TEST_F(Printing, AnotherJobsPrinterDoesNotReachThisWindow) {
    const auto print_label = [] {
        PrintPreview other;
        PrintSilently(other,
                      CaptureFile().Add("PRINTER", "Label", 9, 1, 0).Add("LANDSCAPE").Text("A"));
    };
    CaptureFile file = Pages(2);
    for (int line = 0; line < 60; ++line) file.Text("These fit a portrait page only");

    Control control;
    control.AfterPage(1, print_label);
    control.Show(file);
    EXPECT_THAT(control.PageInfo(), HasText("document: 2,"));

    print_label();
    control.Click("Print");
    EXPECT_THAT(labels.Jobs(), SizeIs(2));
    EXPECT_THAT(office.Jobs(), SizeIs(1));
}

TEST_F(Printing, EachWindowMergesAgainWithItsOwnTemplate) {
    default_templates::WriteDefaultTemplate(kTemplates + "default.rpt");
    default_templates::WriteLandscapeTemplate(kTemplates + "wide.rpt");
    WriteFile(kJob, MergeFile().Template("default.rpt").Copies(2).Static({"INV_NO~4217"}).Bytes());
    Control plain, wide;
    wide.SetTemplateOverride("wide.rpt");
    for (Control* control : {&plain, &wide}) control->PrintMerge(kJob, 0);

    for (Control* control : {&plain, &wide}) {
        control->Click("Print");
        EXPECT_THAT(control->Views(), SizeIs(1));
        EXPECT_EQ(control->Failure(), std::nullopt);
    }
    std::vector<int> orientations;
    for (const SpooledJob& job : office.Jobs()) {
        orientations.push_back(job.ticket["orientation"].toInt());
        EXPECT_THAT(Pdf(job.path).Text(), HasText("4217"));
    }
    EXPECT_THAT(orientations, ElementsAre(1, 1, 2, 2));
}

TEST_F(Printing, MissingMergeFileIsFatal) {
    Control control;
    const QSignalSpy fatal(&control, &PrintPreview::FatalError);
    control.PrintMerge(kJob, 0);
    EXPECT_EQ(fatal.count(), 1);
    EXPECT_EQ(control.finished.count(), 0);
    EXPECT_NE(control.Failure(), std::nullopt);
}

TEST_F(Printing, MergeThatIsNotUnderstoodIsNeitherShownNorPrintedAndSaysWhyOnce) {
    WriteFile(kJob, MergeFile().Template("default.rpt").Copies(40000).Bytes());
    Control control;
    const QSignalSpy fatal(&control, &PrintPreview::FatalError);
    control.PrintMerge(kJob, 0);

    EXPECT_THAT(control.Failure(), Optional(HasText("\"40000\", is out of range")));
    EXPECT_EQ(fatal.count(), 0);
    EXPECT_EQ(control.finished.count(), 0);
    ASSERT_EQ(message_log.shown.size(), 1U);
    EXPECT_THAT(message_log.shown[0].text, HasText("copies on line 4"));
    EXPECT_THAT(office.Jobs(), IsEmpty());
}

TEST_F(Printing, LabelLackingAValueIsShownAndPrintedWhole) {
    default_templates::InstallLabelTemplates(kTemplates);
    WriteFile(kJob, MergeFile()
                        .Template("Labels Monarch 9640.lbl")
                        .Printer("Label Printer")
                        .Record({"INVPART_PARTNUM~OF-2210"})
                        .Bytes());
    Control control;
    control.PrintMerge(kJob, 0);
    EXPECT_THAT(control.Views(), SizeIs(1));
    EXPECT_EQ(control.Failure(), std::nullopt);

    control.Click("Print");
    ASSERT_THAT(labels.Jobs(), SizeIs(1));
    EXPECT_THAT(Pdf(labels.Jobs()[0].path).Text(), HasText("INVPART_PDESCR"));
    EXPECT_EQ(control.Failure(), std::nullopt);
    EXPECT_THAT(message_log.shown, IsEmpty());
}

TEST_F(Printing, AnOwnerCanDrawTheDocumentItself) {
    Control control;
    QObject::connect(&control, &PrintPreview::RepaintReport, [&] { control.PrintText("Drawn"); });
    control.Refresh(1);
    ASSERT_THAT(office.Jobs(), SizeIs(1));
    EXPECT_EQ(Pdf(office.Jobs()[0].path).Text(), "Drawn");

    const QSignalSpy ended(&control, &PrintPreview::EndDocEvent);
    PrintPreviewInterface& recorder = *control.Recorder();
    recorder.StartDoc();
    recorder.NewPage();
    recorder.EndDoc();
    EXPECT_THAT(control.Views(), SizeIs(2));
    EXPECT_EQ(ended.count(), 1);
}

}  // namespace

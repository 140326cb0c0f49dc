#include "elements/tray_element.h"
#include "platform/paper_forms.h"
#include "support/cups_server.h"
#include "support/merge_file.h"
#include "workshop.h"

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

namespace {

constexpr double kTolerance = 0.5;

class CupsJobs : public Workshop {
public:
    void PrintInvoice(MergeFile& invoice) {
        invoice.Static({"COMP_NAME~Harbour Motors", "INV_NO~1042", "INV_TTOTAL$~118.50"})
            .Record({"INVPART_PARTNUM~GASKET", "INVPART_POUTCOST~118.50"});
        WriteFile(kSpool + "INVOICE.MRG", invoice.Bytes());
        const Outcome run = Start("/MINVOICE.MRG");
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_THAT(SpoolFolder(), ElementsAre());
    }

    CupsServer server;
};

void ExpectNear(const QRectF& actual, const QRectF& expected) {
    EXPECT_NEAR(actual.left(), expected.left(), kTolerance);
    EXPECT_NEAR(actual.top(), expected.top(), kTolerance);
    EXPECT_NEAR(actual.right(), expected.right(), kTolerance);
    EXPECT_NEAR(actual.bottom(), expected.bottom(), kTolerance);
}

// Words from far apart on the page show a shift as well as a change of scale.
void ExpectPrintedAsDrawn(const QImage& sheet, const Pdf& drawn) {
    const QImage page = drawn.Raster();
    for (const char* word : {"Harbour", "1042", "GASKET", "118.50"}) {
        SCOPED_TRACE(word);
        const QRectF around = drawn.Find(word).adjusted(-1, 0, 1, 0);
        ASSERT_FALSE(InkBounds(page, around).isNull());
        ExpectNear(InkBounds(sheet, around), InkBounds(page, around));
    }
}

TEST_F(CupsJobs, AnInvoiceIsFullSizeAndInPlaceAndItsLastCopyComesFromItsOwnTray) {
    PrintInvoice(MergeFile().Printer("Laser").Copies(2).LastCopyTray(2));
    const CupsJob first = server.Job(1);
    EXPECT_THAT(first.options, Contains("PageSize=A4"));
    EXPECT_THAT(first.options, Not(Contains("InputSlot=Tray2")));
    EXPECT_THAT(server.Job(2).options, Contains("InputSlot=Tray2"));

    const Pdf drawn(first.document);
    EXPECT_NEAR(drawn.Find("Harbour").left(), 6.35 + 0.35, kTolerance);
    ASSERT_EQ(first.sheets.size(), 1u);
    ExpectPrintedAsDrawn(first.sheets[0], drawn);
}

TEST_F(CupsJobs, TheLandscapeInvoiceIsTurnedOnce) {
    // The template is 276 mm wide, more than the sample driver's margins leave.
    server.AddQueue("Wide", "laserjet.ppd",
                    [](QByteArray& ppd) { ppd.replace("\"18 36 577 806\"", "\"18 18 577 824\""); });
    PrintInvoice(MergeFile().Printer("Wide").Template(kTemplates + "default\\land.rpt"));
    const CupsJob job = server.Job(1);
    const Pdf drawn(job.document);
    EXPECT_NEAR(drawn.Find("Harbour").left(), 6.35 + 1.68, kTolerance);
    ASSERT_EQ(job.sheets.size(), 1u);
    ExpectPrintedAsDrawn(job.sheets[0].transformed(QTransform().rotate(90)), drawn);
}

TEST_F(CupsJobs, ALabelGoesToItsOwnPrinterAndForm) {
    paper_forms::Add("Shelf", 100'000, 50'000);
    TrayRecord tray;
    tray.form_name = "Shelf";
    tray.device_name = "Label";
    Print(CaptureFile()
              .Add("TRAYEXTENDED", TrayElement(tray).CopyOut())
              .Add("LINE", 2, 3, 95, 40, 0, 1, "BF"));

    const CupsJob job = server.Job(1);
    EXPECT_EQ(job.queue, "Label");
    EXPECT_THAT(job.options, Contains("PageSize=Custom.100x50mm"));
    ASSERT_EQ(job.sheets.size(), 1u);
    ExpectNear(InkBounds(job.sheets[0]), {2, 3, 95, 40});
}

// The laser's margins take more than the label has; the printer itself is fine.
TEST_F(CupsJobs, ALabelThatTheLaserHasNoRoomForFailsAndSaysWhy) {
    paper_forms::Add("Roll", 50'000, 25'000);
    TrayRecord tray;
    tray.form_name = "Roll";
    tray.device_name = "Laser";
    Spool("label.kvq", CaptureFile()
                           .Add("TRAYEXTENDED", TrayElement(tray).CopyOut())
                           .Add("LINE", 2, 3, 45, 20, 0, 1, "BF"));
    const Outcome run = Start();
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    EXPECT_THAT(run.err, AllOf(HasText("label.kvq"), HasText("50 x 25 mm"), HasText("Laser")));
    EXPECT_THAT(run.err, Not(HasText("not responding")));
    EXPECT_THAT(SpoolFolder(), ElementsAre("label.kvq.failed"));
}

TEST_F(CupsJobs, AnEmptyRawFileIsNothingToSendAndNoFailure) {
    WriteFile("D:\\empty.prn", "");
    WriteFile("D:\\form.prn", "raw form\f");
    MergeFile invoice = MergeFile().RawFiles({"D:\\empty.prn", "D:\\form.prn"});
    PrintInvoice(invoice);

    const CupsJob raw = server.Job(2);
    EXPECT_EQ(raw.name, "KVX Attached Document");
    EXPECT_THAT(raw.output, HasText("raw form"));
}

// As the user's print dialog shows them, in the user's language; a name is cut to 24 characters.
TEST_F(CupsJobs, TheQueryListsTheTraysInTheDriversOrderUnderItsNames) {
    const auto trays = [this](const char* language) {
        qputenv("LC_ALL", language);
        EXPECT_EQ(Start("/QC:\\printers.txt").status, 0);
        const QByteArrayList lines = ReadFile("C:\\printers.txt").split('\n');
        for (const QByteArray& line : lines) {
            const QByteArrayList fields = line.chopped(1).split('\t');
            if (fields.value(4) != "Laser") continue;
            std::vector<std::string> entries;
            for (const QByteArray& entry : fields.value(5).split('\xFD')) {
                entries.push_back(QByteArray(entry).replace('\xFE', ": ").toStdString());
            }
            return entries;
        }
        return std::vector<std::string>();
    };
    using testing::EndsWith;
    EXPECT_THAT(
        trays("de_DE.UTF-8"),
        ElementsAre("7: Standardeinstellung f\xFCr ", "1: Fach 1", "2: Fach 2", "3: Fach 3",
                    EndsWith(": Fach 4"), "4: Manuelle Papierzufuhr", "5: Umschlagzuf\xFChrung"));
    EXPECT_THAT(trays("C.UTF-8"),
                ElementsAre("7: Printer Default", "1: Tray 1", "2: Tray 2", "3: Tray 3",
                            EndsWith(": Tray 4"), "4: Manual Feed", "5: Envelope Feed"));
}

TEST_F(CupsJobs, AFileIsKeptWhenItsJobIsRejectedOrTheSchedulerIsDown) {
    CupsServer::Admin("cupsreject", {"Laser"});
    Spool("rejected.kvq", "Invoice");
    Outcome run = Start();
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, AllOf(HasText("rejected.kvq"), HasText("not accepting")));

    server.Stop();
    Spool("down.kvq", "Invoice");
    run = Start();
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasText("down.kvq"));
    EXPECT_THAT(SpoolFolder(), ElementsAre("down.kvq.failed", "rejected.kvq.failed"));
}

// A scheduler without queues wants one added; one that does not answer, or a CUPS_SERVER that
// names nothing, is not a matter of queues at all.
TEST_F(CupsJobs, NoQueueAndNoSchedulerAreToldApart) {
    for (const char* queue : {"Laser", "Label"}) CupsServer::Admin("lpadmin", {"-x", queue});
    Spool("none.kvq", "Invoice");
    EXPECT_THAT(Start().err, HasText("none.kvq: no printer is installed"));

    server.Stop();
    Spool("down.kvq", "Invoice");
    EXPECT_THAT(Start().err, HasText("down.kvq: the print system cannot be reached"));

    qputenv("CUPS_SERVER", HostPath("nothing-here").toUtf8());
    Spool("elsewhere.kvq", "Invoice");
    const Outcome run = Start();
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasText("elsewhere.kvq: the print system cannot be reached (kept as "
                                 "elsewhere.kvq.failed)"));
    EXPECT_THAT(SpoolFolder(),
                ElementsAre("down.kvq.failed", "elsewhere.kvq.failed", "none.kvq.failed"));
}

}  // namespace

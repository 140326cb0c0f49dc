#include "fax_bench.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "support/merge_file.h"
#include "support/virtual_display.h"
#include "workshop.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::SizeIs;

// The real program, from its command line to the far fax machine.
class FaxRun : public FaxBench {
public:
    static Pellrun Start(const QString& line) {
        return {line.split(u' '), QProcessEnvironment::systemEnvironment()};
    }
};

TEST_F(FaxRun, AnInvoiceGoesOutUnderItsHeaderOnTheFirstEverFax) {
    settings::Save(settings::kPrinting, "FaxPrintConfirmation", "1");
    WriteFile("C:\\header.txt", "Harbour Motors\r\n");
    MergeFile invoice = MergeFile().Template("default.rpt").Static({"INV_NO~10382"});
    for (int part = 0; part < 40; ++part) invoice.Record({"INVPART_PARTNUM~GASKET"});
    WriteFile(kSpool + "invoice.mrg", invoice.Bytes());

    const Pellrun program = Start("/C555-0100 /E\\header.txt /Minvoice.mrg");
    ASSERT_TRUE(WaitUntil([&] { return !office.Jobs().empty(); }, 240));
    EXPECT_THAT(Pdf(office.Jobs()[0].path).Text(), HasText("Fax was sent to 555-0100"));
    EXPECT_EQ(settings::Get(settings::kPrinting, "FaxPort"), "3");

    const std::vector<QImage> pages = Received(1);
    ASSERT_THAT(pages, SizeIs(2));
    EXPECT_EQ(line.Calls()[0].number, "5550100");
    EXPECT_EQ(line.Calls()[0].sender, "Harbour Motors");
    const QRectF totals(140, 260, 50, 20);
    EXPECT_TRUE(InkBounds(pages[0], totals).isNull());
    EXPECT_FALSE(InkBounds(pages[1], totals).isNull());
    EXPECT_TRUE(WaitUntil([] { return paths::Find("C:\\pellmark\\*.FAX").isEmpty(); }));
}

TEST_F(FaxRun, AMergeFaxedToABusyLineIsKeptAsFailedAndOneThatWentOutIsDeleted) {
    struct Case {
        FarEnd far_end;
        int status;
        QStringList left;
    };
    const Case kCases[] = {
        {FarEnd::Busy, 1, {"job.mrg.failed"}},
        {FarEnd::Answers, 0, {}},
    };
    SavePort();
    const VirtualDisplay display;
    for (std::size_t call = 1; const auto& [far_end, status, left] : kCases) {
        line.Expect({far_end});
        MergeFile invoice = MergeFile().Template("default.rpt").Static({"INV_NO~10382"});
        WriteFile(kSpool + "job.mrg", invoice.Record({"INVPART_PARTNUM~GASKET"}).Bytes());
        Pellrun program({"/C555-0100", "/Mjob.mrg"}, display.Environment());
        ASSERT_TRUE(WaitUntil([&] { return line.Calls().size() == call; }, 120));
        ASSERT_TRUE(WaitUntil([] { return paths::Find("C:\\pellmark\\*.FAX").isEmpty(); }));
        EXPECT_THAT(paths::Find(kSpool + "*"), ElementsAreArray({"job.mrg"}));

        const QString frame = display.WaitForWindow("Karvane Print Manager");
        ASSERT_FALSE(frame.isEmpty());
        display.Close(frame);
        const Outcome run = program.Wait();
        EXPECT_EQ(run.status, status);
        EXPECT_THAT(paths::Find(kSpool + "*"), ElementsAreArray(left));
        if (status != 0) {
            EXPECT_THAT(run.err, AllOf(HasText("job.mrg: the fax to 555-0100 was not sent: "
                                               "Phone is busy."),
                                       HasText("kept as job.mrg.failed")));
        }
        files::Remove(kSpool + "job.mrg.failed");
        ++call;
    }
}

TEST_F(FaxRun, ASecondProgramWaitsForTheLineWhichAKilledOneLetsGo) {
    SavePort();
    line.Expect({FarEnd::StallsInMidPage});
    Workshop::Spool("a.kvq", "First");
    Workshop::Spool("b.kvq", "Second");
    Pellrun first = Start("/C100 /Ua.kvq");
    ASSERT_TRUE(WaitForPage(1));
    const qint64 server = ChildProcess(first.Id(), "KVFax");
    ASSERT_NE(server, 0);
    EXPECT_LT(CoreShare(first.Id()), 0.5);

    const Pellrun second = Start("/C101 /Ub.kvq");
    ASSERT_TRUE(WaitUntil([&] { return ChildProcess(second.Id(), "KVFax") != 0; }));
    EXPECT_THAT(line.Calls(), SizeIs(1));
    first.Kill();
    EXPECT_TRUE(WaitUntil([&] { return !IsRunning(server); }));
    ASSERT_THAT(Received(2), SizeIs(1));
    EXPECT_EQ(line.Calls()[1].number, "101");
}

// The fax being made and the fax being sent each show a progress window, which stays above every
// window but a message box of its own program.
TEST_F(FaxRun, AProgressWindowStandsAboveAllButItsOwnProgramsMessages) {
    const QString kProgress = "Karvane Print Manager...";
    const QString kBox = "pellrun";
    SavePort();
    line.Expect({FarEnd::StallsInMidPage});
    const VirtualDisplay display;
    const auto box_shown = [&] {
        return WaitUntil([&] { return display.Stacking().contains(kBox); });
    };
    WriteFile(kSpool + "a.mrg", MergeFile().Bytes());
    {
        const Pellrun faxing({"/C555-0100", "/OC:\\gone.rpt", "/Ma.mrg"}, display.Environment());
        ASSERT_TRUE(box_shown());
        EXPECT_THAT(display.Stacking(), ElementsAre(HasText("Version"), kProgress, kBox));
    }
    ASSERT_TRUE(WaitUntil([&] { return display.Stacking().isEmpty(); }));

    Workshop::Spool("b.kvq", CaptureFile().Text("Above").Raw("broken"));
    const Pellrun previewing({"/I"}, display.Environment());
    ASSERT_TRUE(box_shown());
    Workshop::Spool("c.kvq", "Sent");
    const Pellrun sending({"/C100", "/Uc.kvq"}, display.Environment());
    ASSERT_TRUE(WaitForPage(1));
    ASSERT_TRUE(WaitUntil([&] { return display.Stacking().contains(kProgress); }));
    EXPECT_EQ(display.Stacking().last(), kProgress);
}

}  // namespace

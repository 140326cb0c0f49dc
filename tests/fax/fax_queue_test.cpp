#include "fax/fax_queue.h"

#include <unistd.h>

#include <csignal>

#include "fax/fax_file.h"
#include "fax/fax_job.h"
#include "fax_bench.h"
#include "platform/paths.h"
#include "platform/printer.h"
#include "platform/settings.h"
#include "printers/installed_printers.h"
#include "support/pdf.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

const QString kQueued = "1 Queued awaiting modem..";
const QString kStarted = "4 Started... Faxing now...";
const QString kSent = "2 Sent Successfully";
const QString kFailed = "3 Sent Failed, check your modem.";
const QString kAborted = "3 Aborted by user.";

// The main window's fax list: the icon and the details of each line.
class Pane : public StatusBox {
public:
    void SetText(const QString& text) override {
        const QStringList field = text.split('|');
        if (field[0] == "ADDFAXMESSAGE2") lines << field[2] + ' ' + field[4];
        if (field[0] == "FAXREMOVE") lines.removeAt(field[1].toInt() - 1);
        if (field[0] == "AMENDLISTVIEW1") {
            history << field[2] + ' ' + field[3].section(" --- ", 0, 0);
            lines[field[4].toInt() - 1] = history.last();
        }
    }
    QString Text() const override { return {}; }

    QStringList lines, history;
};

class FaxQueueTest : public FaxBench {
public:
    FaxQueueTest() {
        SavePort();
        Queue().ReportTo(StatusChannel(held_pane));
    }
    ~FaxQueueTest() override {
        message_log.answers = {true};
        FaxQueue::Unload();
    }

    static FaxQueue& Queue() { return FaxQueue::Instance(); }

    // What the queue tells of each fax once it has ended, in that order.
    QString Add(const QString& file, const QString& number = "555 0100",
                const QString& header = {}) {
        QString job = FaxJobString(file, number, header);
        Queue().AddFaxToQueue(job, OutputEnding([this](const std::optional<QString>& failure,
                                                       bool) { told << failure.value_or("sent"); },
                                                "the fax was not sent"));
        return job;
    }

    static void Delete(int line) {
        Queue().fax_list.selected = line;
        Queue().OnListMenu(FaxQueue::kDeleteThisFax);
    }

    QStringList FinalLines() {
        const auto ended = [](const QString& text) {
            return text == kSent || text == kFailed || text == kAborted;
        };
        WaitUntil([&] { return std::ranges::all_of(pane.lines, ended); }, 200);
        return pane.lines;
    }

    QStringList Dialled() const {
        QStringList numbers;
        for (const auto& call : line.Calls()) numbers << call.number;
        return numbers;
    }

    const std::shared_ptr<Pane> held_pane = std::make_shared<Pane>();
    Pane& pane = *held_pane;
    QStringList told;
};

TEST_F(FaxQueueTest, ATwoPageInvoiceArrivesDotForDotAndIsConfirmed) {
    settings::Save(settings::kPrinting, "FaxPrintConfirmation", "1");
    WriteFile("C:\\header.txt", "Harbour Motors\r\n");
    const QString file = MakeFax(2);
    const QImage sent[] = {fax_file::ReadPage(file, 1), fax_file::ReadPage(file, 2)};

    EXPECT_THAT(fax_job::Split(Add(file, "555 0100", "C:\\header.txt")).mid(4),
                ElementsAre("0", "0", "3"));
    EXPECT_THAT(pane.lines, ElementsAre(kQueued));
    ASSERT_THAT(FinalLines(), ElementsAre(kSent));
    EXPECT_THAT(pane.history, ElementsAre(kStarted, kSent));
    EXPECT_FALSE(paths::Exists(file));

    const std::vector<QImage> pages = Received(1);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(line.Calls()[0].sender, "Harbour Motors");
    for (const int page : {0, 1}) {
        constexpr int kBody = 2200;  // rows, from the foot of the page
        const auto body = [](const QImage& image) {
            return image.copy(0, image.height() - kBody, 1728, kBody)
                .convertToFormat(QImage::Format_RGB32);
        };
        EXPECT_TRUE(body(pages[page]) == body(sent[page])) << "page " << page + 1;
        EXPECT_GT(InkBounds(pages[page], {0, 0, 215, 10}).width(), 150) << "the header line";
    }

    ASSERT_EQ(office.Jobs().size(), 1u);
    const Pdf confirmation(office.Jobs()[0].path);
    EXPECT_EQ(confirmation.PageCount(), 1);
    EXPECT_THAT(confirmation.Text(), HasText("Karvane Print Manager Fax Completion notification. "
                                             "a successful Fax was sent to 555 0100 at "));
    const QRectF bar = InkBounds(confirmation.Raster(), {0, 30, 210, 100});
    EXPECT_NEAR(bar.width(), 37, 2);
    EXPECT_NEAR(bar.top(), 65, 5) << "page 1, not page 2";
}

TEST_F(FaxQueueTest, TheConfirmationGoesToTheSavedPrinterAndSparesADocumentInProgress) {
    settings::Save(settings::kPrinting, "FaxPrintConfirmation", "1");
    settings::Save(settings::kPrinting, "DeviceName", "Office Laser");
    ScriptEfax("exit 0");
    ASSERT_TRUE(SelectPrinterByPrefix("Label"));
    CurrentPrinter().Print(u"Brake ");
    Add(MakeFax());
    ASSERT_THAT(FinalLines(), ElementsAre(kSent));
    CurrentPrinter().Print(u"pads");
    CurrentPrinter().EndDoc();

    EXPECT_EQ(office.Jobs().size(), 1u);
    ASSERT_EQ(labels.Jobs().size(), 1u);
    EXPECT_EQ(Pdf(labels.Jobs()[0].path).Text(), "Brake pads");
}

TEST_F(FaxQueueTest, ThreeFaxesGoOneAtATimeAndNoneIsConfirmedUnasked) {
    const QString files[] = {MakeFax(), MakeFax(), MakeFax()};
    for (const int fax : {0, 1, 2}) Add(files[fax], QString("555 010%1").arg(fax));
    FinalLines();
    EXPECT_THAT(pane.history, ElementsAre(kStarted, kSent, kStarted, kSent, kStarted, kSent));
    EXPECT_THAT(Dialled(), ElementsAre("5550100", "5550101", "5550102"));
    EXPECT_THAT(office.Jobs(), IsEmpty());
    EXPECT_EQ(fax_job::Split(Add(MakeFax()))[fax_job::kQueueSlot], "0");
}

TEST_F(FaxQueueTest, FailedCallsSayWhyAndLeaveTheQueueRunning) {
    settings::Save(settings::kPrinting, "FaxPrintConfirmation", "1");
    line.Expect({FarEnd::Busy, FarEnd::NeverAnswers, FarEnd::HangsUpInMidPage});
    for (const QString& file : {MakeFax(), MakeFax(), MakeFax(), MakeFax()}) Add(file);

    EXPECT_THAT(FinalLines(), ElementsAre(kFailed, kFailed, kFailed, kSent));
    EXPECT_THAT(pane.history,
                ElementsAre(kStarted, "3 Phone is busy.", kFailed,                   //
                            kStarted, HasText("unable to connect"), kFailed,         //
                            kStarted, "3 Transmission was not completed.", kFailed,  //
                            kStarted, kSent));
    EXPECT_THAT(
        told, ElementsAre(
                  "the fax to 555 0100 was not sent: Phone is busy.", HasText("unable to connect"),
                  "the fax to 555 0100 was not sent: Transmission was not completed.", "sent"));
    EXPECT_EQ(office.Jobs().size(), 1u);
    EXPECT_THAT(paths::Find("C:\\pellmark\\*.FAX"), IsEmpty());
}

TEST_F(FaxQueueTest, AMissingModemFailsOnlyTheFaxThatMeetsIt) {
    SavePort(5);
    Add(MakeFax());
    FinalLines();
    EXPECT_THAT(pane.history, ElementsAre(kStarted, "3 Modem failed to initialise.", kFailed));
    SavePort(3);
    Add(MakeFax());
    EXPECT_THAT(FinalLines(), ElementsAre(kFailed, kSent));
}

TEST_F(FaxQueueTest, AKilledServerFailsItsFaxAndTheNextOneGoes) {
    line.Expect({FarEnd::StallsInMidPage});
    for (const QString& file : {MakeFax(), MakeFax()}) Add(file);
    ASSERT_TRUE(WaitForPage(1));
    const qint64 server = ChildProcess(getpid(), "KVFax");
    ASSERT_NE(server, 0);
    EXPECT_LT(CoreShare(server), 0.5);

    kill(server, SIGKILL);
    EXPECT_THAT(FinalLines(), ElementsAre(kFailed, kSent));
    EXPECT_THAT(message_log.Texts(), IsEmpty());
}

TEST_F(FaxQueueTest, JobsKeepTheirLinesThroughClearingAndDeleting) {
    line.Expect({FarEnd::Busy, FarEnd::StallsInMidPage});
    const QString files[] = {MakeFax(), MakeFax(), MakeFax(), MakeFax()};
    for (const int fax : {0, 1, 2, 3}) Add(files[fax], QString::number(fax + 100));
    ASSERT_TRUE(WaitForPage(2));

    Queue().OnListMenu(FaxQueue::kClearCompletedFaxes);
    EXPECT_THAT(pane.lines, ElementsAre(kStarted, kQueued, kQueued));
    Delete(1);
    Delete(0);
    EXPECT_THAT(pane.history, Contains("3 Cancelling... "));
    EXPECT_THAT(FinalLines(), ElementsAre(kFailed, kAborted, kSent));
    EXPECT_THAT(Dialled(), ElementsAre("100", "101", "103"));
    EXPECT_THAT(told, ElementsAre("the fax to 100 was not sent: Phone is busy.",
                                  "the fax to 102 was not sent: it was cancelled",
                                  "the fax to 101 was not sent: it was cancelled", "sent"));

    // An ended fax: the line says so, and nobody is told a second time.
    Delete(2);
    EXPECT_EQ(pane.lines[2], kAborted);
    EXPECT_EQ(told.size(), 4);
    Queue().OnListMenu(FaxQueue::kClearCompletedFaxes);
    EXPECT_THAT(pane.lines, IsEmpty());
    Queue().OnListMenu(FaxQueue::kDeleteThisFax);
    EXPECT_THAT(message_log.Texts(), ElementsAre("You must select a fax first!"));
}

TEST_F(FaxQueueTest, ClosingAsksAndThenEndsTheCallAndTheServer) {
    line.Expect({FarEnd::StallsInMidPage});
    for (const QString& file : {MakeFax(), MakeFax()}) Add(file);
    ASSERT_TRUE(WaitForPage(1));
    const qint64 server = ChildProcess(getpid(), "KVFax");
    const qint64 driver = ChildProcess(server, "efax");

    message_log.answers = {false, true};
    EXPECT_FALSE(FaxQueue::Unload());
    EXPECT_THAT(message_log.Texts(), ElementsAre(HasText("You have 2 Faxes waiting to send!!")));
    EXPECT_TRUE(IsRunning(driver));

    EXPECT_TRUE(FaxQueue::Unload());
    EXPECT_THAT(pane.lines, ElementsAre(kFailed, kQueued));
    EXPECT_THAT(told, ElementsAre(HasText("was not sent"),
                                  "the fax to 555 0100 was not sent: the program ended before it "
                                  "was sent"));
    EXPECT_FALSE(IsRunning(server) || IsRunning(driver));
}

TEST_F(FaxQueueTest, AFaxWhoseServerWillNotStartWaitsForTheNextOne) {
    const QString server = HostPath("bin/KVFax");
    QFile::remove(server);
    QFile::link("/bin/false", server);
    Add(MakeFax(), "100");
    ASSERT_TRUE(WaitUntil([&] { return !message_log.shown.empty(); }));
    EXPECT_THAT(pane.lines, ElementsAre(kQueued));

    QFile::remove(server);
    QFile::link(ProgramPath("KVFax"), server);
    Add(MakeFax(), "101");
    EXPECT_THAT(FinalLines(), ElementsAre(kSent, kSent));
    EXPECT_THAT(Dialled(), ElementsAre("100", "101"));
    EXPECT_THAT(message_log.Texts(), ElementsAre(HasText("Fax thread failed!")));
}

}  // namespace

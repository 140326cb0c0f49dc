#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "email/send_mail_window.h"
#include "fax/fax_job.h"
#include "fax/fax_queue.h"
#include "platform/application.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "shell/exit_status.h"
#include "shell/hand_off.h"
#include "shell/main_loop.h"
#include "shell/main_window.h"
#include "shell/print_window.h"
#include "shell/run.h"
#include "shell/start_settings.h"
#include "shell/status_pane.h"
#include "support/dialog_driver.h"
#include "support/mail_peers.h"
#include "workshop.h"

using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

// The program's windows, in this process.
class Windows : public Workshop {
public:
    Windows() { MainWindow::start_settings = &start_; }
    ~Windows() override {
        message_log.answers = {true};
        MainWindow::Unload();
        RunPostedTasks();
        HandOff::Destroy();
        MainWindow::Destroy();
        MainWindow::start_settings = nullptr;
    }

    void RunLine(const QString& line) { start_up::ProcessCommandLine(line, start_); }
    // False when one of them ended the program.
    static bool RunPostedTasks() {
        bool lives = false;
        main_loop::Post([&] {
            lives = true;
            main_loop::Quit();
        });
        main_loop::Run([] {});
        return lives;
    }

    static void UseDeadModem() {
        settings::Save(settings::kPrinting, "FaxPort", "1");
        qputenv("KARVANE_COM1", "/dev/null");
    }

    static MainWindow& Frame() { return MainWindow::Instance(); }
    static QList<QMdiSubWindow*> Jobs() { return Frame().findChild<QMdiArea*>()->subWindowList(); }
    static QAction& Entry(const char* name, const QWidget* window = &Frame()) {
        auto* action = window->findChild<QAction*>(name);
        if (!action) throw std::logic_error(name);
        return *action;
    }
    static void Close(QWidget* window) {
        window->close();
        RunPostedTasks();
    }

    StartSettings start_;
};

TEST_F(Windows, PreviewHoldsItsFileUntilClosedAndLeavesNothingBehind) {
    Spool("a.kvq", "Previewed");
    Spool("b.kvq", "Silent");
    RunLine("/I");
    ASSERT_THAT(Jobs(), SizeIs(1));
    Start();
    Entry("Print").trigger();
    EXPECT_THAT(Printed(), ElementsAre("Silent", "Previewed"));
    EXPECT_THAT(SpoolFolder(), ElementsAre("a.kvq"));

    Close(Jobs()[0]);
    EXPECT_THAT(SpoolFolder(), IsEmpty());
    EXPECT_THAT(paths::Find(paths::TempFolder() + "\\*.png"), IsEmpty());
    EXPECT_EQ(exit_status::Value(), 0);
}

TEST_F(Windows, EachWindowKeepsItsTemplateAndTheLastDeletesTheMergeFile) {
    SpoolInvoice("a.mrg", "1001");
    RunLine("/I /Z /Ma.mrg /Odefault\\land.rpt;default.rpt");
    ASSERT_THAT(Jobs(), SizeIs(2));
    EXPECT_FALSE(Entry("Design").isEnabled());

    for (const int orientation : {2, 1}) {
        EXPECT_THAT(SpoolFolder(), ElementsAre("a.mrg"));
        Entry("Print", Jobs()[0]).trigger();
        ASSERT_THAT(Printed(), AllOf(SizeIs(3 - orientation), Each(HasText("GASKET"))));
        EXPECT_EQ(office.Jobs().back().ticket["orientation"].toInt(), orientation);
        Close(Jobs()[0]);
    }
    EXPECT_THAT(SpoolFolder(), IsEmpty());
}

TEST_F(Windows, RefusedPrintKeepsTheFileUnlessALaterOneComesOutWhole) {
    Spool("a.kvq", "Abandoned");
    Spool("b.kvq", "Retried");
    RunLine("/I");
    RunLine("/I");
    BreakPrinter();
    for (QWidget* window : Jobs()) Entry("Print", window).trigger();
    EXPECT_THAT(message_log.shown, SizeIs(2));
    MendPrinter();
    Entry("Print", Jobs()[1]).trigger();

    Entry("mnuExit").trigger();
    EXPECT_FALSE(RunPostedTasks());
    EXPECT_THAT(Printed(), ElementsAre("Retried"));
    EXPECT_THAT(SpoolFolder(), ElementsAre("a.kvq.failed"));
    EXPECT_EQ(exit_status::Value(), 1);
}

TEST_F(Windows, DocumentCutShortSaysSoAndIsKept) {
    Spool("a.kvq", CaptureFile().Text("Above").Raw("broken").Text("Below"));
    RunLine("/I");
    EXPECT_THAT(message_log.Texts(), ElementsAre(HasText("line 2")));
    Close(Jobs().at(0));
    EXPECT_THAT(SpoolFolder(), ElementsAre("a.kvq.failed"));
}

TEST_F(Windows, ADamagedFileShowsAFewBoxesThenTheRestCountedAndItsPage) {
    CaptureFile damaged = CaptureFile().Text("Readable");
    for (int line = 0; line < 5'000; ++line) damaged.Add("BOGUS", 1);
    Spool("a.kvq", damaged);
    RunLine("/I");
    ASSERT_THAT(Jobs(), SizeIs(1));
    const QStringList shown = message_log.Texts();
    ASSERT_THAT(shown, SizeIs(6));
    EXPECT_THAT(shown.mid(0, 5), Each(HasText("a.kvq: Unknown print capture command: BOGUS")));
    EXPECT_THAT(shown[5],
                HasText("a.kvq: 4995 more unknown print capture commands were passed over"));
    // Drawn again for the printer, the file has nothing new to tell.
    Entry("Print").trigger();
    EXPECT_THAT(Printed(), ElementsAre("Readable"));
    EXPECT_THAT(message_log.Texts(), SizeIs(6));
}

TEST_F(Windows, FullTemporaryFolderSaysSoAndKeepsTheFile) {
    CaptureFile listing;
    for (int line = 0; line < 120; ++line) {
        listing.Text(QByteArray::number(line).rightJustified(70, '#'));
    }
    Spool("a.kvq", listing);
    {
        // Each page is larger than this; the settings and the job's own file are not.
        const FileSizeLimit full(4096);
        RunLine("/I");
    }
    EXPECT_THAT(message_log.Texts(),
                ElementsAre(AllOf(HasText("not complete"), HasText("temporary folder"),
                                  HasText("Disk full"))));
    Close(Jobs().at(0));
    EXPECT_THAT(SpoolFolder(), ElementsAre("a.kvq.failed"));
}

TEST_F(Windows, ClosingInTheMiddleOfARenderIsSafe) {
    CaptureFile listing;
    for (int page = 0; page < 50; ++page) listing.Text("Page").Add("NEWPAGE");
    Spool("a.kvq", listing);
    const auto bitmaps = [] { return paths::Find(paths::TempFolder() + "\\*.png"); };
    QTimer user;
    user.callOnTimeout([&] {
        if (!bitmaps().isEmpty()) Jobs().at(0)->close();
    });
    user.start(0);
    RunLine("/I");
    user.stop();

    EXPECT_LT(bitmaps().size(), 50);
    RunPostedTasks();
    EXPECT_THAT(Jobs(), IsEmpty());
    EXPECT_THAT(bitmaps(), IsEmpty());
}

TEST_F(Windows, FatalMergeErrorEndsTheProgramThroughTheOrdinaryClosing) {
    Spool("a.kvq", "Fine");
    SpoolInvoice("b.mrg", "1001");
    RunLine("/I");
    RunLine("/I /Mb.mrg");
    // Print reads the file that was claimed, and that is now cut short where it is.
    QFile claimed(paths::ToHost(kSpool + "b.mrg"));
    ASSERT_TRUE(claimed.open(QIODevice::WriteOnly | QIODevice::Truncate));
    claimed.write(QByteArray(LineReader::kLongestLine + 1, 'x'));
    claimed.close();
    Entry("Print", Jobs().at(1)).trigger();
    // Its boxes name the job's file, as the user knows it, whatever it is read by.
    ASSERT_THAT(message_log.Texts(), Not(IsEmpty()));
    EXPECT_THAT(message_log.Texts(), Each(HasText("b.mrg")));
    EXPECT_THAT(message_log.Texts(), Each(Not(HasText("/proc/"))));

    EXPECT_FALSE(RunPostedTasks());
    // The other window went as it does at the end, and the rewritten file is left as it is.
    EXPECT_THAT(SpoolFolder(), ElementsAre("b.mrg"));
    EXPECT_EQ(exit_status::Value(), 1);
}

TEST_F(Windows, MissingMergeFileIsShownAndEndsTheProgram) {
    RunLine("/I /Mgone.mrg");

    EXPECT_FALSE(RunPostedTasks());
    EXPECT_THAT(message_log.Texts(),
                ElementsAre(HasText("not found"), HasText("GONE.MRG not found. (open mode 0)")));
    EXPECT_EQ(exit_status::Value(), 1);
}

// The window tells why the claim failed and reads nothing by the name: another user's link to a
// private merge file of ours, taking the name as the window opens, is never shown.
TEST_F(Windows, MergeFileThatCouldNotBeClaimedIsNotReadByItsName) {
    const QByteArray spool = QFile::encodeName(paths::ToHost(kSpool)) + '/';
    const QByteArray secret = "[REPORT]\r\ndefault.rpt\r\n[STATIC]\r\nINV_NO~SECRET\r\n";
    WriteFile("C:\\docs\\secret.mrg", secret);
    const QByteArray secret_path = QFile::encodeName(paths::ToHost("C:\\docs\\secret.mrg"));
    ASSERT_EQ(chmod(QFile::encodeName(paths::ToHost("C:\\docs")), 0700), 0);
    ASSERT_EQ(chmod(secret_path, 0600), 0);
    QTimer attacker;
    attacker.callOnTimeout([&] {
        if (Jobs().isEmpty()) return;
        attacker.stop();
        ASSERT_EQ(symlink(secret_path, spool + "gone.mrg"), 0);
        ASSERT_EQ(lchown(spool + "gone.mrg", 4242, 4242), 0);
    });
    attacker.start(0);
    RunLine("/I /Mgone.mrg");
    attacker.stop();

    EXPECT_FALSE(RunPostedTasks());
    EXPECT_THAT(message_log.Texts(),
                ElementsAre(HasText("not found"), HasText("GONE.MRG not found. (open mode 0)")));
    EXPECT_EQ(exit_status::Value(), 1);
    EXPECT_EQ(ReadFile("C:\\docs\\secret.mrg"), secret);
    EXPECT_TRUE(QFileInfo(paths::ToHost(kSpool + "gone.mrg")).isSymLink());
}

TEST_F(Windows, FaxJobIsQueuedOnceAndItsFileAwaitsTheFaxAfterItsWindowIsClosed) {
    UseDeadModem();
    Spool("a.kvq", "Faxed");
    RunLine("/C5550100");
    Entry("Redo").trigger();
    const QTreeWidget& list = *Frame().FaxPane().List();
    ASSERT_EQ(list.topLevelItemCount(), 1);
    EXPECT_EQ(list.topLevelItem(0)->text(1), "5550100");

    // Here the fax server cannot be started, so the fax waits for the next one.
    Close(Jobs().at(0));
    ASSERT_TRUE(WaitUntil([&] { return !message_log.shown.empty(); }));
    EXPECT_THAT(message_log.Texts(), ElementsAre(HasText("Fax thread failed!")));
    EXPECT_THAT(SpoolFolder(), ElementsAre("a.kvq"));

    message_log.answers = {true};
    EXPECT_TRUE(MainWindow::ExitProgram());
    EXPECT_THAT(SpoolFolder(), ElementsAre("a.kvq.failed"));
    EXPECT_EQ(exit_status::Value(), 1);
}

TEST_F(Windows, FaxThatWasNeverQueuedKeepsItsFileEvenIfPrinted) {
    Spool("a.kvq", "No modem");
    RunLine("/C5550100");
    EXPECT_THAT(message_log.Texts(), testing::Contains("No Fax Modem Found!"));
    UseDeadModem();
    Spool("b.kvq", CaptureFile().Text("Above").Raw("broken").Text("Below"));
    RunLine("/C5550100");
    Entry("Print", Jobs().at(0)).trigger();

    EXPECT_EQ(Frame().FaxPane().List()->topLevelItemCount(), 0);
    EXPECT_TRUE(MainWindow::ExitProgram());
    EXPECT_THAT(Printed(), ElementsAre("No modem"));
    EXPECT_THAT(SpoolFolder(), ElementsAre("a.kvq.failed", "b.kvq.failed"));
    EXPECT_THAT(paths::Find(paths::ProgramFolder() + "\\*.FAX"), IsEmpty());
    EXPECT_EQ(exit_status::Value(), 1);
}

TEST_F(Windows, WaitingFaxIsAskedAboutBeforeAnythingCloses) {
    UseDeadModem();
    Spool("a.kvq", "Previewed");
    RunLine("/I");
    QString fax = FaxJobString(TakeFaxFileName(), "5550100");
    FaxQueue::Instance().AddFaxToQueue(fax);

    message_log.answers = {false, true};
    EXPECT_FALSE(MainWindow::ExitProgram());
    EXPECT_THAT(message_log.Texts(), ElementsAre(HasText("1 Faxes waiting")));
    EXPECT_THAT(Jobs(), SizeIs(1));
    EXPECT_TRUE(MainWindow::ExitProgram());
    EXPECT_THAT(Jobs(), IsEmpty());
}

TEST_F(Windows, EmailBatchEndsAfterTheNamedFile) {
    Spool("a.kvq", "Private");
    Spool("b.kvq", "Mailed");
    RunLine("/R /Aaccounts@example.com /Ub.kvq");
    ASSERT_THAT(Jobs(), SizeIs(1));
    Close(Jobs()[0]);
    // The e-mail form outlives the window, and holds the file until it closes.
    EXPECT_THAT(SpoolFolder(), ElementsAre("a.kvq", "b.kvq"));
    // Closed by the user, unsent, the form gives the e-mail up.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (dynamic_cast<SendMailWindow*>(window)) window->close();
    }
    EXPECT_THAT(SpoolFolder(), ElementsAre("a.kvq"));
}

TEST_F(Windows, HandedOverLineWaitsForWhatIsRunning) {
    RunLine("/R");
    Spool("a.kvq", "Later");
    main_loop::Post([this] {
        HandOver("/Ua.kvq\n");
        EXPECT_TRUE(WaitUntil([] { return HandOff::IsAwaited("a.kvq"); }));
        PumpEvents();
        EXPECT_THAT(Printed(), IsEmpty());
        main_loop::Post(main_loop::Quit);
    });
    main_loop::Run([] {});
    EXPECT_THAT(Printed(), ElementsAre("Later"));
}

TEST_F(Windows, ResidentFrameOnlyHidesUntilTheIconMenuClosesIt) {
    RunLine("/R");
    EXPECT_FALSE(Frame().isVisible());
    Entry("mnuShow").trigger();
    EXPECT_TRUE(Frame().isVisible());

    Frame().close();
    EXPECT_TRUE(RunPostedTasks());
    EXPECT_FALSE(Frame().isVisible());
    Entry("mnuClose").trigger();
    EXPECT_FALSE(RunPostedTasks());
}

TEST_F(Windows, NewWindowTakesAFreePlaceAndKeepsItsCornerInView) {
    Frame().Present();
    Frame().showNormal();
    Frame().resize(1200, 700);
    PumpEvents();
    for (int i = 0; i < 2; ++i) PrintWindow::Open().Present();
    EXPECT_EQ(Jobs().at(1)->pos(), QPoint(Jobs().at(0)->width(), 0));

    Frame().resize(400, 300);
    PumpEvents();
    PrintWindow::Open().Present();
    EXPECT_EQ(Jobs().at(2)->pos(), QPoint(0, 0));
}

TEST_F(Windows, WindowMenuTilesAndCascades) {
    RunLine("/G");
    Entry("mnuNew").trigger();
    RunPostedTasks();
    ASSERT_THAT(Jobs(), SizeIs(2));
    const auto place = [](int window) { return Jobs()[window]->geometry(); };

    Entry("mnuTile(0)").trigger();
    EXPECT_EQ(place(1).topLeft(), QPoint(0, place(0).height()));
    Entry("mnuTile(1)").trigger();
    EXPECT_EQ(place(1).topLeft(), QPoint(place(0).width(), 0));
    Entry("mnuTile(2)").trigger();
    EXPECT_TRUE(place(0).intersects(place(1)) && place(0) != place(1));
}

class Panes : public Windows {
public:
    Panes() { Frame().Present(); }

    static QString Send(const QString& message) {
        const StatusChannel status = HandOff::Instance().Status();
        status.Send(message);
        return status.Reply();
    }

    // Each line as its status and its cells, joined by "|".
    static QStringList Lines(const StatusPane& pane) {
        QStringList lines;
        for (QTreeWidgetItemIterator item(pane.List()); *item; ++item) {
            QString line = (*item)->data(0, Qt::UserRole).toString();
            for (int i = 0; i < (*item)->columnCount(); ++i) line += u'|' + (*item)->text(i);
            lines.append(line);
        }
        return lines;
    }

    static void Drag(QWidget* grip, int pixels) {
        const QPoint from(50, 5);
        QTest::mousePress(grip, Qt::LeftButton, {}, from);
        QTest::mouseRelease(grip, Qt::LeftButton, {}, from + QPoint(0, pixels));
    }
};

TEST_F(Panes, FaxMessagesKeepTheListAndMalformedOnesOnlyShowIt) {
    Send("setfaxvisible");
    EXPECT_FALSE(Frame().FaxPane().isVisible());
    Send("FAXREMOVE|7");
    EXPECT_TRUE(Frame().FaxPane().isVisible());
    EXPECT_TRUE(Entry("mnuFax1(0)").isChecked());

    for (const char* message :
         {"ADDFAXMESSAGE2|09:00|1|111|Queued", "ADDFAXMESSAGE2|09:01|1|222|Queued", "FAXREMOVE|1",
          "AMENDLISTVIEW1|09:02|4|Dialling|1", "AMENDLISTVIEW1|09:03|3|No index",
          "AMENDLISTVIEW1|09:03|3|No line|0", "ADDFAXMESSAGE2|09:04", "FAXREMOVE|-1e99", ""}) {
        Send(message);
    }
    EXPECT_THAT(Lines(Frame().FaxPane()), ElementsAre("4|09:02|222|Dialling"));

    Entry("mnuFax1(2)").trigger();
    EXPECT_THAT(message_log.Texts(), ElementsAre("You must select a fax first!"));
    Frame().FaxPane().CloseButton()->click();
    EXPECT_FALSE(Frame().FaxPane().isVisible());
    EXPECT_FALSE(Entry("mnuFax1(0)").isChecked());
}

TEST_F(Panes, EmailMessagesAreAnsweredWithTheirLine) {
    EXPECT_EQ(Send("ADDLISTVIEW2|09:00|1|a@example.com|2|Invoice"), "1");
    EXPECT_EQ(Send("ADDLISTVIEW2|09:01|1|b@example.com|1|Quote"), "2");
    EXPECT_EQ(Send("AMENDLISTVIEW2|09:05|3|c@example.com|3 files|Refused|1"), "1");
    EXPECT_THAT(Lines(Frame().EmailPane()),
                ElementsAre("3|09:00|c@example.com|3|Refused", "1|09:01|b@example.com|1|Quote"));
}

// Another user who may rename the spool folder's entries swaps the file, once the preview shows it,
// for a link to a private document of ours of two pages: Print and E-mail still send the one page
// that was claimed, and our document is left as it was.
TEST_F(Panes, PrintAndEmailGoByTheFileThatWasClaimedWhateverTakesItsName) {
    const MailServer server;
    const QByteArray spool = QFile::encodeName(paths::ToHost(kSpool)) + '/';
    ASSERT_EQ(chmod(spool, 0777), 0);
    const QByteArray secret = CaptureFile().Text("SECRET").Add("NEWPAGE").Text("SECRET").Bytes();
    WriteFile("C:\\docs\\secret.kvq", secret);
    const QByteArray secret_path = QFile::encodeName(paths::ToHost("C:\\docs\\secret.kvq"));
    ASSERT_EQ(chmod(QFile::encodeName(paths::ToHost("C:\\docs")), 0700), 0);
    ASSERT_EQ(chmod(secret_path, 0600), 0);
    Spool("a.kvq", "HARMLESS");
    ASSERT_EQ(chown(spool + "a.kvq", 4242, 4242), 0);

    RunLine("/I");
    ASSERT_EQ(rename(spool + "a.kvq", spool + ".mine"), 0);
    ASSERT_EQ(symlink(secret_path, spool + "a.kvq"), 0);
    ASSERT_EQ(lchown(spool + "a.kvq", 4242, 4242), 0);

    Entry("Print", Jobs().at(0)).trigger();
    EXPECT_THAT(Printed(), ElementsAre("HARMLESS"));
    Entry("Email").trigger();
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto form = std::ranges::find(windows, "frmSendMail", &QObject::objectName);
    ASSERT_NE(form, windows.end());
    Type(**form, "txtRecipient", "fleet@example.com");
    Press(**form, "cmdSend");
    EXPECT_THAT(UUDecoded(server.Message().parts.value(0)), SizeIs(1));

    Close(Jobs().at(0));
    SendMailWindow::CloseAll();
    EXPECT_EQ(ReadFile("C:\\docs\\secret.kvq"), secret);
    EXPECT_THAT(
        QDir(paths::ToHost(kSpool))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        ElementsAre(".mine", "a.kvq"));
}

TEST_F(Panes, EmailButtonSendsThePreviewAndEachAttemptHasItsLine) {
    const MailServer server;
    Spool("a.kvq", CaptureFile().Text("One").Add("NEWPAGE").Text("Two"));
    RunLine("/I");
    Entry("Email").trigger();
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto form = std::ranges::find(windows, "frmSendMail", &QObject::objectName);
    ASSERT_NE(form, windows.end());

    const std::pair<const char*, const char*> kAttempts[] = {
        {"nobody@example.com", "3|.*|nobody@example.com|2|SMTP Error: 550 No such mailbox"},
        {"fleet@example.com", "2|.*|fleet@example.com|2|Message Sent Successfully."},
    };
    QStringList lines;
    for (const auto& [recipient, line] : kAttempts) {
        Type(**form, "txtRecipient", recipient);
        Press(**form, "cmdSend");
        ASSERT_TRUE(WaitUntil([&] {
            lines = Lines(Frame().EmailPane());
            return !lines.last().startsWith('4');
        }));
        EXPECT_THAT(lines.last().toStdString(),
                    testing::MatchesRegex(QString(line).replace("|", "\\|").toStdString()));
    }
    EXPECT_THAT(lines, SizeIs(2));
    EXPECT_THAT(server.Message().headers, testing::Contains("Subject: Karvane Document"));
    EXPECT_THAT(UUDecoded(server.Message().parts.value(0)), SizeIs(2));
}

TEST_F(Panes, EdgeFollowsItsGripAndStaysWithinReach) {
    Entry("mnuFax1(0)").trigger();
    Entry("mEmail(0)").trigger();
    Frame().LayOutPanes();
    StatusPane& fax = Frame().FaxPane();
    StatusPane& email = Frame().EmailPane();

    Drag(fax.Grip(), 40);
    Drag(email.Grip(), -40);
    EXPECT_EQ(fax.height(), 123 + 40);
    EXPECT_EQ(email.height(), 121 + 40);

    Drag(fax.Grip(), 5000);
    EXPECT_EQ(email.height(), 121 + 40);
    Drag(fax.Grip(), -5000);
    EXPECT_EQ(fax.Grip()->visibleRegion().boundingRect(), fax.Grip()->rect());
    EXPECT_GE(fax.Grip()->y(), fax.CloseButton()->height());
}

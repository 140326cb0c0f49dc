#include <QRegularExpression>
#include <QTcpServer>

#include "platform/paths.h"
#include "platform/settings.h"
#include "support/mail_peers.h"
#include "support/merge_file.h"
#include "support/virtual_display.h"
#include "workshop.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::IsEmpty;

// The real program under a window manager, with a real mail server.
class Emailing : public Workshop {
protected:
    // Types the subject, presses the button in the bottom left corner, and ends the program once
    // the form has let go of its pages.
    void Send(const QStringList& arguments) const {
        const Outcome run = SendAnd(arguments, [] {
            EXPECT_TRUE(
                WaitUntil([] { return paths::Find(paths::TempFolder() + "\\*.jpg").empty(); }));
        });
        EXPECT_EQ(run.status, 0);
    }

    // The same, but the program is ended once `sent` has returned.
    Outcome SendAnd(const QStringList& arguments, const std::function<void()>& sent) const {
        Pellrun program(arguments, display.Environment());
        const QString form = display.WaitForWindow("Document Emailer");
        EXPECT_FALSE(form.isEmpty());
        const QString geometry = display.Xdotool({"getwindowgeometry", "--shell", form}).out;
        const int height = QRegularExpression("HEIGHT=(\\d+)").match(geometry).captured(1).toInt();
        display.Xdotool({"windowactivate", "--sync", form, "type", "Invoice"});
        display.Xdotool(
            {"mousemove", "--window", form, "30", QString::number(height - 15), "click", "1"});
        sent();

        const QString frame = display.WaitForWindow("Karvane Print Manager.*Version");
        display.Close(frame);
        return program.Wait();
    }

    QList<QImage> ReceivedPages() const {
        QList<QImage> pages;
        for (const QByteArray& file : UUDecoded(server.Message().parts.value(0))) {
            pages << QImage::fromData(file, "JPEG");
        }
        return pages;
    }

    VirtualDisplay display;
    MailServer server;
};

// The strokes that a column of pixels crosses.
int StrokesDown(const QImage& page, int x, int height) {
    int strokes = 0;
    const auto dark = [&](int y) { return qGray(page.pixel(x, y)) < 100; };
    for (int y = 1; y < height; ++y) strokes += dark(y) && !dark(y - 1);
    return strokes;
}

TEST_F(Emailing, TwoPageInvoiceArrivesAsTwoPictures) {
    MergeFile invoice = MergeFile().Template("default.rpt").Static({"INV_NO~104217"});
    for (int line = 0; line < 45; ++line) invoice.Record({"INVPART_PARTNUM~GASKET"});
    WriteFile(kSpool + "a.mrg", invoice.Bytes());
    Send({"/AFleet.Desk@example.com", "/Ma.mrg"});

    EXPECT_EQ(server.Envelope(), "workshop@example.com Fleet.Desk@example.com");
    EXPECT_THAT(server.Message().headers, testing::Contains("Subject: Invoice"));
    const QList<QImage> pages = ReceivedPages();
    ASSERT_EQ(pages.size(), 2);
    for (const QImage& page : pages) EXPECT_FALSE(InkBounds(page).isNull());
    EXPECT_NE(pages[0], pages[1]);
    EXPECT_THAT(SpoolFolder(), IsEmpty());
}

TEST_F(Emailing, EmailThatTheServerRefusedOrNeverAnsweredKeepsItsDocument) {
    Spool("a.kvq", "Invoice");
    Outcome run = SendAnd({"/Anobody@example.com", "/Ua.kvq"}, [this] {
        // Hidden for its send, the form is shown again once it has failed.
        EXPECT_TRUE(WaitUntil([this] { return server.Refusals() == 1; }));
        EXPECT_FALSE(display.WaitForWindow("Document Emailer").isEmpty());
    });
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.ErrorLines(),
                ElementsAre(AllOf(HasText("a.kvq: SMTP Error: 550 No such mailbox"),
                                  HasText("(kept as a.kvq.failed)"))));
    EXPECT_THAT(SpoolFolder(), ElementsAre("a.kvq.failed"));

    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    qputenv("KARVANE_SMTP_PORT", QByteArray::number(silent.serverPort()));
    Spool("b.kvq", "Invoice");
    run = SendAnd({"/Afleet@example.com", "/Ub.kvq"},
                  [&] { EXPECT_TRUE(WaitUntil([&] { return silent.hasPendingConnections(); })); });
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.ErrorLines(),
                ElementsAre(HasText("b.kvq: the e-mail was given up while it was being sent")));
    EXPECT_THAT(SpoolFolder(), ElementsAre("a.kvq.failed", "b.kvq.failed"));
    EXPECT_THAT(paths::Find(paths::TempFolder() + "\\*.jpg"), IsEmpty());
}

TEST_F(Emailing, SenderThatIsNotOneAddressSendsNothing) {
    settings::Save(settings::kEmail, "EmailFrom", "workshop@example.com, boss@example.com");
    Spool("a.kvq", "Invoice");
    const Outcome run = SendAnd({"/Afleet@example.com", "/Ua.kvq"}, [this] {
        const QString message = display.WaitForWindow("pellrun");
        ASSERT_FALSE(message.isEmpty());
        display.Close(message);
    });
    EXPECT_EQ(server.Count(), 0);
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.ErrorLines(), ElementsAre(HasText("is not one e-mail address")));
    EXPECT_THAT(SpoolFolder(), ElementsAre("a.kvq.failed"));
}

TEST_F(Emailing, OnlyTheNamedFileIsSentAndItsSmallPrintIsLegible) {
    Spool("a.kvq", "Another customer's");
    Spool("b.kvq", CaptureFile().Add("FONTSIZE", 8).Add("LOCATE", 10, 10).Text("E"));
    Spool("c.kvq", "Another customer's");
    Send({"/Afleet@example.com", "/Ub.kvq"});

    EXPECT_EQ(server.Count(), 1);
    EXPECT_THAT(SpoolFolder(), ElementsAre("a.kvq", "c.kvq"));
    const QList<QImage> pages = ReceivedPages();
    ASSERT_EQ(pages.size(), 1);
    const double pixels_per_mm = pages[0].width() / 210.0;
    const QRectF letter = InkBounds(pages[0], {0, 0, 40, 40});
    EXPECT_GE(letter.height() * pixels_per_mm, 15);
    EXPECT_EQ(StrokesDown(pages[0], qRound(letter.center().x() * pixels_per_mm),
                          qRound(40 * pixels_per_mm)),
              3);
}

// The user's own mail program, which gets a draft to open.
class Drafting : public Workshop {
protected:
    Drafting() {
        settings::Save(settings::kKvx, "EmailMethod", "1");
        settings::Save(settings::kKvx, "ExternalEmailMethod", "3");
        InstallRecorder("xdg-open");
    }

    // Ends the program once the document has gone its way.
    Outcome Email(const QString& recipient, const QString& file,
                  const std::function<void()>& await) const {
        Pellrun program({"/A" + recipient, "/U" + file}, display.Environment());
        await();
        const QString frame = display.WaitForWindow("Karvane Print Manager.*Version");
        EXPECT_FALSE(frame.isEmpty());
        display.Close(frame);
        return program.Wait();
    }

    // Makes the recorded mail program end with the status once the file `go` beside it exists.
    void EndMailProgram(int status, bool at_once = true) const {
        const QString recorder = HostPath("bin/xdg-open");
        QByteArray end = QByteArray("exit ") + QByteArray::number(status) + '\n';
        if (!at_once) end.prepend("while [ ! -e \"$0.go\" ]; do sleep 0.1; done\n");
        WriteFile(recorder, ReadFile(recorder) + end);
    }

    VirtualDisplay display;
};

TEST_F(Drafting, RecipientThatWouldAddAnAddressMakesNoDraftAndKeepsTheDocument) {
    Spool("a.kvq", "Invoice");
    Email("x@example.test>,<other@example.test", "a.kvq", [this] {
        const QString message = display.WaitForWindow("pellrun");
        ASSERT_FALSE(message.isEmpty());
        display.Close(message);
    });
    EXPECT_THAT(RecordedCalls("xdg-open"), IsEmpty());
    EXPECT_THAT(paths::Find(paths::TempFolder() + "\\*.eml"), IsEmpty());
    EXPECT_THAT(SpoolFolder(), ElementsAre("a.kvq.failed"));

    Spool("b.kvq", "Invoice");
    Email("a.b+Tag@Sub.example.test", "b.kvq", [this] {
        EXPECT_TRUE(WaitUntil([this] { return !RecordedCalls("xdg-open").empty(); }));
    });
    ASSERT_EQ(RecordedCalls("xdg-open").size(), 1u);
    const ParsedMail draft(RecordedCalls("xdg-open")[0].value(0));
    EXPECT_THAT(draft.headers,
                testing::Contains("To: \"a.b+Tag@Sub.example.test\" <a.b+Tag@Sub.example.test>"));
}

TEST_F(Drafting, RecipientKeepsItsCaseThroughTheHandOffAndTheLocalOverride) {
    const auto drafted = [this](std::size_t count) {
        EXPECT_TRUE(WaitUntil([&] { return RecordedCalls("xdg-open").size() >= count; }));
    };
    Spool("a.kvq", "Invoice");
    Pellrun resident({"/R", "/T"}, display.Environment());
    HandOver("/AFleet.Desk+Tag@Sub.example.test /Ua.kvq\n");
    drafted(1);
    HandOver("/V\n");
    EXPECT_EQ(resident.Wait().status, 0);

    WriteFile("pellmark.1", "/AYard.Office@Example.test\r\n");
    Spool("b.kvq", "Invoice");
    Email("", "b.kvq", [&] { drafted(2); });

    ASSERT_EQ(RecordedCalls("xdg-open").size(), 2u);
    for (const auto& [call, address] :
         {std::pair{0, "Fleet.Desk+Tag@Sub.example.test"}, {1, "Yard.Office@Example.test"}}) {
        const ParsedMail draft(RecordedCalls("xdg-open")[call].value(0));
        EXPECT_THAT(draft.headers, testing::Contains(QString("To: \"%1\" <%1>").arg(address)));
    }
    EXPECT_THAT(SpoolFolder(), IsEmpty());
}

TEST_F(Drafting, MailProgramThatFailsKeepsTheDocumentAndOneStillRunningHasIt) {
    EndMailProgram(3);
    Spool("a.kvq", "Invoice");
    Outcome run = Email("fleet@example.test", "a.kvq", [this] {
        const QString message = display.WaitForWindow("pellrun");
        ASSERT_FALSE(message.isEmpty());
        display.Close(message);
    });
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.ErrorLines(),
                ElementsAre(HasText("a.kvq: the mail program xdg-open ended with status 3")));
    EXPECT_THAT(SpoolFolder(), ElementsAre("a.kvq.failed"));

    InstallRecorder("xdg-open");
    EndMailProgram(3, false);
    Spool("b.kvq", "Invoice");
    run = Email("fleet@example.test", "b.kvq", [this] {
        EXPECT_TRUE(WaitUntil([this] { return RecordedCalls("xdg-open").size() == 2; }));
    });
    WriteFile(HostPath("bin/xdg-open.go"), "");
    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(run.ErrorLines(), IsEmpty());
    EXPECT_THAT(SpoolFolder(), ElementsAre("a.kvq.failed"));
}

}  // namespace

#include <QTimer>

#include "control.h"
#include "email/send_mail_window.h"
#include "fax/fax_file.h"
#include "fax/fax_job.h"
#include "fax/fax_queue.h"
#include "fax_bench.h"
#include "platform/settings.h"
#include "preview/email_output.h"
#include "preview/job_outcome.h"
#include "preview/page_files.h"
#include "support/pdf.h"

namespace {

using namespace testing;
using Faxing = FaxBench;
using Emailing = Installation;

QStringList FaxFiles() { return paths::Find(paths::ProgramFolder() + "\\*.FAX"); }

// Stands in for the main window's lists: each message's word and its fourth field.
class Lists : public StatusBox {
public:
    void SetText(const QString& text) override {
        messages << text.section('|', 0, 0) + ' ' + text.section('|', 3, 3);
    }
    QString Text() const override { return {}; }

    QStringList messages;
};

TEST_F(Faxing, JobFindsTheModemAndGetsEveryPageWithoutTheFrameOnce) {
    Control control;
    const QString file = TakeFaxFileName();
    control.StartFax("555 0100", {}, true, file);
    control.Show(Pages(2));
    const QString bitmap = paths::TempFolder() + '\\' + TempFiles("*.png").value(0);
    EXPECT_GE(QImage(paths::ToHost(bitmap)).width(), 210 / kMmPerInch * 200 - 1);
    EXPECT_TRUE(InkBounds(control.Seen(), {0, 100, 210, 100}).isNull());

    control.Click("Redo");
    EXPECT_TRUE(control.FaxComplete());
    EXPECT_THAT(fax_file::Inspect(file), SizeIs(2));
    EXPECT_THAT(message_log.Texts(), IsEmpty());
}

TEST_F(Faxing, ButtonSendsTheDocumentToTheNumberTypedAndItsLineFollowsIt) {
    SavePort();
    const auto lists = std::make_shared<Lists>();
    Control control;
    control.SetStatusChannel(StatusChannel(lists));
    control.Show(Pages(2));
    {
        DialogUser cancels([](QDialog&) {});
        control.Click("Fax");
        EXPECT_THAT(FaxFiles(), IsEmpty());
    }
    DialogUser dials([](QDialog& prompt) {
        Type(prompt, "Text1", "555 0100");
        Press(prompt, "Command2(0)");
    });
    control.Click("Fax");
    EXPECT_EQ(control.finished.count(), 1) << "the window would queue its own fax";
    EXPECT_EQ(control.Get<QComboBox>("cmbSize").currentText(), "100%");

    ASSERT_TRUE(WaitUntil([] { return FaxFiles().isEmpty(); }, 200));
    EXPECT_THAT(Received(1), SizeIs(2));
    EXPECT_THAT(lists->messages,
                ElementsAre("ADDFAXMESSAGE2 555 0100", "AMENDLISTVIEW1 Started... Faxing now...",
                            HasText("AMENDLISTVIEW1 Sent Successfully")));
    EXPECT_TRUE(FaxQueue::Unload());
}

TEST_F(Faxing, FaxWithAPageMissingIsDeleted) {
    const struct {
        CaptureFile file;
        std::function<void(Control&)> after_first_page;
        const char* message;
    } kCases[] = {
        {Pages(2).Raw("rubbish"), [](Control&) {}, "fax was not made"},
        {Pages(3), [](Control&) { SavePort(0); }, "page could not be added"},
        {Pages(3), [](Control& control) { control.Abort(); }, nullptr},
    };
    for (const auto& test : kCases) {
        SavePort();
        message_log.shown.clear();
        Control control;
        control.StartFax("555 0100", {}, false, TakeFaxFileName());
        control.AfterPage(1, [&] { test.after_first_page(control); });
        control.Show(test.file);

        EXPECT_FALSE(control.FaxComplete());
        EXPECT_NE(control.Failure(), std::nullopt);
        EXPECT_THAT(FaxFiles(), IsEmpty());
        if (test.message) {
            EXPECT_THAT(message_log.Texts(), Contains(HasText(test.message)));
        }
    }
}

SendMailWindow* MailForm() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* form = dynamic_cast<SendMailWindow*>(window);
        if (form && form->isVisible()) return form;
    }
    return nullptr;
}

TEST_F(Emailing, ButtonOpensTheFormWithEveryPageWhichOutlivesThePreview) {
    {
        Control control;
        control.Show(Pages(3));
        control.Click("Email");
        control.Click("Redo");
    }
    SendMailWindow* form = MailForm();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->subject_box->text(), "Karvane Document");
    EXPECT_TRUE(form->recipient_box->isEnabled());
    EXPECT_THAT(TempFiles(), AllOf(SizeIs(3), Each(HasText(".jpg"))));
    form->close();
    EXPECT_TRUE(WaitUntil([] { return TempFiles().isEmpty(); }));
}

TEST_F(Emailing, MailProgramGetsThePagesInOrderAndFineEnoughToRead) {
    InstallRecorder("xdg-email");
    settings::Save(settings::kKvx, "EmailMethod", "1");
    Control control;
    control.StartEmail("accounts@example.com", {});
    control.Show(Pages(3));

    ASSERT_TRUE(WaitUntil([&] { return !RecordedCalls("xdg-email").empty(); }));
    const QStringList call = RecordedCalls("xdg-email").front();
    EXPECT_THAT(call, Contains(HasText("accounts@example.com")));
    std::vector<int> bars;
    for (const QString& path : call.filter(".jpg")) {
        const QImage page(path);
        EXPECT_GE(page.width(), 210 / kMmPerInch * 200 - 1);
        bars.push_back(qRound(InkBounds(page, {0, 30, 210, 100}).width() / 10));
    }
    EXPECT_THAT(bars, ElementsAre(1, 2, 3));
}

TEST_F(Emailing, MailProgramThatCannotStartFailsTheJobAndLeavesNoPages) {
    qputenv("PATH", "/nowhere");
    settings::Save(settings::kKvx, "EmailMethod", "1");
    Control control;
    control.StartEmail("accounts@example.com", {});
    control.Show(Pages(2));
    EXPECT_THAT(control.Failure(), Optional(HasText("could not be started")));
    EXPECT_THAT(TempFiles("*.jpg"), IsEmpty());
}

// The user closes the mail program's edit window unsent, which makes good no earlier failure.
TEST_F(Emailing, MailProgramWindowClosedUnsentLeavesAnEarlierFailureStanding) {
    settings::Save(settings::kKvx, "EmailMethod", "1");
    settings::Save(settings::kKvx, "ExternalEmailMethod", "2");
    const auto outcome = std::make_shared<JobOutcome>();
    outcome->Printed(QString("the printer refused it"));
    QTimer user;
    user.callOnTimeout([] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == "frmSendMail" && window->isVisible()) {
                Press(*window, "cmdClose");
            }
        }
    });
    user.start(1);
    {
        EmailOutput email;
        email.Start("accounts@example.com", {});
        EXPECT_EQ(email.Finish(*outcome, {}), std::nullopt);
    }
    bool settled = false;
    outcome->WhenSettled([&](const Shortfall&) { settled = true; });
    EXPECT_TRUE(settled);
    EXPECT_THAT(outcome->Failure(), Optional(HasText("refused")));
}

TEST_F(Emailing, DocumentCutShortIsNotOffered) {
    Control control;
    control.StartEmail("accounts@example.com", {});
    control.Show(Pages(2).Raw("rubbish"));
    EXPECT_EQ(MailForm(), nullptr);
    EXPECT_THAT(TempFiles("*.jpg"), IsEmpty());
    EXPECT_THAT(message_log.Texts(), Contains(HasText("email was not made")));
}

TEST_F(Emailing, PageThatCannotBeConvertedStopsTheEmail) {
    EmailOutput email;
    email.Start("accounts@example.com", {});
    PageFiles pages;
    email.AttachPageAsJpeg(pages.Store(0, FaxBench::Sheet(1), true));
    email.AttachPageAsJpeg(paths::TempFolder() + "\\vanished.bmp");

    EXPECT_THAT(email.Finish(*std::make_shared<JobOutcome>(), {}), Optional(HasText("page 2")));
    EXPECT_EQ(MailForm(), nullptr);
    EXPECT_THAT(TempFiles("*.jpg"), IsEmpty());
    EXPECT_THAT(message_log.Texts(), Contains(HasText("page 2")));
}

}  // namespace

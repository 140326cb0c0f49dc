#include "email/send_mail_window.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTreeWidget>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "printers/printer_setup_dialog.h"
#include "support/dialog_driver.h"
#include "support/mail_peers.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// Stands in for the main window's e-mail pane.
class Pane : public StatusBox {
public:
    void SetText(const QString& text) override {
        const QString line = text.section('|', 2, 5);
        if (text.startsWith("ADDLISTVIEW2|")) {
            lines << line;
        } else {
            lines[text.section('|', 6).toInt() - 1] = line;
        }
        history << line;
    }
    QString Text() const override { return QString::number(lines.size()); }

    QStringList lines, history;  // "code|recipient|attachments|text"
};

class SendForm : public Installation {
protected:
    SendForm() {
        form->Disable();
        form->recipient_box->setText("fleet@example.com");
        form->subject_box->setText("Invoice 17");
        for (const auto& [path, size] : {std::pair(kPage1, 4514), {kPage2, 300'001}}) {
            WriteFile(path, SampleBytes(size));
            form->AddAttachment(path);
        }
        form->SetEnding(OutputEnding(
            [this](const std::optional<QString>& failure, bool given_up) {
                told << (given_up ? "given up" : failure.value_or("sent"));
            },
            "dropped"));
        form->show();
        form->Enable(true);
    }
    ~SendForm() override { delete form; }

    void AttachOwnFile() const {
        WriteFile(kOwnFile, "Terms");
        const DialogUser user([this](QDialog& chooser) {
            Type(chooser, "fileNameEdit", kOwnFile);
            chooser.accept();
        });
        Press(*form, "cmdAddFile");
    }

    // Until the window is gone or back.
    void Send() const {
        Press(*form, "cmdSend");
        EXPECT_TRUE(
            WaitUntil([this] { return !form || (form->isVisible() && form->isEnabled()); }));
    }

    QListWidget& List() const { return Find<QListWidget>(*form, "lstAttachments"); }
    static QStringList Files() { return paths::Find("C:\\mail\\*"); }

    const QString kPage1 = "C:\\mail\\1.jpg", kPage2 = "C:\\mail\\2.jpg";
    const QString kOwnFile = "C:\\mail\\terms.txt";
    MailServer server;
    const std::shared_ptr<Pane> held_pane = std::make_shared<Pane>();
    Pane& pane = *held_pane;
    QStringList told;  // what the form's ending learnt
    QPointer<SendMailWindow> form = SendMailWindow::Create(StatusChannel(held_pane));
};

TEST_F(SendForm, MessageArrivesWholeAndOnlyThePagesAreDeleted) {
    AttachOwnFile();
    Find<QPlainTextEdit>(*form, "txtMessage").setPlainText("Hello\n.\nBye");
    Send();

    const ParsedMail mail = server.Message();
    EXPECT_EQ(server.Envelope(), "workshop@example.com fleet@example.com");
    EXPECT_THAT(mail.headers, ElementsAre(HasText("Date: "), "From: workshop@example.com",
                                          "To: fleet@example.com", "Subject: Invoice 17"));
    EXPECT_TRUE(mail.parts.value(0).startsWith("Hello\r\n.\r\nBye\r\n\r\nbegin 664 1.jpg\r\n"));
    EXPECT_THAT(UUDecoded(mail.parts.value(0)),
                ElementsAre(SampleBytes(4514), SampleBytes(300'001), "Terms"));
    EXPECT_FALSE(form);
    EXPECT_THAT(Files(), ElementsAre("terms.txt"));
    EXPECT_THAT(told, ElementsAre("sent"));

    EXPECT_THAT(pane.lines, ElementsAre("2|fleet@example.com|3|Message Sent Successfully."));
    pane.history.replaceInStrings("|fleet@example.com|3|", " ");
    EXPECT_THAT(pane.history.first(6),
                ElementsAre("1 Invoice 17", "4 UU Encoding Document Page 1",
                            "4 UU Encoding Document Page 2", "4 UU Encoding Document Page 3",
                            "4 Sending...", "4 Started..."));
    EXPECT_THAT(pane.history, Contains("4 Sending 0 bytes... "));
}

TEST_F(SendForm, RetryAfterFailuresCarriesEachPageOnce) {
    const QByteArray port = qgetenv("KARVANE_SMTP_PORT");
    QTcpSocket dead;  // holds a port on which nothing listens
    ASSERT_TRUE(dead.bind(QHostAddress(QHostAddress::LocalHost)));
    qputenv("KARVANE_SMTP_PORT", QByteArray::number(dead.localPort()));
    Send();

    qputenv("KARVANE_SMTP_PORT", port);
    ASSERT_TRUE(form);
    Type(*form, "txtRecipient", "nobody@example.com");
    Send();

    ASSERT_TRUE(form);
    Type(*form, "txtRecipient", "fleet@example.com");
    Send();

    EXPECT_THAT(pane.lines,
                ElementsAre(HasText("3|fleet@example.com|2|Winsock Error number 10061 "),
                            "3|nobody@example.com|2|SMTP Error: 550 No such mailbox",
                            "2|fleet@example.com|2|Message Sent Successfully."));
    EXPECT_EQ(server.Count(), 1);
    EXPECT_THAT(UUDecoded(server.Message().parts.value(0)),
                ElementsAre(SampleBytes(4514), SampleBytes(300'001)));
    EXPECT_THAT(told, ElementsAre("sent"));
}

TEST_F(SendForm, EmailThatWasNotTakenFailsOnceTheFormCloses) {
    Type(*form, "txtRecipient", "nobody@example.com");
    Send();
    ASSERT_TRUE(form);
    EXPECT_THAT(told, IsEmpty());
    form->close();
    EXPECT_THAT(told, ElementsAre("SMTP Error: 550 No such mailbox"));
}

TEST_F(SendForm, SendToASilentServerIsGivenUpWhenTheFormCloses) {
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    qputenv("KARVANE_SMTP_PORT", QByteArray::number(silent.serverPort()));
    Press(*form, "cmdSend");
    ASSERT_TRUE(WaitUntil([&] { return pane.lines.value(0).endsWith("Started..."); }));

    SendMailWindow::CloseAll();
    EXPECT_THAT(told, ElementsAre("the e-mail was given up while it was being sent"));
    EXPECT_THAT(pane.lines, ElementsAre("3|fleet@example.com|2|the e-mail was given up while it "
                                        "was being sent"));
    EXPECT_TRUE(WaitUntil([this] { return !form; }));
    EXPECT_THAT(Files(), IsEmpty());
}

TEST_F(SendForm, VanishedAttachmentStopsTheSend) {
    files::Remove(kPage2);
    Send();
    EXPECT_TRUE(form);
    EXPECT_THAT(pane.lines,
                ElementsAre(HasText("3|fleet@example.com|2|Could not attach " + kPage2)));
    EXPECT_THAT(message_log.Texts(), ElementsAre(HasText(kPage2)));
    EXPECT_EQ(server.Count(), 0);
}

TEST_F(SendForm, MissingServerLeadsToTheSettingsAndMissingAddressNowhere) {
    settings::Save(settings::kEmail, "SMTPServer", "");
    form->LoadSettings();
    Send();
    EXPECT_THAT(pane.lines,
                ElementsAre(HasText("3|fleet@example.com|2|Winsock Error number 11001")));

    message_log.answers = {true};
    Send();
    PrinterSetupDialog& setup = PrinterSetupDialog::Shared();
    EXPECT_TRUE(Find<QLineEdit>(setup, "txtSMTP").isVisible());
    Type(setup, "txtSMTP", "mail.example.com");
    Type(setup, "txtEmail", "");
    setup.close();
    EXPECT_EQ(Find<QLineEdit>(*form, "txtHost").text(), "mail.example.com");

    Send();
    EXPECT_THAT(message_log.Texts(),
                ElementsAre(HasText("No SMTP Host"), HasText("No SMTP Host"),
                            "You must fill out the fields before you can email."));
    EXPECT_EQ(pane.lines.size(), 1);
}

TEST_F(SendForm, SenderAndRecipientMustEachBeOneAddress) {
    const std::pair<const char*, const char*> kCases[] = {
        {"txtRecipient", "x@example.test>,<other@example.test"},
        {"txtSender", "workshop@example.com, boss@example.com"},
        {"txtSender", "Workshop Ltd"},
        {"txtSender", "workshop"},
    };
    for (const auto& [box, address] : kCases) {
        form->LoadSettings();
        form->recipient_box->setText("fleet@example.com");
        Find<QLineEdit>(*form, box).setText(address);
        message_log.shown.clear();
        Send();
        EXPECT_THAT(message_log.Texts(), ElementsAre(HasText("must be one e-mail address"))) << box;
    }
    EXPECT_THAT(pane.lines, IsEmpty());
    EXPECT_EQ(server.Count(), 0);
    form->close();
    EXPECT_THAT(told, ElementsAre("workshop is not one e-mail address"));
}

TEST_F(SendForm, RemovingAndClosingSpareTheUsersFiles) {
    InstallRecorder("xdg-open");
    AttachOwnFile();
    AttachOwnFile();
    Press(*form, "cmdRemove");
    Press(*form, "cmdView");
    for (const QString& path : {kOwnFile, kPage1}) {
        ClickEntry(List(), path);
        Press(*form, "cmdRemove");
    }
    EXPECT_THAT(Entries(List()), ElementsAre(kPage2, kOwnFile));
    EXPECT_THAT(Files(), ElementsAre("2.jpg", "terms.txt"));

    ClickEntry(List(), kPage2);
    Press(*form, "cmdView");
    EXPECT_TRUE(WaitUntil([this] { return !RecordedCalls("xdg-open").empty(); }));
    EXPECT_THAT(RecordedCalls("xdg-open"), ElementsAre(ElementsAre(paths::ToHost(kPage2))));

    Press(*form, "cmdClose");
    EXPECT_THAT(Files(), ElementsAre("terms.txt"));
    EXPECT_THAT(pane.lines, IsEmpty());
    EXPECT_THAT(told, ElementsAre("given up"));
}

TEST_F(SendForm, NothingIsSentWhileThePagesAreBeingMade) {
    form->Disable();
    form->Disable();
    EXPECT_EQ(form->windowTitle(), "Preparing document as attachment(s)");
    Press(*form, "cmdSend");
    EXPECT_THAT(pane.lines, IsEmpty());
    form->Enable(true);
    EXPECT_EQ(form->windowTitle(), "Karvane Print Manager Document Emailer");
}

TEST_F(SendForm, AddressBookFillsOrEmptiesTheRecipient) {
    settings::Save(settings::kEmail, "ContactList", "Bay Motors\tbay@example.com\t555 0101\t");
    for (const bool pick : {true, false}) {
        const DialogUser user([pick](QDialog& picker) {
            QWidget* list = Find<QTreeWidget>(picker, "ListContact1").viewport();
            QTest::mouseClick(list, Qt::LeftButton, {}, {4, 4});
            if (pick) QTest::mouseDClick(list, Qt::LeftButton, {}, {4, 4});
        });
        Press(*form, "cmdAddressBook");
        EXPECT_EQ(form->recipient_box->text(), pick ? "bay@example.com" : "");
    }
}

// The longest caption is the one that the style would squeeze against its frame.
TEST_F(SendForm, EveryButtonHasRoomAroundItsCaptionAndStaysInTheWindow) {
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QRect window = form->rect();
    for (const QPushButton* button : form->findChildren<QPushButton*>()) {
        SCOPED_TRACE(button->objectName().toStdString());
        const QFontMetrics metrics = button->fontMetrics();
        const int caption = metrics.size(Qt::TextShowMnemonic, button->text()).width();
        EXPECT_GE(button->width() - caption, 2 * metrics.averageCharWidth());
        EXPECT_TRUE(window.contains(QRect(button->mapTo(form, QPoint()), button->size())));
    }
}

}  // namespace

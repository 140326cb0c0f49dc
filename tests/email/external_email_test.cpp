#include "email/external_email.h"

#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QUrlQuery>

#include "basics/ansi.h"
#include "basics/run_error.h"
#include "email/client_mail.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "support/dialog_driver.h"
#include "support/mail_peers.h"

namespace {

using external_email::SendExternalEmail;
using testing::_;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;

// The value of each expression of literals and character codes that follows the words in a script.
QStringList ValuesAfter(const QString& words, const QString& script) {
    const QString term = R"re("((?:[^"\r\n]|"")*)"|Chr\((\d+)\))re";
    const QRegularExpression expression(QRegularExpression::escape(words) + "((?:(?:" + term +
                                        ")(?: & )?)+)(?=\\)|\r\n| ')");
    QStringList values;
    for (const auto& found : expression.globalMatch(script)) {
        QString& value = values.emplace_back();
        for (const auto& piece : QRegularExpression(term).globalMatch(found.captured(1))) {
            value += piece.hasCaptured(2) ? QChar(piece.captured(2).toInt())
                                          : piece.captured(1).replace("\"\"", "\"");
        }
    }
    return values;
}

class OutsideMail : public Installation {
protected:
    OutsideMail() {
        InstallRecorder("xdg-open");
        WriteFile(pages[0], SampleBytes(5000));
        WriteFile(pages[1], SampleBytes(57));
    }

    static void Choose(int method) {
        settings::Save(settings::kKvx, "ExternalEmailMethod", QString::number(method));
    }

    // Plays the user in the edit window, should one open.
    void InEditWindow(std::function<void(QWidget&)> act) {
        user_.disconnect();
        user_.callOnTimeout([act] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->objectName() == "frmSendMail" && window->isVisible()) act(*window);
            }
        });
        user_.start(1);
    }

    QStringList NextCall(const QString& program) {
        const std::size_t index = calls_seen_[program]++;
        EXPECT_TRUE(WaitUntil([&] { return RecordedCalls(program).size() > index; }));
        return RecordedCalls(program).at(index);
    }

    static QString Script() { return FromAnsi(ReadFile("sendMail.vbs")); }

    const QStringList pages{"C:\\mail\\page 1.jpg", "C:\\mail\\page2.jpg"};

private:
    QTimer user_;
    std::map<QString, std::size_t> calls_seen_;
};

TEST_F(OutsideMail, ScriptsCarryQuotesAndLineBreaksUnchanged) {
    InstallRecorder("WScript.exe");
    InEditWindow([](QWidget& window) { Press(window, "cmdSend"); });
    const QString subject = "\"Caf\u00e9\" \" & Evil() & \"";
    const QString body = "Dear \"fleet\",\r\n\r\nEnd Sub %1\r\n";
    const QString to = "\"Fleet\"@example.com";
    const QStringList kWords[] = {
        {"MsgSubject = ", "MsgNoteText = ", "RecipAddress = ", "AttachmentPathName = "},
        {".Subject = ", ".Body = ", "Recipients.Add(", "Attachments.Add ("},
        {".Subject = ", ".BodyText = ", "Recipients.Add ", "Attachments.Add "},
    };
    for (int method = 0; method < 3; ++method) {
        SCOPED_TRACE(method);
        Choose(method);
        EXPECT_FALSE(SendExternalEmail(subject, body, to, {pages[0], "", pages[1]}));
        EXPECT_THAT(NextCall("WScript.exe"), ElementsAre("sendMail.vbs"));
        EXPECT_THAT(ValuesAfter(kWords[method][0], Script()), ElementsAre(subject));
        EXPECT_THAT(ValuesAfter(kWords[method][1], Script()), ElementsAre(body));
        EXPECT_THAT(ValuesAfter(kWords[method][2], Script()), ElementsAre(to));
        EXPECT_EQ(ValuesAfter(kWords[method][3], Script()), pages);
        EXPECT_EQ(Script().count('\n'), Script().count("\r\n"));

        EXPECT_FALSE(SendExternalEmail("", "", "", pages));
        NextCall("WScript.exe");
        EXPECT_THAT(Script(), HasText("\"Please find the requested karvane document"));
        EXPECT_EQ(ValuesAfter(kWords[method][2], Script()).size(), method == 2 ? 1 : 0);
    }

    Choose(4);
    SendExternalEmail(subject, body, to, pages);
    NextCall("WScript.exe");
    EXPECT_EQ(Script(), "");
}

TEST_F(OutsideMail, ScriptReplacesALinkAndIsNotRunUnlessWritten) {
    InstallRecorder("WScript");
    WriteFile("precious", "kept");
    ASSERT_TRUE(QFile::link("precious", "sendMail.vbs"));
    EXPECT_FALSE(SendExternalEmail("", "", "", pages));
    NextCall("WScript");
    EXPECT_EQ(ReadFile("precious"), "kept");
    EXPECT_THAT(Script(), HasText("call SendEmail\r\n"));

    files::Remove("sendMail.vbs");
    files::MakeFolder("sendMail.vbs");
    EXPECT_TRUE(SendExternalEmail("", "", "", pages));
    EXPECT_THAT(message_log.Texts(), ElementsAre(HasText("sendMail.vbs could not be written")));
}

TEST_F(OutsideMail, WithoutAScriptHostTheMailProgramGetsTheSameMessage) {
    // The real xdg-email hands this hook the finished URI.
    InstallRecorder("xdg-email-hook.sh");
    const QStringList cases[] = {
        {"FLEET@EXAMPLE.COM", "Invoice & \"quote\" \u20ac5", "One\r\nTwo"},
        {"", "", "See C:\\new\\copy"},
        {"--attach", "-n", "100%"},
        {"x@example.com?attach=/etc/passwd", "a\\cb", "Hello"},
    };
    for (const QStringList& given : cases) {
        EXPECT_FALSE(SendExternalEmail(given[1], given[2], given[0], pages));
        const QUrl uri(NextCall("xdg-email-hook.sh").value(0));
        const QUrlQuery query(uri);
        EXPECT_THAT(given,
                    ElementsAre(uri.path(), query.queryItemValue("subject", QUrl::FullyDecoded),
                                query.queryItemValue("body", QUrl::FullyDecoded)));
        EXPECT_THAT(query.allQueryItemValues("attach", QUrl::FullyDecoded),
                    ElementsAre(paths::ToHost(pages[0]), paths::ToHost(pages[1])));
    }
    EXPECT_THAT(Script(), HasText("call SendEmail\r\n"));
}

// Nothing is sent, so the document must not pass for e-mailed.
TEST_F(OutsideMail, UnknownMethodHandsNothingToAnyProgramAndFails) {
    InstallRecorder("xdg-email");
    Choose(4);
    EXPECT_TRUE(SendExternalEmail("Invoice", "", "fleet@example.com", pages));
    EXPECT_EQ(Script(), "");
    EXPECT_THAT(RecordedCalls("xdg-email"), IsEmpty());
    EXPECT_THAT(RecordedCalls("xdg-open"), IsEmpty());
    EXPECT_THAT(message_log.Texts(),
                ElementsAre("The email was not made: the e-mail method 4 names no mail program."));
}

TEST_F(OutsideMail, RecipientThatIsNotOneAddressIsRefusedWhereItWouldBecomeAHeader) {
    InstallRecorder("xdg-email");
    const QString smuggler = "x@example.test>,<other@example.test";
    for (const int method : {3, 0}) {
        SCOPED_TRACE(method);
        Choose(method);
        message_log.shown.clear();
        for (const QString& to : {smuggler, QString("x@example.test, other@example.test"),
                                  QString("x@example.test\r\nCc: other@example.test")}) {
            EXPECT_TRUE(SendExternalEmail("Invoice", "", to, pages));
        }
        EXPECT_THAT(message_log.Texts(),
                    ElementsAre(HasText(smuggler + " is not one e-mail address"), _, _));
    }
    EXPECT_THAT(RecordedCalls("xdg-open"), IsEmpty());
    EXPECT_THAT(RecordedCalls("xdg-email"), IsEmpty());
    EXPECT_THAT(paths::Find(paths::TempFolder() + "\\*.eml"), IsEmpty());

    // Quoted, the same characters are one address, and are sent as one.
    Choose(3);
    const QString quoted = "\"x@example.test>,<other\"@example.test";
    EXPECT_FALSE(SendExternalEmail("Invoice", "", quoted, pages));
    const ParsedMail draft(NextCall("xdg-open").value(0));
    EXPECT_THAT(draft.headers,
                Contains("To: \"\\\"x@example.test>,<other\\\"@example.test\" <" + quoted + '>'));
}

TEST_F(OutsideMail, MailProgramDoesNotHoldOurCallersPipesOpen) {
    for (const QString program : {"xdg-email", "WScript"}) {
        InstallRecorder(program);
        const QString recorder = HostPath("bin/" + program);
        WriteFile(recorder,
                  ReadFile(recorder).replace("#!/bin/sh\n",
                                             "#!/bin/sh\nset -- $(readlink /proc/$$/fd/[012])\n"));
        EXPECT_FALSE(SendExternalEmail("Invoice", "", "", pages));
        EXPECT_THAT(NextCall(program), ElementsAre("/dev/null", "/dev/null", "/dev/null"));
    }
}

TEST_F(OutsideMail, EditWindowDecidesWhatIsSentIfAnything) {
    InstallRecorder("WScript");
    Choose(2);
    InEditWindow([this](QWidget& window) {
        EXPECT_TRUE(Find<QWidget>(window, "picNovell").isVisible());
        EXPECT_FALSE(Find<QWidget>(window, "txtSender").isVisible());
        Type(window, "txtRecipient", "Accounts");
        Find<QPlainTextEdit>(window, "txtMessage").setPlainText("Edited");
        ClickEntry(Find<QListWidget>(window, "lstAttachments"), pages[0]);
        Press(window, "cmdRemove");
        Press(window, "cmdSend");
    });
    EXPECT_FALSE(SendExternalEmail("Invoice", "", "fleet@example.com", pages));
    NextCall("WScript");
    const QString script = Script();
    EXPECT_THAT(ValuesAfter(".Add ", script), ElementsAre("Accounts", pages[1]));
    EXPECT_THAT(ValuesAfter("BodyText = ", script), ElementsAre("Edited"));
    EXPECT_THAT(paths::Find("C:\\mail\\*"), ElementsAre("page2.jpg"));

    InEditWindow([](QWidget& window) { Press(window, "cmdClose"); });
    EXPECT_FALSE(SendExternalEmail("Given up", "", "", {pages[1]}));
    EXPECT_EQ(Script(), script);
    EXPECT_THAT(paths::Find("C:\\mail\\*"), IsEmpty());
    EXPECT_THAT(message_log.Texts(), IsEmpty());
}

TEST_F(OutsideMail, DraftOpensWithItsPagesIntactAndNoSmuggledHeader) {
    Choose(3);
    const QString odd_name = "C:\\mail\\a\"b\r\nX-Evil: 1";
    WriteFile(odd_name, "");
    const QByteArray body = QByteArray("1 + 1 = 2\r\n").repeated(30);
    EXPECT_FALSE(SendExternalEmail("Invoice\r\nBcc: spy@example.com", body, "fleet@example.com",
                                   pages + QStringList{odd_name}));

    const QString path = NextCall("xdg-open").value(0);
    EXPECT_THAT(path.toStdString(), testing::ContainsRegex("/[0-9A-F]{32}\\.eml$"));
    const ParsedMail draft(path);
    EXPECT_THAT(draft.headers,
                ElementsAre("To: \"fleet@example.com\" <fleet@example.com>",
                            "Subject: Invoice  Bcc: spy@example.com", "MIME-Version: 1.0",
                            HasText("multipart/alternative"), "X-Priority: 3",
                            "X-MSMail-Priority: Normal", "X-Unsent: 1"));
    EXPECT_THAT(draft.part_names, ElementsAre("text/plain", "text/html", "page 1.jpg", "page2.jpg",
                                              "a\"b  X-Evil: 1"));
    EXPECT_THAT(draft.parts,
                ElementsAre(body + "\r\n", body + "\r\n", SampleBytes(5000), SampleBytes(57), ""));
    EXPECT_FALSE(paths::Exists("sendMail.vbs"));
}

TEST_F(OutsideMail, ComposerListsEveryAddressAndReadsBodiesFromFiles) {
    WriteFile("body.htm", "<p class=\"a\">Hello</p>");
    const auto compose = [](const QString& attachments) {
        return ClientMail::ComposeDraftFromFiles(
            "Fleet;The \"Depot\"", "f@example.com;d@example.com", "Shop", "s@example.com", "Parts",
            "p@example.com;q@example.com", "", "b@example.com", "Invoice", "", "body.htm",
            attachments, true);
    };
    const ParsedMail draft(paths::ToHost(compose("")));
    EXPECT_THAT(draft.headers,
                IsSupersetOf({"From: Shop <s@example.com>",
                              "To: Fleet <f@example.com>, \"The \\\"Depot\\\"\" <d@example.com>",
                              "Cc: Parts <p@example.com>, q@example.com", "Bcc: b@example.com",
                              "X-Priority: 1"}));
    EXPECT_THAT(draft.part_names, ElementsAre("text/html"));
    EXPECT_THAT(draft.parts, ElementsAre(ReadFile("body.htm")));
    EXPECT_THROW(compose("vanished.jpg"), RunError);
    EXPECT_THAT(paths::Find(paths::TempFolder() + "\\*.eml"), testing::SizeIs(1));
}

TEST_F(OutsideMail, UserIsToldWhenNothingCouldBeHandedOver) {
    const auto complaint = [this](int method, const QStringList& attachments) {
        Choose(method);
        message_log.shown.clear();
        EXPECT_TRUE(SendExternalEmail("Invoice", "", "fleet@example.com", attachments));
        return message_log.Texts().join('\n');
    };
    qputenv("PATH", "/nowhere");
    for (const int method : {0, 3}) {
        EXPECT_THAT(complaint(method, {pages[0], "C:\\gone.jpg"}), HasText("gone.jpg is missing"));
        EXPECT_THAT(complaint(method, pages), HasText("could not be started"));
    }
    qputenv("TMPDIR", paths::ToHost(pages[0]).toLocal8Bit());
    EXPECT_THAT(complaint(3, pages), HasText("the draft could not be written"));
}

}  // namespace

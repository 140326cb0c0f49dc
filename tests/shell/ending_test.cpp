#include <signal.h>

#include <functional>
#include <span>

#include <QPoint>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "support/mail_peers.h"
#include "support/virtual_display.h"
#include "workshop.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::IsEmpty;

// On a screen of 1280 by 1024 under openbox, with the main window maximised and the job window in
// its first place.
constexpr QPoint kFaxButton{275, 80};
constexpr QPoint kPreviewCloseButton{523, 49};
// "COMP_NAME" of the default report in the designer, and "Properties" in the menu that a right
// click there opens.
constexpr QPoint kFirstElement{89, 170};
constexpr QPoint kPropertiesEntry{146, 340};

// The real program under a window manager, ended while one of its windows is open.
class Ending : public Workshop {
public:
    static constexpr const char* kFrame = "Karvane Print Manager.*Version";

    QString Window(const QString& title) const {
        const QString id = display.WaitForWindow(title);
        EXPECT_FALSE(id.isEmpty()) << title.toStdString();
        return id;
    }

    static QStringList MoveTo(QPoint at) {
        return {"mousemove", QString::number(at.x()), QString::number(at.y())};
    }

    void Click(QPoint at, const char* button = "1") const {
        display.Xdotool(MoveTo(at) + QStringList{"click", button});
    }

    // Clicks until the window opens: the first click may come before its window is ready for it.
    void OpenBy(QPoint at, const QString& title) const {
        for (int attempt = 0; attempt < 6; ++attempt) {
            Click(at);
            if (WaitUntil([&] { return !Search(title).isEmpty(); }, 5)) return;
        }
        ADD_FAILURE() << title.toStdString() << " did not open";
    }

    // Opens "Variable Attributes" for the first element of the design window.
    void OpenElementDialog() const {
        Window(kFrame);
        for (int attempt = 0; attempt < 6; ++attempt) {
            // A menu left open by a click that came before the template would take the next.
            // The menu opens a moment after the click.
            display.Xdotool(QStringList{"key", "Escape"} + MoveTo(kFirstElement) +
                            QStringList{"sleep", "0.2", "click", "1", "sleep", "0.3", "click", "3",
                                        "sleep", "0.7"} +
                            MoveTo(kPropertiesEntry) + QStringList{"click", "1"});
            if (WaitUntil([this] { return !Search("Variable Attributes").isEmpty(); }, 5)) return;
        }
        ADD_FAILURE() << "the element dialog did not open";
    }

    QString Search(const QString& title) const {
        return display.Xdotool({"search", "--onlyvisible", "--name", title})
            .out.split('\n')
            .first();
    }

    // Drags the first element of the default report a little way, once its dialog has shown that
    // the template is loaded.
    void MoveFirstElement() const {
        OpenElementDialog();
        display.Xdotool({"key", "Escape"});
        EXPECT_TRUE(WaitUntil([this] { return Search("Variable Attributes").isEmpty(); }));
        display.Xdotool(MoveTo(kFirstElement) + QStringList{"mousedown", "1"});
        display.Xdotool(MoveTo(kFirstElement + QPoint(30, 30)));
        display.Xdotool(MoveTo(kFirstElement + QPoint(60, 80)) + QStringList{"mouseup", "1"});
    }

    // A wait for an answer would last for ever; an end takes well under a second.
    static Outcome Ended(Pellrun& program) {
        if (!WaitUntil([&] { return !program.IsRunning(); }, 10)) {
            ADD_FAILURE() << "it did not end";
            program.Kill();
        }
        return program.Wait();
    }

    // What an end with an unsent e-mail form leaves: the document kept, and one line that says why.
    void ExpectKeptUnsent(const Outcome& run) {
        EXPECT_THAT(run.ErrorLines(),
                    ElementsAre(AllOf(HasText("a.kvq: the e-mail was not sent: the program ended "
                                              "with its form open"),
                                      HasText("(kept as a.kvq.failed)"))));
        EXPECT_THAT(SpoolFolder(), ElementsAre("a.kvq.failed"));
        EXPECT_THAT(paths::Find(paths::TempFolder() + "\\*.jpg"), IsEmpty());
        files::Remove(kSpool + "a.kvq.failed");
    }

    // A way to end the program while the e-mail form of `/Ua.kvq` is open, and the status it gives.
    struct End {
        const char* how;
        bool resident;
        bool preview_closed_first;
        std::function<void(const Ending&, Pellrun&)> end;
        int status;
    };

    // Each end keeps the document, unsent.
    void ExpectEachEndKeepsItUnsent(std::span<const End> ends) {
        for (const End& end : ends) {
            SCOPED_TRACE(end.how);
            Spool("a.kvq", "Invoice");
            const QStringList line = {"/Acustomer@example.test", "/Ua.kvq"};
            Pellrun program(end.resident ? QStringList{"/R"} : line, display.Environment());
            if (end.resident) HandOver(line.join(' ').toUtf8() + '\n');
            Window("Document Emailer");
            if (end.preview_closed_first) Click(kPreviewCloseButton);
            end.end(*this, program);

            const Outcome run = Ended(program);
            EXPECT_EQ(run.status, end.status);
            ExpectKeptUnsent(run);
        }
    }

    // The user alone gives the e-mail up, and then the program's end is no failure.
    void ExpectTheUserClosingTheFormGivesItUp() {
        Spool("a.kvq", "Invoice");
        Pellrun program({"/Acustomer@example.test", "/Ua.kvq"}, display.Environment());
        display.Close(Window("Document Emailer"));
        ASSERT_TRUE(WaitUntil([this] { return Search("Document Emailer").isEmpty(); }));
        display.Close(Window(kFrame));
        const Outcome run = Ended(program);
        EXPECT_EQ(run.status, 0);
        EXPECT_THAT(run.ErrorLines(), IsEmpty());
        EXPECT_THAT(SpoolFolder(), IsEmpty());
    }

    VirtualDisplay display;
};

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

// An answer given after the signal (the keys, while the process stands still between the
// signal and its handling) starts nothing either.
TEST_F(Ending, SignalEndsTheProgramWhateverWindowWaitsForAnAnswer) {
    struct Waiting {
        const char* title;
        QStringList arguments;
        std::function<void(const Ending&)> open;
        QStringList answer;
    };
    const Waiting kWaiting[] = {
        {"pellrun", {"/I", "/Mnothere.mrg"}, [](const Ending&) {}, {}},
        {"Enter Fax Number",
         {"/Ia.kvq"},
         [](const Ending& test) {
             test.Window(kFrame);
             test.OpenBy(kFaxButton, "Enter Fax Number");
             test.display.Xdotool({"type", "5550142"});
         },
         {"Return"}},
        {"Variable Attributes",
         {"/G"},
         [](const Ending& test) { test.OpenElementDialog(); },
         {"Return"}},
    };
    for (const Waiting& waiting : kWaiting) {
        for (const int signal : kEndSignals) {
            SCOPED_TRACE(QString("%1, signal %2").arg(waiting.title).arg(signal).toStdString());
            Spool("a.kvq", "Invoice");
            Pellrun program(waiting.arguments, display.Environment());
            waiting.open(*this);
            Window(waiting.title);

            ASSERT_EQ(kill(program.Id(), SIGSTOP), 0);
            ASSERT_EQ(kill(program.Id(), signal), 0);
            if (!waiting.answer.isEmpty()) display.Xdotool(QStringList{"key"} << waiting.answer);
            ASSERT_EQ(kill(program.Id(), SIGCONT), 0);

            const Outcome end = Ended(program);
            EXPECT_EQ(end.status, 128 + signal);
            EXPECT_THAT(paths::Find(paths::ProgramFolder() + "\\KVX*.FAX"), IsEmpty());
            EXPECT_THAT(paths::Find(kTemplates + "*.recovered*"), IsEmpty());
            // The preview's file goes as it does when the preview is closed; the others are not
            // a job's.
            const QStringList left = SpoolFolder();
            EXPECT_TRUE(left.isEmpty() || left == QStringList{"a.kvq"})
                << left.join(' ').toStdString();
            files::Remove(kSpool + "a.kvq");
        }
    }
}

// What a closed terminal sends: the resident's open window is left, and a line behind it is named
// and its file left for the next start.
TEST_F(Ending, HangUpEndsAResidentWithAHandedOverPreviewAndNamesTheLineThatWaited) {
    Pellrun resident({"/R", "/T"}, display.Environment());
    Spool("a.kvq", "Invoice");
    SpoolInvoice("later.mrg", "86001");
    HandOver("/I /Ua.kvq\n");
    Window("Karvane Print Manager Version:");
    OpenBy(kFaxButton, "Enter Fax Number");
    HandOver("/Mlater.mrg\n");
    ASSERT_EQ(kill(resident.Id(), SIGHUP), 0);

    const Outcome end = Ended(resident);
    EXPECT_EQ(end.status, 128 + SIGHUP);
    EXPECT_THAT(end.ErrorLines(),
                ElementsAre(HasText("ended before it could run \"/Mlater.mrg\"")));
    EXPECT_THAT(SpoolFolder(), ElementsAre("later.mrg"));
    EXPECT_THAT(office.Jobs(), IsEmpty());
}

TEST_F(Ending, UnsentEmailFormKeepsItsDocumentWhateverEndsTheProgram) {
    MailServer server;
    const auto close_frame = [](const Ending& test, Pellrun&) {
        test.display.Close(test.Window(kFrame));
    };
    const auto signal = [](int number) {
        return [number](const Ending&, Pellrun& program) { kill(program.Id(), number); };
    };
    const End kEnds[] = {
        {"main window closed", false, false, close_frame, 1},
        {"main window closed after the preview", false, true, close_frame, 1},
        {"SIGTERM", false, false, signal(SIGTERM), 128 + SIGTERM},
        {"SIGHUP after the preview", false, true, signal(SIGHUP), 128 + SIGHUP},
        {"/V to a resident", true, false, [](const Ending&, Pellrun&) { HandOver("/V\n"); }, 1},
    };
    ExpectEachEndKeepsItUnsent(kEnds);
    EXPECT_EQ(server.Connections(), 0);
    ExpectTheUserClosingTheFormGivesItUp();
}

// The form that only edits a message for the user's mail program waits in a loop of its own, which
// the end of the program leaves however it was asked for.
TEST_F(Ending, FormOfAMailProgramKeepsItsDocumentWhateverEndsTheProgram) {
    settings::Save(settings::kKvx, "EmailMethod", "1");
    settings::Save(settings::kKvx, "ExternalEmailMethod", "2");
    const End kEnds[] = {
        {"SIGTERM", false, false, [](const Ending&, Pellrun& run) { kill(run.Id(), SIGTERM); },
         143},
        {"main window closed", false, false,
         [](const Ending& test, Pellrun&) { test.display.Close(test.Window(kFrame)); }, 1},
        {"/V to a resident", true, false, [](const Ending&, Pellrun&) { HandOver("/V\n"); }, 1},
    };
    ExpectEachEndKeepsItUnsent(kEnds);
    ExpectTheUserClosingTheFormGivesItUp();
}

// A copy that is there already, or a link that someone put in its place, is left as it is.
TEST_F(Ending, SignalKeepsTheDesignersUnsavedTemplateInACopyBesideIt) {
    WriteFile(kTemplates + "default.rpt.recovered", "earlier copy");
    const QString elsewhere = HostPath("elsewhere");
    WriteFile(paths::FromHost(elsewhere), "not ours");
    ASSERT_TRUE(
        QFile::link(elsewhere, HostPath("drives/c/brindle/main/template/default.rpt.recovered.2")));

    Pellrun program({"/G"}, display.Environment());
    MoveFirstElement();
    ASSERT_TRUE(WaitUntil([] { return paths::Exists(kTemplates + "default.rpt"); }));
    const QByteArray saved = ReadFile(kTemplates + "default.rpt");
    const QString folder = "drives/c/brindle/main/template/";
    ASSERT_TRUE(QFile::setPermissions(HostPath(folder + "default.rpt"),
                                      QFile::ReadOwner | QFile::WriteOwner));
    // Closing still asks; the signal comes while the question waits.
    display.Close(Window(kFrame));
    EXPECT_FALSE(Window("pellrun").isEmpty());
    ASSERT_EQ(kill(program.Id(), SIGTERM), 0);

    const Outcome end = Ended(program);
    EXPECT_EQ(end.status, 128 + SIGTERM);
    const QString copy = kTemplates + "default.rpt.recovered.3";
    EXPECT_THAT(end.ErrorLines(),
                ElementsAre(HasText("default.rpt: the unsaved changes were kept in " + copy)));
    EXPECT_EQ(ReadFile(kTemplates + "default.rpt"), saved);
    EXPECT_EQ(ReadFile(kTemplates + "default.rpt.recovered"), "earlier copy");
    EXPECT_EQ(ReadFile(paths::FromHost(elsewhere)), "not ours");
    // As private as the template.
    const QFile::Permissions kept =
        QFile::permissions(HostPath(folder + "default.rpt.recovered.3"));
    EXPECT_TRUE(kept.testFlag(QFile::ReadOwner));
    EXPECT_FALSE(kept & (QFile::ReadGroup | QFile::ReadOther));
    const QByteArray recovered = ReadFile(copy);
    EXPECT_NE(recovered, saved);
    EXPECT_EQ(recovered.count("\r\n"), saved.count("\r\n"));
}

}  // namespace

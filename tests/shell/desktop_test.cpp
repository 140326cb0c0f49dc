#include <QDir>
#include <QRegularExpression>

#include "platform/paths.h"
#include "platform/settings.h"
#include "support/virtual_display.h"
#include "workshop.h"

using testing::ElementsAre;
using testing::IsEmpty;

// The real program under a window manager.
class Desktop : public Workshop {
public:
    void CloseWindow(const QString& title) const {
        const QString window = display.WaitForWindow(title);
        ASSERT_FALSE(window.isEmpty()) << title.toStdString();
        display.Close(window);
    }

    static bool WaitForPages() {
        return WaitUntil([] { return !paths::Find(paths::TempFolder() + "\\*.png").isEmpty(); });
    }

    VirtualDisplay display;
};

TEST_F(Desktop, ProgramEndsWithItsLastWindow) {
    const std::pair<const char*, const char*> kWindows[] = {
        {"/?", "Print Manager Options"},
        {"/S", "Karvane Printer Setup"},
        {"/I", "Karvane Print Manager. Version: "},
        {"/G", "Karvane Print Manager. Version: "},
    };
    for (const auto& [line, title] : kWindows) {
        Pellrun program({line}, display.Environment());
        CloseWindow(title);
        EXPECT_EQ(program.Wait().status, 0) << line;
    }
}

TEST_F(Desktop, FixedDialogsAndMessagesCanOnlyBeMovedAndClosed) {
    Spool("a.kvq", CaptureFile().Text("Above").Raw("broken"));
    const std::pair<QStringList, const char*> kWindows[] = {
        {{"/?"}, "Print Manager Options"},
        {{"/S"}, "Karvane Printer Setup"},
        {{"/I"}, "^pellrun$"},
    };
    for (const auto& [line, title] : kWindows) {
        const Pellrun program(line, display.Environment());
        const QString window = display.WaitForWindow(title);
        ASSERT_FALSE(window.isEmpty()) << title;
        const QStringList actions = display.AllowedActions(window);
        EXPECT_THAT(actions, testing::Contains("CLOSE")) << title;
        for (const char* action : {"MINIMIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"}) {
            EXPECT_THAT(actions, testing::Not(testing::Contains(action))) << title;
        }
    }
}

// A question waits above its own program's windows only: the window of another program that the
// user turns to is not hidden under it.
TEST_F(Desktop, QuestionStaysBelowAnotherProgramThatHasTheFocus) {
    const QString kForm = "Karvane Print Manager Document Emailer";
    Spool("a.kvq", CaptureFile().Text("Above").Raw("broken"));
    const Pellrun previewing({"/I"}, display.Environment());
    const QString box = display.WaitForWindow("^pellrun$");
    ASSERT_FALSE(box.isEmpty());
    Spool("b.kvq", "Invoice");
    const Pellrun emailing({"/Afleet@example.com", "/Ub.kvq"}, display.Environment());
    const QString form = display.WaitForWindow("Document Emailer");
    ASSERT_FALSE(form.isEmpty());

    ASSERT_EQ(display.Xdotool({"windowactivate", "--sync", form}).status, 0);
    EXPECT_TRUE(WaitUntil([&] { return display.Stacking().last() == kForm; }));
    ASSERT_EQ(display.Xdotool({"windowactivate", "--sync", box}).status, 0);
    EXPECT_TRUE(WaitUntil([&] { return display.Stacking().last() == "pellrun"; }));
}

// Its size is fixed: the window manager is told so, and that it may be minimised but not maximised.
TEST_F(Desktop, EmailFormCanBeMinimisedButNeitherMaximisedNorResized) {
    Spool("a.kvq", "Invoice");
    const Pellrun emailing({"/Afleet@example.com", "/Ua.kvq"}, display.Environment());
    const QString form = display.WaitForWindow("Document Emailer");
    ASSERT_FALSE(form.isEmpty());

    const QString hints = display.Property(form, "WM_NORMAL_HINTS");
    const auto size = [&](const QString& which) {
        return QRegularExpression("program specified " + which + " size: (\\d+ by \\d+)")
            .match(hints)
            .captured(1);
    };
    EXPECT_FALSE(size("minimum").isEmpty()) << hints.toStdString();
    EXPECT_EQ(size("minimum"), size("maximum"));
    // Flags, functions, decorations: the functions that the window offers.
    constexpr int kMinimise = 0x8, kMaximise = 0x10;
    const QStringList motif = display.Property(form, "_MOTIF_WM_HINTS").section('=', 1).split(',');
    const int functions = motif.value(1).trimmed().toInt(nullptr, 16);
    EXPECT_EQ(functions & (kMinimise | kMaximise), kMinimise) << motif.join(",").toStdString();
    const QStringList actions = display.AllowedActions(form);
    EXPECT_THAT(actions, testing::IsSupersetOf({"MINIMIZE", "CLOSE"}));
    for (const char* action : {"MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"}) {
        EXPECT_THAT(actions, testing::Not(testing::Contains(action))) << action;
    }
}

// It has no task bar entry, so a minimised one could not be brought back.
TEST_F(Desktop, UsageWindowDoesNotStayMinimised) {
    Pellrun program({"/?"}, display.Environment());
    const QString window = display.WaitForWindow("Print Manager Options");
    ASSERT_FALSE(window.isEmpty());
    ASSERT_EQ(display.Xdotool({"windowminimize", "--sync", window}).status, 0);
    EXPECT_EQ(display.WaitForWindow("Print Manager Options"), window);
    display.Close(window);
    EXPECT_EQ(program.Wait().status, 0);
}

TEST_F(Desktop, OpenPreviewDelaysNoOtherStartAndTakesItsFileAlong) {
    Spool("a.kvq", "Previewed");
    Spool("b.kvq", "Silent");
    Pellrun preview({"/I"}, display.Environment());
    ASSERT_TRUE(WaitForPages());
    const QStringList pages = paths::Find(paths::TempFolder() + "\\*.png");
    EXPECT_EQ(Pellrun({}, display.Environment()).Wait().status, 0);
    EXPECT_THAT(Printed(), ElementsAre("Silent"));
    EXPECT_EQ(paths::Find(paths::TempFolder() + "\\*.png"), pages);

    CloseWindow("Karvane Print Manager");
    EXPECT_EQ(preview.Wait().status, 0);
    EXPECT_THAT(SpoolFolder(), IsEmpty());
    EXPECT_THAT(paths::Find(paths::TempFolder() + "\\*.png"), IsEmpty());
}

TEST_F(Desktop, PagesOfAKilledPreviewGoWithTheNextStart) {
    Spool("a.kvq", "Previewed");
    Pellrun preview({"/I"}, display.Environment());
    ASSERT_TRUE(WaitForPages());
    preview.Kill();
    EXPECT_EQ(Start("/T").status, 0);
    EXPECT_THAT(QDir(paths::ToHost(paths::TempFolder())).entryList(QDir::Files | QDir::Hidden),
                IsEmpty());
}

TEST_F(Desktop, UnansweredMessageOfAPreviewDelaysNoOtherStart) {
    Spool("a.kvq", CaptureFile().Text("Above").Raw("broken"));
    Spool("b.kvq", "Silent");
    const Pellrun preview({"/I"}, display.Environment());
    ASSERT_TRUE(WaitForPages());
    EXPECT_EQ(Start().status, 0);
    EXPECT_THAT(Printed(), ElementsAre("Silent"));
}

TEST_F(Desktop, ResidentInstanceOutlivesItsWindow) {
    Pellrun resident({"/R", "/T"}, display.Environment());
    Spool("a.kvq", "Previewed");
    HandOver("/I /Ua.kvq\n");
    CloseWindow("Karvane Print Manager Version:");
    EXPECT_TRUE(WaitUntil([&] {
        return display.Xdotool({"search", "--onlyvisible", "--name", "Karvane"}).out.isEmpty();
    }));

    Spool("b.kvq", "Silent");
    HandOver("/Ub.kvq\n/V\n");
    EXPECT_EQ(resident.Wait().status, 0);
    EXPECT_THAT(Printed(), ElementsAre("Silent"));
    EXPECT_THAT(SpoolFolder(), IsEmpty());
}

TEST_F(Desktop, SetupOfAResidentInstanceSeesAPrinterAddedSinceItsLastDocument) {
    Pellrun resident({"/R", "/T"}, display.Environment());
    Spool("a.kvq", "Silent");
    HandOver("/Ua.kvq\n");
    ASSERT_TRUE(WaitUntil([] { return SpoolFolder().isEmpty(); }));

    SetPrinters({QJsonObject{{"name", "New Laser"}, {"folder", "new"}}});
    HandOver("/S\n");
    CloseWindow("Karvane Printer Setup");
    const auto saved = [] { return settings::Get(settings::kPrinting, "DeviceName"); };
    ASSERT_TRUE(WaitUntil([&] { return !saved().isEmpty(); }));
    EXPECT_EQ(saved(), "New Laser");
}

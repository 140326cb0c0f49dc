#include <QDir>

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

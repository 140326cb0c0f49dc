#include <QLabel>
#include <QTest>

#include "pictor/image_view.h"
#include "platform/paths.h"
#include "support/installation.h"
#include "support/virtual_display.h"

namespace {

class Viewer : public Installation {
protected:
    const QString file = "C:\\pictures\\Front view.bmp";

    // The size includes the viewer's border of one pixel.
    void SavePicture(QSize size) {
        QImage picture(size - QSize(2, 2), QImage::Format_RGB32);
        picture.fill(Qt::red);
        WriteFile(file, {});
        ASSERT_TRUE(picture.save(paths::ToHost(file)));
    }
};

TEST_F(Viewer, PictureFollowsTheWindowAndAClickRestoresBoth) {
    const struct {
        QSize natural, window, scaled;
    } cases[] = {
        {{200, 400}, {133, 400}, {133, 266}},
        {{400, 200}, {400, 101}, {202, 101}},
        {{200, 200}, {100, 300}, {300, 300}},
    };
    for (const auto& [natural, window, scaled] : cases) {
        SavePicture(natural);
        ImageView view;
        ASSERT_TRUE(view.ShowPicture(file));
        auto* picture = view.findChild<QLabel*>("Image1");
        EXPECT_EQ(view.size(), natural);

        view.setFixedSize(window);
        EXPECT_EQ(picture->size(), scaled);
        EXPECT_EQ(view.grab().toImage().pixelColor(90, 90), Qt::red);

        QTest::mouseClick(picture, Qt::LeftButton);
        EXPECT_EQ(view.size(), natural);
        EXPECT_EQ(picture->size(), natural);
    }
}

TEST_F(Viewer, OpensThroughItsLauncherAndEndsWithItsWindow) {
    SavePicture({300, 150});
    const VirtualDisplay display;
    QProcess launcher;
    launcher.setProcessEnvironment(display.Environment());
    launcher.start(ProgramPath("pictorun"), file.split(u' '));

    const QString window = display.WaitForWindow("^Karvane - Front view.bmp$");
    ASSERT_FALSE(window.isEmpty());
    EXPECT_THAT(display.Xdotool({"getwindowgeometry", window}).out, HasText("300x150"));
    // Neither minimised nor maximised nor resized but by the viewer itself.
    const QStringList actions = display.AllowedActions(window);
    EXPECT_THAT(actions, testing::Contains("CLOSE"));
    for (const char* action : {"MINIMIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"}) {
        EXPECT_THAT(actions, testing::Not(testing::Contains(action)));
    }
    EXPECT_TRUE(WaitUntil([&] { return launcher.state() == QProcess::NotRunning; }));

    const QString pid = display.Xdotool({"getwindowpid", window}).out.trimmed();
    ASSERT_FALSE(pid.isEmpty());
    display.Close(window);
    EXPECT_TRUE(WaitUntil([&] { return QFile::symLinkTarget("/proc/" + pid + "/exe").isEmpty(); }));
}

TEST_F(Viewer, EndsAtOnceWhenThereIsNothingToShow) {
    EXPECT_THAT(RunProgram("pictor", {}).err, HasText("Usage: Pictorun ImageFilename"));

    SavePicture({20, 20});
    WriteFile("C:\\notes.bmp", "BM, but no picture");
    for (const QString& bad :
         {QString("C:\\none.bmp"), QString("C:\\notes.bmp"), '"' + file + '"'}) {
        const Outcome outcome = RunProgram("pictor", {bad});
        EXPECT_EQ(outcome.status, 1);
        EXPECT_THAT(outcome.err, HasText("Cannot load the picture " + bad.toUtf8()));
    }
    const Outcome headless = RunProgram("pictor", {file});
    EXPECT_EQ(headless.status, 1);
    EXPECT_THAT(headless.err, HasText("display"));
}

}  // namespace

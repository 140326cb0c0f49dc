#include "fax/progress_window.h"

#include <QLabel>

#include "support/installation.h"

namespace {

// Above every window, without a title bar and so without a close button that could do nothing,
// its text in a single line drawn round the whole window.
TEST(ProgressWindow, StaysOnTopWithNothingToCloseItAndALineRoundItsText) {
    ProgressWindow window;
    window.ShowCancelButton();
    window.SetText("Dialling 555-0100");
    window.show();

    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    const auto& text = *window.findChild<QLabel*>("Label1");
    EXPECT_EQ(text.frameShape(), QFrame::Box);
    EXPECT_EQ(text.frameShadow(), QFrame::Plain);
    EXPECT_EQ(text.lineWidth(), 1);
    EXPECT_EQ(text.geometry(), window.rect());
}

}  // namespace

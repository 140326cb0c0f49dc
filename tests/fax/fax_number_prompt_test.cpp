#include "fax/fax_number_prompt.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "support/installation.h"

namespace {

using FaxNumberPromptTest = Installation;

QString Ask(const QString& typed, const char* button) {
    FaxNumberPrompt prompt;
    QTimer::singleShot(0, &prompt, [&] {
        auto* box = prompt.findChild<QLineEdit*>("Text1");
        EXPECT_TRUE(WaitUntil([&] { return box->selectedText() == box->text(); }));
        QTest::keyClicks(box, typed);
        prompt.findChild<QPushButton*>(button)->click();
    });
    return prompt.GetFaxNumber();
}

TEST_F(FaxNumberPromptTest, OffersTheLastConfirmedNumberAndTypingReplacesIt) {
    constexpr char kOk[] = "Command2(0)", kCancel[] = "Command2(1)";
    EXPECT_EQ(Ask("555 0100", kOk), "555 0100");
    EXPECT_EQ(Ask("555 0199", kCancel), "");
    EXPECT_EQ(Ask("", kOk), "555 0100");
    EXPECT_EQ(Ask("555 0142", kOk), "555 0142");
}

}  // namespace

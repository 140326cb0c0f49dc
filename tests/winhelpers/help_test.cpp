#include "winhelpers/help.h"

#include <QTextBrowser>

#include "dialog_user.h"
#include "winhelpers/common_dialog.h"

namespace {

class Help : public Installation {
protected:
    Help() { dialog.help_file = help::ProgramHelpFile(); }
    ~Help() override { help::Close(); }

    void Ask(int command, const QString& context = {}) {
        dialog.help_command = command;
        dialog.help_context = context;
        dialog.ShowHelp();
    }

    static Form Window() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == "helpWindow" && window->isVisible()) {
                return {*static_cast<QDialog*>(window)};
            }
        }
        throw std::runtime_error("no help window");
    }
    static QTextBrowser& Topic() { return Window().Get<QTextBrowser>("topic"); }
    static QString Heading() { return Topic().toPlainText().section(u'\n', 0, 0); }

    CommonDialog dialog;
};

TEST_F(Help, EveryElementHasItsTopicBuiltIn) {
    const std::pair<const char*, const char*> topics[] = {
        {"72", "Pictures"}, {"93", "Text"},     {"94", "Lines"},
        {"107", "Boxes"},   {"108", "Circles"}, {"109", "Variables"},
    };
    for (const auto& [number, subject] : topics) {
        Ask(kHelpContext, number);
        EXPECT_THAT(Heading(), HasText(subject));
    }
    Ask(kHelpContents, "1");
    EXPECT_EQ(Heading(), "Pellmark");
}

TEST_F(Help, AFileInTheProgramFolderWinsAndItsLinksCanBeFollowedBack) {
    WriteFile(dialog.help_file, "@topic 5\r\n# Ours\r\n[More](#6)\r\n@topic 6\r\n# More\r\n");
    Ask(kHelpContents);
    emit Topic().anchorClicked(QUrl("#6"));
    EXPECT_EQ(Heading(), "More");
    Window().Get<QPushButton>("back").click();
    EXPECT_EQ(Heading(), "Ours");
    EXPECT_FALSE(Window().Get<QPushButton>("back").isEnabled());
}

TEST_F(Help, BelongsToTheModalDialogThatAskedSoThatItCanBeUsed) {
    Ask(kHelpContents);
    QDialog properties;
    InNextDialog([&](const Form&) {
        Ask(kHelpContext, "93");
        EXPECT_EQ(Window().dialog.parentWidget(), &properties);
    });
    properties.exec();
}

TEST_F(Help, WhatCannotBeShownIsANumberedError) {
    const RunError refused = ErrorOf([&] { Ask(kHelpMultiKey); });
    EXPECT_EQ(refused.number(), 13705);
    EXPECT_EQ(refused.source(), QApplication::applicationName());
    EXPECT_EQ(ErrorOf([&] { Ask(kHelpContext, "555"); }).number(), 1168);

    dialog.help_file = "C:\\other.hlp";
    const RunError missing = ErrorOf([&] { Ask(kHelpContents); });
    EXPECT_EQ(missing.number(), 2);
    EXPECT_THAT(missing.source(), HasText(".cCommonDialog"));
}

}  // namespace

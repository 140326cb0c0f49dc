#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include "bench.h"
#include "elements/image_element.h"
#include "platform/paths.h"

using namespace default_rows;
using testing::ElementsAre;
using testing::Optional;

namespace {

class MergeRun : public Bench {
protected:
    static void WriteNamed(const QString& name) {
        WriteTemplate(name, {Text({}, Arial(10), qPrintable(name))});
    }

    // Picks the next of `picks` in each file dialog, and cancels once they are used up.
    MergeRun() {
        QObject::connect(&user_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            ++dialogs;
            if (picks.isEmpty()) return dialog->reject();
            if (QWidget* focus = dialog->focusWidget()) focus->clearFocus();
            dialog->selectFile(paths::ToHost(kTemplates + picks.takeFirst()));
            static_cast<QDialog*>(dialog)->accept();
        });
        user_.start(10);
    }

    QStringList picks;
    int dialogs = 0;

private:
    QTimer user_;
};

TEST_F(MergeRun, OverrideReplacesOnlyADefaultTemplateAndTheDesignersPickAnyTemplate) {
    for (const char* name : {"mine.rpt", "other.rpt", "picked.rpt"}) WriteNamed(name);
    engine.template_override = "mine.rpt";

    Merge(MergeFile().Template("OldDEFAULT.RPT"));
    EXPECT_THAT(Texts(), ElementsAre("mine.rpt"));
    Merge(MergeFile().Template("other.rpt"));
    EXPECT_THAT(Texts(), ElementsAre("other.rpt"));
    store.override_path = kTemplates + "picked.rpt";
    Merge(MergeFile().Template("other.rpt"));
    EXPECT_THAT(Texts(), ElementsAre("picked.rpt"));
    EXPECT_EQ(store.template_name, "picked.rpt");
}

TEST_F(MergeRun, PicturesAreLookedForOnTheTemplatesDrive) {
    ImageElement logo;
    logo.image_file = "D:\\img\\logo.bmp";
    WriteFile("F:\\forms\\x.rpt",
              TemplateText({logo.WriteOutput(), "UNKNOWN:,00", "no word"}, false));
    Merge(MergeFile().Template("F:\\forms\\x.rpt"));

    EXPECT_EQ(dynamic_cast<ImageElement&>(*pages.at(0).at(0)).image_file, "F:\\img\\logo.bmp");
    EXPECT_EQ(store.template_folder, "F:\\forms\\");
}

TEST_F(MergeRun, MissingMergeFileOrDesignersPickIsFatal) {
    EXPECT_EQ(engine.PrintMerge(kJob, kScreenOutput).ending, MergeResult::kFatal);
    store.override_path = kTemplates + "gone.rpt";
    EXPECT_EQ(Merge(MergeFile()).ending, MergeResult::kFatal);

    EXPECT_THAT(message_log.Texts(),
                ElementsAre(testing::_, HasText(kJob + " not found. (open mode 0)\r\n"), testing::_,
                            HasText("gone.rpt not found. (open mode 1)\r\n")));
}

TEST_F(MergeRun, PickedTemplateIsRememberedUntilItIsGoneToo) {
    WriteNamed("picked.rpt");
    picks = {"picked.rpt"};

    for (int run = 0; run < 2; ++run) {
        pages.clear();
        EXPECT_EQ(Merge(MergeFile().Template("gone.rpt")).failure, std::nullopt);
        EXPECT_THAT(Texts(), ElementsAre("picked.rpt"));
        EXPECT_EQ(dialogs, 1);
    }
    files::Remove(kTemplates + "picked.rpt");
    const MergeResult result = Merge(MergeFile().Template("gone.rpt"));

    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(result.ending, MergeResult::kGivenUp);
    EXPECT_THAT(result.failure, Optional(HasText("gone.rpt")));
}

TEST_F(MergeRun, TemplateErrorGivesNoOutputAndLeavesNoTemporaryFile) {
    const Row row = Variable({}, Arial(10), "P").Data(1);
    for (const Rows& rows : {Rows{row}, Rows{StreamArea({0, 0, 50, 2}), row}}) {
        WriteTemplate("default.rpt", rows);
        message_log.shown.clear();

        EXPECT_EQ(Merge(MergeFile().Record({"P~1"})).ending, MergeResult::kTemplateError);
        EXPECT_THAT(message_log.Texts(), ElementsAre(HasText("Error in template!.")));
    }
    EXPECT_TRUE(pages.empty());
    EXPECT_THAT(paths::Find(paths::TempFolder() + "\\*.bmp"), testing::IsEmpty());
}

}  // namespace

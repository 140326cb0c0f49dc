#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>

#include "dialog_user.h"
#include "platform/paths.h"
#include "winhelpers/common_dialog.h"

namespace {

using testing::ElementsAre;

void Enter(const Form& form, const QString& name) {
    form.Get<QLineEdit>("fileNameEdit").setText(name);
    form.PressOk();
}

QStringList Listed(const Form& form) {
    const auto& view = form.Get<QListView>("listView");
    QStringList names;
    for (int row = 0; row < view.model()->rowCount(view.rootIndex()); ++row) {
        names << view.model()->index(row, 0, view.rootIndex()).data().toString();
    }
    names.sort();
    return names;
}

class FileDialog : public Installation {
protected:
    FileDialog() {
        for (const char* name : {"INVOICE.RPT", "parts.lbl", "readme"}) {
            WriteFile(kTemplates + name, "x");
        }
        dialog.initial_folder = "c:\\BRINDLE\\main\\template\\";
        dialog.filter = "Templates (*.rpt,*.lbl)|*.rpt;*.lbl|All Files (*.*)|*.*|";
    }

    CommonDialog dialog;
};

TEST_F(FileDialog, FiltersWithoutRegardToCaseAndAnswersInWindowsForm) {
    dialog.flags = kFileMustExist | kFileNoFolderChange;
    dialog.filter_index = 2;
    InNextDialog([](const Form& form) {
        EXPECT_TRUE(WaitUntil([&] { return Listed(form).size() == 3; }));
        auto& types = form.Get<QComboBox>("fileTypeCombo");
        EXPECT_EQ(types.currentText(), "All Files (*.*)");
        types.setCurrentIndex(0);
        emit types.activated(0);
        EXPECT_TRUE(WaitUntil([&] {
            return Listed(form) == QStringList{"INVOICE.RPT", "parts.lbl"};
        }));
        Enter(form, "missing.rpt");
        Enter(form, "invoice.rpt");
    });
    dialog.ShowOpen(nullptr);

    EXPECT_THAT(message_log.Texts(), ElementsAre(HasText("missing.rpt\nFile not found.")));
    EXPECT_EQ(dialog.filename, kTemplates + "INVOICE.RPT");
    EXPECT_EQ(dialog.file_title, "INVOICE.RPT");
    EXPECT_EQ(dialog.filter_index, 1);
    EXPECT_EQ(dialog.filter, QString("Templates (*.rpt,*.lbl)") + QChar::Null + "*.rpt;*.lbl");
    EXPECT_EQ(dialog.flags, kFileMustExist);
}

TEST_F(FileDialog, TakesTypedFoldersAndPathsInWindowsForm) {
    WriteFile("D:\\logos\\Shop.bmp", "x");
    for (const QStringList& steps :
         {QStringList{"d:\\LOGOS\\shop.bmp"}, {"D:\\", "logos\\Shop.bmp"}}) {
        dialog.filename.clear();
        InNextDialog([&](const Form& form) {
            for (const QString& typed : steps) Enter(form, typed);
        });
        dialog.ShowOpen(nullptr);
        EXPECT_EQ(dialog.filename, "D:\\logos\\Shop.bmp");
    }
}

TEST_F(FileDialog, SavingAsksBeforeReplacingOnlyWhenToldTo) {
    dialog.default_extension = "rpt";
    dialog.flags = kFileOverwritePrompt;
    message_log.answers = {false, true};
    InNextDialog([](const Form& form) {
        Enter(form, "invoice");
        EXPECT_TRUE(form.dialog.isVisible());
        Enter(form, "invoice");
    });
    dialog.ShowSave(nullptr);
    EXPECT_EQ(dialog.filename, kTemplates + "INVOICE.RPT");
    EXPECT_EQ(message_log.shown.size(), 2u);

    // The proposed name brings its own folder.
    dialog.initial_folder = paths::ProgramFolder();
    dialog.flags = kFileNoFolderChange;
    InNextDialog([](const Form& form) { form.PressOk(); });
    dialog.ShowSave(nullptr);
    EXPECT_EQ(dialog.filename, kTemplates + "INVOICE.RPT");
    EXPECT_EQ(message_log.shown.size(), 2u);
}

TEST_F(FileDialog, AMarkedFolderIsOpenedAndTheProposedNameKept) {
    WriteFile(kTemplates + "Archive\\old.txt", "x");
    dialog.filename = "report1.rpt";
    InNextDialog([](const Form& form) {
        ASSERT_TRUE(WaitUntil([&] { return Listed(form).contains("Archive"); }));
        auto& view = form.Get<QListView>("listView");
        const QModelIndex first = view.model()->index(0, 0, view.rootIndex());
        view.setCurrentIndex(view.model()->match(first, Qt::DisplayRole, "Archive").value(0));
        form.PressOk();
        form.PressOk();
    });
    dialog.ShowSave(nullptr);
    EXPECT_EQ(dialog.filename, kTemplates + "Archive\\report1.rpt");
}

TEST_F(FileDialog, CancelEmptiesTheAnswerAndIsAnErrorOnlyOnRequest) {
    dialog.filename = "report1.rpt";
    dialog.flags = kFileMustExist;
    InNextDialog();
    dialog.ShowOpen(nullptr);
    EXPECT_EQ(dialog.filename + dialog.filter, "");
    EXPECT_EQ(dialog.flags, 0);

    dialog.cancel_error = true;
    InNextDialog();
    const RunError error = ErrorOf([&] { dialog.ShowSave(nullptr); });
    EXPECT_EQ(error.number(), 20001);
    EXPECT_EQ(error.description(), "User selected cancel.");
    EXPECT_EQ(error.source(), QApplication::applicationName() + ".cCommonDialog");
}

TEST_F(FileDialog, SeveralFilesOrOneSplitIntoFolderAndNames) {
    const auto parsed = [&] {
        QString folder;
        QStringList names;
        int count = 0;
        dialog.ParseMultiFileName(folder, names, count);
        EXPECT_EQ(count, names.size());
        return QStringList{folder} + names;
    };
    dialog.flags = kFileMultiSelect;
    InNextDialog([](const Form& form) { Enter(form, R"("INVOICE.RPT" "parts.lbl")"); });
    dialog.ShowOpen(nullptr);
    EXPECT_THAT(parsed(), ElementsAre(kTemplates.chopped(1), "INVOICE.RPT", "parts.lbl"));

    dialog.filename = "C:\\a\\b.txt";
    EXPECT_THAT(parsed(), ElementsAre("C:\\a", "b.txt"));
    dialog.filename = "\\b.txt";
    EXPECT_THAT(parsed(), ElementsAre("", "\\b.txt"));
}

TEST_F(FileDialog, AHookCanRefuseTheChoice) {
    QStringList heard;
    dialog.hooked = true;
    QObject::connect(&dialog, &CommonDialog::OnDialogClose, [&] { heard << "close"; });
    QObject::connect(&dialog, &CommonDialog::OnConfirmOk, [&](bool& cancel) {
        cancel = heard.isEmpty();
        heard << "ok";
    });
    InNextDialog([](const Form& form) {
        Enter(form, "first.rpt");
        Enter(form, "second.rpt");
    });
    dialog.ShowSave(nullptr);
    EXPECT_EQ(dialog.file_title, "second.rpt");
    EXPECT_THAT(heard, ElementsAre("ok", "ok", "close"));
    EXPECT_EQ(dialog_hook::GetHookTarget(), nullptr);
}

TEST_F(FileDialog, APanelFromALoadedModuleIsShownAndAMissingOneIsAnError) {
    dialog.LoadPanelModule(paths::FromHost(PANEL_MODULE));
    dialog.flags = kFilePanel;
    dialog.panel_number = 101;
    InNextDialog([](const Form& form) {
        EXPECT_TRUE(form.Get<QWidget>("keepCopy").isVisible());
        Enter(form, "invoice.rpt");
    });
    dialog.ShowOpen(nullptr);

    dialog.panel_number = 102;
    EXPECT_EQ(ErrorOf([&] { dialog.ShowSave(nullptr); }).number(), 13450 | 6);
    EXPECT_EQ(dialog.filename, "");
}

}  // namespace

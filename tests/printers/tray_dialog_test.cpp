#include "printers/tray_dialog.h"

#include <QComboBox>

#include "platform/printer.h"
#include "support/dialog_driver.h"

namespace {

using testing::ElementsAre;

class TrayDialogTest : public Installation {
public:
    static inline const QString kForms = FormType::FileOnDrive("C:");

    static void Run(TrayDialog& dialog, const std::function<void()>& act) {
        DialogUser user([&](QDialog&) { act(); });
        dialog.SetTray(2);
        dialog.Show();
    }

    static QListWidget& Trays(TrayDialog& dialog) { return Find<QListWidget>(dialog, "lstTrays"); }
};

TEST_F(TrayDialogTest, OnlyAClickFollowedByOkIsAChange) {
    TrayDialog untouched(kForms), closed(kForms), confirmed(kForms);
    Run(untouched, [&] {
        EXPECT_EQ(Trays(untouched).currentItem()->text(), "2: Lower");
        Press(untouched, "cmdOk");
    });
    Run(closed, [&] { ClickEntry(Trays(closed), "1: Upper"); });
    Run(confirmed, [&] {
        ClickEntry(Trays(confirmed), "2: Lower");
        Press(confirmed, "cmdOk");
    });

    EXPECT_FALSE(untouched.Changed());
    EXPECT_FALSE(closed.Changed());
    EXPECT_TRUE(confirmed.Changed());
    EXPECT_EQ(confirmed.TrayName(), "2: Lower");
    EXPECT_EQ(confirmed.FormName() + confirmed.device_name, "");
}

TEST_F(TrayDialogTest, LabelPrinterIsForcedWithANewPageSize) {
    TrayDialog dialog(kForms);
    Run(dialog, [&] {
        Find<QComboBox>(dialog, "Combo2").setCurrentText("Label Printer");
        EXPECT_THAT(Entries(Trays(dialog)), ElementsAre("1: Roll", "7: Auto"));
        EXPECT_FALSE(dialog.Changed());

        DialogUser user([](QDialog& page) {
            Type(page, "Text1", "Tyre tag");
            Type(page, "txtWidth", "60.5");
            Type(page, "txtHeight", "40mm");
            Press(page, "Command1");
        });
        Press(dialog, "cmdAddForm_0");
        ClickEntry(Find<QListWidget>(dialog, "lstForms"), "Tyre tag - 60.5 mm X 40 mm");
        Press(dialog, "chkUsePrinter");
        Press(dialog, "chkThermal");
        Press(dialog, "cmdOk");
    });

    EXPECT_TRUE(dialog.Changed());
    EXPECT_EQ(dialog.Tray(), 1);
    EXPECT_EQ(dialog.FormName(), "Tyre tag");
    EXPECT_EQ(dialog.device_name, "Label Printer");
    EXPECT_TRUE(dialog.thermal);
    EXPECT_EQ(CurrentPrinter().DeviceName(), "Label Printer");
}

TEST_F(TrayDialogTest, WithoutAnyBinOkMeansAutomatic) {
    SetPrinters({});
    TrayDialog dialog(kForms);
    Run(dialog, [&] { Press(dialog, "cmdOk"); });
    EXPECT_TRUE(dialog.Changed());
    EXPECT_EQ(dialog.Tray(), 0);
    EXPECT_EQ(dialog.TrayName(), "Automatic");
}

}  // namespace

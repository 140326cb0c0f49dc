#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "platform/picture_loader.h"
#include "platform/picture_surface.h"
#include "platform/printer.h"
#include "platform/settings.h"
#include "printers/installed_printers.h"
#include "samples.h"
#include "support/dialog_driver.h"
#include "support/pdf.h"

namespace {

class Tray : public Installation {
protected:
    void Apply(const TrayRecord& record) {
        TrayElement(record).Render(page, loader, DesignElement::kApplyOnly, false);
    }

    PictureSurface page;
    PictureLoader loader;
};

TEST_F(Tray, ChoosesPrinterThenFormThenBin) {
    TrayRecord record;
    record.device_name = "Label Printer";
    record.form_name = "A5";
    record.tray = 1;
    Apply(record);
    EXPECT_TRUE(InkBounds(page.Image()).isNull());

    CurrentPrinter().Print(u"Label");
    CurrentPrinter().EndDoc();
    ASSERT_THAT(labels.Bins(), testing::ElementsAre(1));
    EXPECT_EQ(labels.Jobs()[0].ticket["form"].toString(), "A5");
}

TEST_F(Tray, WithoutChoicesAppliesOnlyTheSavedPaper) {
    settings::Save(settings::kPrinting, "PaperSize", "11");
    CurrentPrinter().SetPaperBin(2);
    TrayRecord record;
    record.device_name = "label printer";
    Apply(record);

    CurrentPrinter().Print(u"Invoice");
    CurrentPrinter().EndDoc();
    ASSERT_THAT(office.Bins(), testing::ElementsAre(2));
    EXPECT_EQ(office.Jobs()[0].ticket["form"].toString(), "A5");
}

TEST_F(Tray, LabelBeyondThePageComesBackEvenWhenLocked) {
    auto record = At<TrayRecord>(500, 30);
    record.locked = true;
    TrayElement tray(record);
    tray.Render(page, loader, 1, false);
    EXPECT_TRUE(tray.NeedsSave());
    EXPECT_EQ(tray.HitTest(1, 31), kHitBody);
}

TEST_F(Tray, ConfirmedDialogChangesTheTemplate) {
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) return;
        dialog->findChild<QListWidget*>("lstTrays")->setCurrentRow(1);
        dialog->findChild<QPushButton*>("cmdOk")->click();
    });
    user.start();

    TrayElement tray;
    EXPECT_FALSE(tray.EditProperties());
    EXPECT_EQ(tray.Tray(), 2);
    EXPECT_EQ(tray.PropertyRecord().tray_name, "2: Lower");
    EXPECT_TRUE(tray.NeedsSave());
}

TrayRecord Settings(std::int16_t bin, const QString& bin_name, const QString& form,
                    const QString& device) {
    TrayRecord record;
    record.tray = bin;
    record.tray_name = bin_name;
    record.form_name = form;
    record.thermal = true;
    record.device_name = device;
    return record;
}

QString Settings(const TrayElement& tray) {
    const TrayRecord& r = tray.PropertyRecord();
    return QString("%1: %2|%3|%4|%5")
        .arg(r.tray)
        .arg(r.tray_name, r.form_name, r.thermal ? "True" : "False", r.device_name);
}

// The dialog opens on what the element holds, so Ok after a click on the same bin changes nothing,
// also for a printer that is not installed here or a page size that its printer does not list.
TEST_F(Tray, DialogOpensOnTheElementsSettings) {
    const TrayRecord cases[] = {
        Settings(2, "2: Lower", "Letter", "Office Laser"),
        Settings(1, "1: Roll", "A5", "Label Printer"),
        Settings(2, "2: Lower", "Tyre tag", "Gone Printer"),
        Settings(2, "2: Lower", "", ""),
    };
    for (const TrayRecord& record : cases) {
        SelectPrinter("Office Laser", Qt::CaseSensitive);
        TrayElement tray(record);
        const QString before = Settings(tray);
        DialogUser user([&](QDialog& dialog) {
            // What Ok keeps is what the dialog shows.
            EXPECT_EQ(Find<QCheckBox>(dialog, "chkUsePrinter").isChecked(),
                      !record.device_name.isEmpty());
            if (!record.device_name.isEmpty()) {
                EXPECT_EQ(Find<QComboBox>(dialog, "Combo2").currentText(), record.device_name);
            }
            ClickEntry(Find<QListWidget>(dialog, "lstTrays"), record.tray_name);
            Press(dialog, "cmdOk");
        });
        EXPECT_FALSE(tray.EditProperties());
        EXPECT_EQ(Settings(tray), before);
    }
}

TEST_F(Tray, DialogChangesOnlyWhatTheUserChanged) {
    TrayElement tray(Settings(2, "2: Lower", "Letter", "Office Laser"));
    DialogUser user([](QDialog& dialog) {
        Press(dialog, "chkThermal");
        ClickEntry(Find<QListWidget>(dialog, "lstTrays"), "1: ");
        Press(dialog, "cmdOk");
    });
    tray.EditProperties();
    EXPECT_EQ(Settings(tray), "1: 1: Upper|Letter|False|Office Laser");
}

}  // namespace

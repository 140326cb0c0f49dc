#include "printers/printer_setup_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

#include "platform/printer.h"
#include "platform/settings.h"
#include "printers/installed_printers.h"
#include "support/dialog_driver.h"

namespace {

using settings::kKvx;
using settings::kPrinting;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;

class PrinterSetup : public Installation {
public:
    ~PrinterSetup() override { PrinterSetupDialog::UnloadShared(); }

    QStringList Details() const {
        QStringList rows;
        for (int i = 0; auto* label = setup.findChild<QLabel*>(QString("lblDetails_%1").arg(i));
             ++i) {
            if (label->isHidden()) continue;
            rows << label->text() + Find<QLabel>(setup, QString("lblMsg_%1").arg(i)).text();
        }
        return rows;
    }

    QAbstractButton& Box(const QString& name) const { return Find<QAbstractButton>(setup, name); }

    PrinterSetupDialog& setup = PrinterSetupDialog::Shared();
};

TEST_F(PrinterSetup, JobThatClosesTheWindowDoesNotBecomeTheInvoicePrinter) {
    settings::Save(kPrinting, "PaperBin", "2");
    settings::Save(kPrinting, "Quality", "600");
    setup.Bind();
    EXPECT_THAT(Details(),
                IsSupersetOf({"DeviceName: Office Laser", "PaperSize: 9: A4, 210 x 297 mm",
                              "PaperBin: 2: Use paper from the lower bin.", "Copies: 1",
                              "Print Quality: 600:  DPI"}));

    SelectPrinter("Label Printer", Qt::CaseSensitive);
    CurrentPrinter().SetOrientation(kLandscape);
    PrinterSetupDialog::UnloadShared();

    EXPECT_FALSE(setup.isVisible());
    EXPECT_EQ(settings::Get(kPrinting, "DeviceName"), "Office Laser");
    EXPECT_EQ(settings::Get(kPrinting, "PaperBin"), "2");
    EXPECT_EQ(settings::Get(kPrinting, "Orientation"), "1");
}

TEST_F(PrinterSetup, WindowThatShowsNoPrinterLeavesTheSavedOneAlone) {
    PrinterSetupDialog::UnloadShared();
    EXPECT_THAT(settings::Keys(kKvx), IsEmpty());

    setup.Bind();
    setup.close();
    settings::Save(kPrinting, "DeviceName", "Switched Off");
    setup.LoadSettings();
    PrinterSetupDialog::UnloadShared();
    EXPECT_EQ(settings::Get(kPrinting, "DeviceName"), "Switched Off");

    SetPrinters({});
    setup.Bind();
    EXPECT_EQ(Details().size(), 3);
    setup.close();
    EXPECT_EQ(settings::Get(kPrinting, "DeviceName"), "Switched Off");
}

TEST_F(PrinterSetup, DriverDialogChoiceIsShownAndSavedUnlessCancelled) {
    const QString long_name = "Front Counter Colour Laser, ground floor, second desk";
    SetPrinters({QJsonObject{{"name", long_name.left(31)}, {"folder", "a"}},
                 QJsonObject{{"name", long_name}, {"folder", "b"}}});
    setup.Bind();
    const QStringList before = Details();
    for (const bool confirm : {false, true}) {
        EXPECT_EQ(Details(), before);
        DialogUser user([&](QDialog& dialog) {
            Find<QComboBox>(dialog, "printer").setCurrentText(long_name);
            Find<QComboBox>(dialog, "paper").setCurrentText("A5");
            if (confirm) dialog.accept();
        });
        Press(setup, "cmdPrinter_0");
        ASSERT_TRUE(WaitUntil([&] { return user.visits == 1; }));
    }
    EXPECT_THAT(Details(), testing::Contains("PaperSize: 11: A5, 148 x 210 mm"));
    EXPECT_EQ(settings::Get(kPrinting, "DeviceName"), long_name);
    EXPECT_EQ(settings::Get(kPrinting, "PaperSize"), "11");
}

TEST_F(PrinterSetup, WindowGrowsSoThatNoDetailIsClipped) {
    for (const QString& name : {QString("Office Laser"), QString(100, u'n')}) {
        SetPrinters({QJsonObject{{"name", name}, {"folder", "a"}}});
        setup.Bind();
        QApplication::processEvents();
        for (const QLabel* label : Find<QWidget>(setup, "Frame1_0").findChildren<QLabel*>()) {
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        }
    }
}

TEST_F(PrinterSetup, FaxSettingsAreSavedByTheClickAlone) {
    setup.Bind();
    auto& port = Find<QComboBox>(setup, "Combo1");
    EXPECT_EQ(port.currentIndex(), -1);
    EXPECT_THAT(settings::Keys(kPrinting), IsEmpty());

    QTest::keyClick(&port, '7');
    Press(setup, "chkFaxConfirm");
    Press(setup, "Check1");
    EXPECT_EQ(settings::Get(kPrinting, "FaxPort"), "7");
    EXPECT_EQ(settings::Get(kPrinting, "FaxPrintConfirmation"), "0");
    EXPECT_EQ(settings::Get(kPrinting, "NoFax"), "1");

    PrinterSetupDialog next;
    next.LoadSettings();
    EXPECT_EQ(Find<QComboBox>(next, "Combo1").currentText(), "7");
}

TEST_F(PrinterSetup, EmailChoiceIsSavedOnClosing) {
    setup.Bind();
    setup.ShowEmailSettings();
    EXPECT_TRUE(Box("chkEmail_0").isVisible() && Box("chkEmail_0").isChecked());
    EXPECT_FALSE(Box("chkEmail_2").isEnabled());
    Type(setup, "txtSMTP", "mail.example.com");
    Type(setup, "txtEmail", "workshop@example.com");
    for (const char* name : {"optEmail_1", "chkEmail_3", "chkEmail_2", "cmdClose"}) {
        Press(setup, name);
    }
    EXPECT_EQ(settings::Get(kKvx, "EmailMethod"), "1");

    setup.ShowEmailSettings();
    EXPECT_FALSE(Box("chkEmail_0").isVisible());
    EXPECT_FALSE(Find<QLineEdit>(setup, "txtSMTP").isEnabled());
    Press(setup, "chkEmail_2");
    setup.close();
    EXPECT_EQ(settings::Get(kKvx, "ExternalEmailMethod"), "2");
    EXPECT_EQ(settings::Get(settings::kEmail, "SMTPServer"), "mail.example.com");
    EXPECT_EQ(settings::Get(settings::kEmail, "EmailFrom"), "workshop@example.com");
}

TEST_F(PrinterSetup, TrayTestListsTheBinsAndMakesItsPrinterTheSavedOne) {
    setup.Bind();
    Find<QTabWidget>(setup, "TabStrip1").setCurrentIndex(4);
    auto& printers = Find<QComboBox>(setup, "Combo2");
    QTest::keyClick(&printers, Qt::Key_Down);
    QTest::keyClick(&printers, Qt::Key_Down);
    EXPECT_THAT(Entries(Find<QListWidget>(setup, "List1")), ElementsAre("1\tRoll", "7\tAuto"));

    setup.close();
    EXPECT_EQ(settings::Get(kPrinting, "DeviceName"), "Label Printer");
}

}  // namespace

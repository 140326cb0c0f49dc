#include "printers/printer_choice.h"

#include <QLabel>

#include "platform/printer.h"
#include "platform/settings.h"
#include "printers/saved_printer.h"
#include "support/dialog_driver.h"

namespace {

using testing::ElementsAre;

class PrinterChoiceTest : public Installation {
public:
    static void Save(std::initializer_list<std::pair<QString, QString>> values) {
        for (const auto& [key, value] : values) settings::Save(settings::kPrinting, key, value);
    }

    std::int16_t Choose(const QString& name, std::int16_t tray = -1) {
        choice.SetUserPrinter(name, 1, tray, 0);
        return tray;
    }

    static QString Device() { return CurrentPrinter().DeviceName(); }
    static const PrintSettings& Values() { return CurrentPrinter().Settings(); }

    static void PickLabelPrinter(QDialog& prompt) {
        ClickEntry(Find<QListWidget>(prompt, "List1"), "Label Printer");
        Press(prompt, "Command1_0");
    }

    PrinterChoice choice;
};

TEST_F(PrinterChoiceTest, SavedPrinterComesBackWithEverySettingThatMakesSense) {
    Save({{"DeviceName", "LABEL printer"},
          {"PaperSize", "11"},
          {"PaperBin", "1"},
          {"Copies", "3"},
          {"Duplex", "garbage"},
          {"Orientation", "2"},
          {"Quality", "70000"}});
    saved_printer::LoadPrinterSettings();
    EXPECT_EQ(Device(), "Label Printer");
    EXPECT_EQ(Values(), (PrintSettings{*paper_forms::Standard(11), 1, 3, 1, kLandscape, -3}));

    Save({{"Copies", "0"}});
    saved_printer::LoadPrinterSettings();
    EXPECT_EQ(Values().copies, 3);
}

TEST_F(PrinterChoiceTest, SavedPrinterThatIsGoneChangesNothing) {
    Save({{"DeviceName", "Retired"}, {"PaperSize", "11"}});
    CurrentPrinter().SetPaperSize(8);
    saved_printer::LoadPrinterSettings();
    EXPECT_EQ(Values().form.code, 8);
}

TEST_F(PrinterChoiceTest, AddedFormIsRememberedAsTheSavedPaper) {
    paper_forms::Add("Docket", 80000, 200000);
    saved_printer::Save("Office Laser", {.form = *paper_forms::Find("Docket")});
    saved_printer::LoadPrinterSettings();
    EXPECT_EQ(CurrentPrinter().PaperSize(), QSizeF(80, 200));
}

TEST_F(PrinterChoiceTest, SheetInInchesCountsOnlyOnWindows98) {
    Save({{"width", "8.5"}, {"height", "11 in"}, {"PaperSize", "11"}, {"Orientation", "2"}});
    saved_printer::LoadPrinterSettings();
    EXPECT_EQ(Values().form.code, 11);

    qputenv("KARVANE_WINDOWS", "98");
    saved_printer::LoadPrinterSettings();
    EXPECT_EQ(QSize(CurrentPrinter().Width(), CurrentPrinter().Height()), QSize(15840, 12240));
}

TEST_F(PrinterChoiceTest, NameIsMatchedByItsBeginningAndOnlyTheSavedPrinterGetsSavedSettings) {
    Save({{"DeviceName", "Office Laser"}, {"PaperSize", "11"}, {"Copies", "2"}, {"PaperBin", "7"}});
    QStringList heard;
    choice.on_tool_tip = [&](const QString& tip) { heard << tip; };
    choice.on_printer_set = [&] {
        heard << "canvas";
        choice.ApplyKeptPrinter();
    };

    EXPECT_EQ(Choose("label  ", 0), 1);
    EXPECT_THAT(heard, ElementsAre("Printing to: \"label\"", "canvas"));
    EXPECT_EQ(Device(), "Label Printer");
    EXPECT_EQ(Values(), (PrintSettings{*paper_forms::Standard(9), 1, 1}));

    Choose("OFF", 2);
    EXPECT_EQ(Values(), (PrintSettings{*paper_forms::Standard(11), 2, 2}));
    Choose("OFF", -1);
    EXPECT_EQ(Values().bin, 2);
}

TEST_F(PrinterChoiceTest, MergeOnTheSavedPrinterKeepsItsSavedBinThroughTheCanvasStep) {
    Save({{"DeviceName", "Office Laser"}, {"PaperBin", "2"}});
    choice.printer_name = "Office Laser";
    choice.SetInvoicePrinter("Office Laser");
    choice.ApplyKeptPrinter();
    EXPECT_EQ(Values().bin, 2);

    choice.SetInvoicePrinter("Label");
    EXPECT_EQ(Device(), "Label Printer");
    EXPECT_EQ(Values().bin, kAutomaticBin);
}

TEST_F(PrinterChoiceTest, PickedPrinterIsRememberedAlsoInPlaceOfAnAliasThatIsGone) {
    Save({{"\\\\shop\\Zebra", "Retired"}});
    DialogUser user([](QDialog& prompt) {
        EXPECT_EQ(Find<QLabel>(prompt, "Label1").text(),
                  "The printer \"\\\\shop\\Zebra\" could not be found, please select it from the "
                  "list and click \"Ok\"");
        PickLabelPrinter(prompt);
    });
    for (int document = 0; document < 2; ++document) {
        ReloadPrinters();
        choice = {};
        Choose("\\\\shop\\Zebra ");
        EXPECT_EQ(Device(), "Label Printer");
        EXPECT_EQ(choice.printer_name, "Label Printer");
    }
    EXPECT_EQ(user.visits, 1);
}

TEST_F(PrinterChoiceTest, UserWhoCancelsIsAskedOnceForEachRender) {
    DialogUser user([](QDialog& prompt) {
        ClickEntry(Find<QListWidget>(prompt, "List1"), "Label Printer");
        Press(prompt, "Command1_1");
    });
    Choose("Print Preview");
    EXPECT_EQ(user.visits, 0);

    Choose("Zebra", 2);
    choice.ApplyKeptPrinter();
    Choose("Zebra", 2);
    EXPECT_EQ(user.visits, 1);
    EXPECT_EQ(Device(), "Office Laser");
    EXPECT_EQ(Values().bin, 2);

    choice.AskAgain();
    choice.ApplyKeptPrinter();
    EXPECT_EQ(user.visits, 2);
}

TEST_F(PrinterChoiceTest, PrinterNamedLikeASettingDoesNotOverwriteIt) {
    Save({{"FaxNumber", "555 0100"}});
    DialogUser user(PickLabelPrinter);
    Choose("faxnumber");
    EXPECT_EQ(Device(), "Label Printer");
    EXPECT_EQ(settings::Get(settings::kPrinting, "FaxNumber"), "555 0100");
}

}  // namespace

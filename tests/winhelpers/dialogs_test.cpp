#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>

#include "dialog_user.h"
#include "platform/fonts.h"
#include "platform/printer.h"
#include "winhelpers/common_dialog.h"
#include "winhelpers/pick_font.h"
#include "winhelpers/print_dialog.h"

namespace {

using testing::ElementsAre;

void Pick(const Form& form, const char* list, const QString& entry) {
    auto& box = form.Get<QComboBox>(list);
    EXPECT_GE(box.findText(entry), 0) << entry.toStdString();
    box.setCurrentText(entry);
}

class Dialogs : public Installation {
protected:
    CommonDialog dialog;
};

TEST_F(Dialogs, ColourChangesOnlyWhenConfirmed) {
    dialog.colour = RGB(10, 20, 30);
    dialog.SetCustomColour(3, RGB(1, 2, 3));
    InNextDialog();
    dialog.ShowColour(nullptr);
    EXPECT_EQ(dialog.colour, RGB(10, 20, 30));

    InNextDialog([](const Form& form) {
        auto& colours = static_cast<QColorDialog&>(form.dialog);
        EXPECT_EQ(colours.currentColor(), QColor(10, 20, 30));
        EXPECT_EQ(colours.customColor(3), QColor(1, 2, 3));
        colours.setCurrentColor({200, 100, 0});
        colours.setCustomColor(4, {4, 5, 6});
        form.PressOk();
    });
    dialog.ShowColour(nullptr);
    EXPECT_EQ(dialog.colour, RGB(200, 100, 0));
    EXPECT_EQ(dialog.CustomColour(4), RGB(4, 5, 6));
    EXPECT_EQ(dialog.CustomColour(16), -1);
}

TEST_F(Dialogs, TheColourMixerIsFoldedOpenOrWithheld) {
    const struct {
        int flags;
        bool at_first, after_more;
    } kCases[] = {
        {0, false, true}, {kColourFullOpen, true, true}, {kColourPreventFullOpen, false, false}};
    for (const auto& expected : kCases) {
        dialog.flags = expected.flags;
        InNextDialog([&](const Form& form) {
            const auto* red = form.dialog.findChild<QSpinBox*>();
            EXPECT_EQ(red->isVisible(), expected.at_first) << expected.flags;
            if (!expected.at_first) form.Get<QPushButton>("unfold").click();
            EXPECT_EQ(red->isVisible(), expected.after_more) << expected.flags;
        });
        dialog.ShowColour(nullptr);
    }
}

TEST_F(Dialogs, ConfirmingAFontUntouchedKeepsEvenAMissingFaceAndAnOddColour) {
    const Font font{.name = "No Such Face", .size = 10.5, .bold = true, .strike_thru = true};
    dialog.font = font;
    dialog.font_colour = RGB(1, 2, 3);
    InNextDialog([](const Form& form) { form.PressOk(); });
    dialog.ShowFont(nullptr);
    EXPECT_EQ(dialog.font, font);
    EXPECT_EQ(dialog.FontSize(), 10);
    EXPECT_EQ(dialog.font_colour, RGB(1, 2, 3));
    EXPECT_EQ(dialog.flags, kFontScreenFonts | kFontEffects | kFontStartFromFont);
}

TEST_F(Dialogs, FontSizesKeepToTheLimits) {
    dialog.min_size = 8;
    dialog.max_size = 12;
    InNextDialog([](const Form& form) {
        EXPECT_FALSE(form.Get<QComboBox>("colour").isVisible());
        for (const char* size : {"13", "big", "9"}) {
            form.Get<QLineEdit>("fontSize").setText(size);
            form.PressOk();
        }
    });
    dialog.ShowFont(nullptr);
    EXPECT_EQ(dialog.FontSize(), 9);
    EXPECT_THAT(message_log.Texts(), ElementsAre(HasText("8 to 12"), HasText("8 to 12")));

    dialog.max_size = 4;
    EXPECT_EQ(ErrorOf([&] { dialog.ShowFont(nullptr); }).number(), 13450 | 0x2002);
}

TEST_F(Dialogs, ThePickerOffersTheBarcodeFaceAndLeavesTheFontAloneOnCancel) {
    Font font{.name = "Courier New"};
    Colour colour = 7;
    InNextDialog();
    EXPECT_FALSE(pick_font::PickFont(font, colour, nullptr));
    EXPECT_EQ(font.name, "Courier New");
    EXPECT_EQ(colour, 7);

    InNextDialog([](const Form& form) {
        auto& names = form.Get<QListWidget>("fontNames");
        names.setCurrentItem(names.findItems(fonts::kWideBarcodeFace, Qt::MatchExactly).value(0));
        form.Get<QListWidget>("fontStyles").setCurrentRow(1);
        form.Get<QLineEdit>("fontSize").setText("11.5");
        form.Get<QCheckBox>("underline").click();
        Pick(form, "colour", "Navy");
        form.PressOk();
    });
    EXPECT_TRUE(pick_font::PickFont(font, colour, nullptr));
    EXPECT_EQ(
        font,
        (Font{.name = fonts::kWideBarcodeFace, .size = 12, .italic = true, .underline = true}));
    EXPECT_EQ(colour, RGB(0, 0, 128));
}

TEST_F(Dialogs, PrintSetupReportsTheChoiceAndLeavesTheCurrentPrinterAlone) {
    dialog.flags = kPrintSetup;
    dialog.cancel_error = true;
    InNextDialog([](const Form& form) {
        Pick(form, "printer", "Label Printer");
        Pick(form, "bin", "Roll");
        Pick(form, "paper", "A5");
        Pick(form, "orientation", "Landscape");
        Pick(form, "quality", "Draft");
        form.Get<QSpinBox>("copies").setValue(3);
        form.PressOk();
    });
    dialog.ShowPrinter();
    InNextDialog([](const Form& form) {
        EXPECT_EQ(form.Get<QComboBox>("printer").currentText(), "Office Laser");
        EXPECT_EQ(form.Get<QSpinBox>("copies").value(), 3);
        form.Get<QSpinBox>("copies").setValue(5);
    });
    dialog.ShowPrinter();

    const DialogCalls& chosen = dialog.engine;
    EXPECT_EQ(chosen.printer_device_name, "Label Printer");
    EXPECT_THAT(
        (std::array{chosen.printer_paper_bin, chosen.printer_paper_size, chosen.printer_orientation,
                    chosen.printer_print_quality, chosen.printer_copies, chosen.printer_duplex}),
        ElementsAre(1, 11, 2, -1, 3, 1));
    EXPECT_EQ(dialog.copies, 3);
    EXPECT_EQ(CurrentPrinter().DeviceName(), "Office Laser");
}

TEST_F(Dialogs, LosingTheOwnerCountsAsACancel) {
    auto owner = std::make_unique<QWidget>();
    owner->show();
    dialog.owner = owner.get();
    InNextDialog([&](const Form&) { owner.reset(); });
    dialog.ShowPrinter();
    EXPECT_EQ(dialog.engine.printer_device_name, "");
}

TEST_F(Dialogs, WithoutPrintersThereIsOnlyAWarning) {
    SetPrinters({});
    ReloadPrinters();
    dialog.ShowPrinter();
    dialog.flags = kPrintNoWarning;
    dialog.ShowPrinter();
    EXPECT_THAT(message_log.Texts(), ElementsAre("No printer is installed."));

    qunsetenv("KARVANE_PRINTERS");
    qputenv("CUPS_SERVER", HostPath("nothing-here").toUtf8());
    ReloadPrinters();
    message_log.shown.clear();
    dialog.flags = 0;
    dialog.ShowPrinter();
    EXPECT_THAT(message_log.Texts(), ElementsAre("The print system cannot be reached."));
}

TEST_F(Dialogs, PageMarginsAreNeverInsideTheUnprintableEdge) {
    PageSetupRequest request;
    request.units = PageSetupRequest::kMillimetres;
    InNextDialog([](const Form& form) {
        form.Get<QDoubleSpinBox>("left").setValue(1);
        form.Get<QDoubleSpinBox>("top").setValue(12.7);
        form.PressOk();
    });
    ASSERT_TRUE(dialog.engine.ChooseRoundedPageSetup(request));
    EXPECT_EQ(request.margins, QMarginsF(5, 13, 25, 25));
    EXPECT_EQ(request.paper_size, kPaperA4);
}

TEST_F(Dialogs, ThePrintDialogKeepsItsPagesInOrderAndMakesTheChoiceCurrent) {
    PrintDialog print;
    const auto pages = [&] {
        return std::array{print.Min(), print.FromPage(), print.ToPage(), print.Max()};
    };
    print.SetFromPage(5);
    print.SetMin(-4);
    EXPECT_THAT(pages(), ElementsAre(0, 5, 5, 5));
    print.SetMax(9);
    print.SetToPage(2);
    EXPECT_THAT(pages(), ElementsAre(0, 2, 2, 9));

    InNextDialog([](const Form& form) {
        Pick(form, "printer", "Label Printer");
        Pick(form, "orientation", "Landscape");
        form.Get<QSpinBox>("copies").setValue(2);
        form.Get<QRadioButton>("pages").click();
        form.Get<QSpinBox>("from").setValue(4);
        form.PressOk();
    });
    ASSERT_TRUE(print.ShowPrinter());
    EXPECT_THAT(pages(), ElementsAre(0, 4, 4, 9));
    EXPECT_EQ(print.flags, kPrintPageNumbers);
    EXPECT_EQ(CurrentPrinter().DeviceName(), "Label Printer");
    EXPECT_EQ(CurrentPrinter().Settings().copies, 2);
    EXPECT_EQ(CurrentPrinter().Settings().orientation, kLandscape);
}

}  // namespace

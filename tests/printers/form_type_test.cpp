#include "printers/form_type.h"

#include "platform/printer.h"
#include "support/dialog_driver.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class SpoolerForms : public Installation {
public:
    // The forms of the server drive S:.
    static FormType Forms() { return FormType(FormType::FileOnDrive("S:")); }

    QStringList Listed(const FormType& forms = Forms()) {
        forms.LoadFormTypes(list);
        return Entries(list);
    }

    void Delete(FormType& forms, const QString& name, bool answer) {
        forms.LoadFormTypes(list);
        list.setCurrentItem(list.findItems(name + " -", Qt::MatchStartsWith).value(0));
        message_log.answers = {answer};
        forms.DeleteFormType(list, true);
    }

    QListWidget list;
};

class IniForms : public SpoolerForms {
public:
    static inline const QString kFile = "S:\\brindle\\main\\PrintForms.ini";
    static constexpr int kStandardSizes = 41;

    IniForms() {
        qputenv("KARVANE_WINDOWS", "98");
        WriteFile(kFile, "[Site]\r\nName=Workshop\r\n");
    }
};

TEST_F(SpoolerForms, AddedFormIsListedAndCanBeSelected) {
    FormType forms = Forms();
    EXPECT_EQ(forms.AddForm("Parcel", 101600, 152400), "Parcel");
    EXPECT_EQ(Listed().last(), "Parcel - 101.6 mm X 152.4 mm   (42)");

    EXPECT_EQ(forms.SelectPrintForm(""), "A4");
    EXPECT_EQ(CurrentPrinter().PaperSize(), QSizeF(210, 297));
    forms.SelectPrintForm("Parcel");
    forms.SelectPrintForm("No such form");
    EXPECT_EQ(CurrentPrinter().PaperSize(), QSizeF(101.6, 152.4));

    EXPECT_EQ(forms.AddForm("Invoice", 210000, 297000), "A4");
    EXPECT_EQ(forms.AddForm("Nothing", 0, -5), "");
    EXPECT_EQ(CurrentPrinter().Settings().form.code, kPaperA4);
}

TEST_F(SpoolerForms, FormAddedWhileNoPrinterIsInstalledIsKept) {
    SetPrinters({});
    Forms().AddForm("2InchLabel", 70000, 25000);
    EXPECT_THAT(Listed(), IsEmpty());
    EXPECT_TRUE(paper_forms::Find("2InchLabel"));
}

TEST_F(SpoolerForms, DeletingAsksFirstAndTellsTheOutcome) {
    FormType forms = Forms();
    forms.AddForm("Parcel", 101600, 152400);
    Delete(forms, "Parcel", false);
    EXPECT_TRUE(paper_forms::Find("Parcel"));
    message_log.shown.clear();

    Delete(forms, "Parcel", true);
    Delete(forms, "Parcel", true);
    Delete(forms, "A4", true);
    EXPECT_THAT(message_log.Texts(),
                ElementsAre("Are you sure you want to permanently remove Parcel from Office Laser?",
                            "Parcel deleted!",
                            "Select a printer from the ListBox before using this option.",
                            HasText("remove A4"), "A4 not deleted!\r\n\r\nError code: 87"));
}

TEST_F(IniForms, StandardSizesGoByTheirWholeTextAndCustomFormsByExactName) {
    FormType forms = Forms();
    forms.AddForm("Parcel", 1000, 1000);
    forms.AddForm("parcel", 50000, 25000);
    forms.AddForm("Parcel", 101600, 152400);
    forms.AddForm("", 50000, 25000);
    EXPECT_EQ(Listed().first(), "1: Letter, 8 1/2 x 11 in. - ");
    EXPECT_THAT(Listed().mid(kStandardSizes),
                ElementsAre("Parcel - 101.6 mm X 152.4 mm", "parcel - 50 mm X 25 mm"));

    forms.SelectPrintForm("11: A5, 148 x 210 mm");
    forms.SelectPrintForm("A4");
    forms.SelectPrintForm("");
    EXPECT_EQ(CurrentPrinter().Settings().form.code, 11);

    CurrentPrinter().SetOrientation(kLandscape);
    forms.SelectPrintForm("parcel");
    CurrentPrinter().SetOrientation(kPortrait);
    EXPECT_EQ(CurrentPrinter().PaperSize(), QSizeF(50, 25));
    EXPECT_EQ(CurrentPrinter().Settings().form.code, kPaperUserDefined);
}

TEST_F(IniForms, ChangesKeepWhatAnotherWorkstationStoredMeanwhile) {
    FormType here = Forms(), there = Forms();
    here.AddForm("One", 10000, 11000);
    there.AddForm("Two", 20000, 22000);
    here.AddForm("Three", 30000, 33000);
    Delete(there, "Two", false);
    Delete(there, "Two", true);

    EXPECT_EQ(message_log.Texts().last(), "Are you sure you want to permanently remove Two");
    EXPECT_THAT(ReadFile(kFile), HasText("[Site]\r\nName=Workshop\r\n"));
    EXPECT_THAT(ReadFile(kFile),
                HasText("[Forms]\r\nFormName0=One\r\nFormWidth0=10000\r\nFormHeight0=11000\r\n"
                        "FormName1=Three\r\nFormWidth1=30000\r\nFormHeight1=33000\r\n"
                        "MaxForms=2\r\n"));
}

TEST_F(IniForms, GarbledFileGivesWhatCanBeRead) {
    WriteFile(kFile, "[forms]\nMaxForms=1e99\nFormName0=Huge\nFormWidth0=1e99\nFormHeight0=x\n");
    EXPECT_THAT(Listed().mid(kStandardSizes), ElementsAre(HasText("Huge - ")));
    Forms().SelectPrintForm("Huge");
    EXPECT_EQ(CurrentPrinter().PaperSize(), QSizeF(210, 297));

    WriteFile(kFile, "[Forms]\r\nMaxForms=-4\r\n");
    EXPECT_EQ(Listed().size(), kStandardSizes);
}

}  // namespace

#include "platform/printer.h"

#include <QDir>

#include "platform/files.h"
#include "support/installation.h"
#include "support/pdf.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class FolderPrinters : public Installation {
protected:
    Printer& printer = CurrentPrinter();
};

TEST_F(FolderPrinters, AJobIsAWholeSheetWithItsTicket) {
    printer.SetJobName("Invoice");
    printer.SetOrientation(kLandscape);
    printer.SetCopies(2);
    printer.SetPaperBin(2);
    EXPECT_FALSE(printer.SetPaperBin(3));
    EXPECT_EQ(printer.ScaleWidth(), 287);
    printer.Print(u"Total");
    printer.EndDoc();

    const std::vector<SpooledJob> jobs = office.Jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].path, HostPath("out/office/000001.pdf"));
    const QJsonObject ticket{{"name", "Invoice"}, {"raw", false}, {"form", "A4"}, {"width_mm", 210},
                             {"height_mm", 297},  {"bin", 2},     {"copies", 2},  {"duplex", 1},
                             {"orientation", 2},  {"quality", -3}};
    EXPECT_EQ(jobs[0].ticket, ticket);
    const Pdf pdf(jobs[0].path);
    EXPECT_NEAR(pdf.PageSize().width(), 297, 0.2);
    EXPECT_NEAR(pdf.Find("Total").left(), 5, 0.1);
}

TEST_F(FolderPrinters, BlankPagesCountOnlyInADocumentWithMarks) {
    printer.NewPage();
    printer.Print(u"  ");
    printer.EndDoc();
    EXPECT_THAT(office.Jobs(), IsEmpty());

    printer.NewPage();
    printer.Print(u"second");
    printer.NewPage();
    printer.NewPage();
    printer.EndDoc();
    const Pdf pdf(office.Jobs().at(0).path);
    EXPECT_EQ(pdf.PageCount(), 3);
    EXPECT_EQ(pdf.Text(2), "second");
}

TEST_F(FolderPrinters, AnotherTrayOrDeviceStartsANewJobAtTheNextPage) {
    printer.Print(u"one");
    printer.SetOrientation(kLandscape);
    printer.NewPage();
    printer.Print(u"two");
    printer.SetPaperBin(2);
    printer.NewPage();
    printer.Print(u"three");
    printer.NewPage();
    printer.Select(Printers()[1]);
    printer.SetForm({"Tag", 100000, 50000});
    printer.Print(u"four");
    printer.EndDoc();

    EXPECT_THAT(office.Bins(), ElementsAre(7, 2));
    const Pdf first(office.Jobs().at(0).path);
    EXPECT_NEAR(first.PageSize(1).width(), 210, 0.2);
    EXPECT_NEAR(first.PageSize(2).width(), 297, 0.2);
    EXPECT_NEAR(first.Find("two", 2).top(), 5, 0.3);
    EXPECT_NEAR(Pdf(labels.Jobs().at(0).path).PageSize().width(), 100, 0.2);
}

TEST_F(FolderPrinters, AJobRefusedInTheMiddleFailsItsDocumentButNotTheNext) {
    WriteFile(office.folder, "a file where the folder should be");
    printer.Print(u"lost");
    printer.NewPage();
    printer.Select(Printers()[1]);
    printer.Print(u"printed");
    EXPECT_THROW(printer.EndDoc(), RunError);

    printer.Print(u"next");
    EXPECT_NO_THROW(printer.EndDoc());
    EXPECT_EQ(labels.Jobs().size(), 2u);
}

TEST_F(FolderPrinters, NumbersFollowTheFolderWhateverElseChangedIt) {
    const auto print = [&] {
        printer.Print(u"x");
        printer.EndDoc();
    };
    const QString folder = office.folder + '/';
    print();
    print();
    // Taken away by whatever collects them: the number is given again.
    QFile::remove(folder + "000002.pdf");
    QFile::remove(folder + "000002.json");
    print();
    // Put there by another program: not written over.
    WriteFile(folder + "000003.pdf", "theirs");
    print();
    // Cut short by a kill: the next job clears what it left and takes its number.
    WriteFile(folder + ".last-number", "5\n");
    WriteFile(folder + ".pending-000005", "");
    WriteFile(folder + "000005.pdf", "half");
    WriteFile(folder + ".draft-half", "half");
    print();

    EXPECT_THAT(
        QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
        ElementsAre(".last-number", "000001.json", "000001.pdf", "000002.json", "000002.pdf",
                    "000003.pdf", "000004.json", "000004.pdf", "000005.json", "000005.pdf"));
    EXPECT_EQ(ReadFile(folder + "000003.pdf"), "theirs");
    EXPECT_GT(QFileInfo(folder + "000005.pdf").size(), 100);
}

TEST_F(FolderPrinters, AnEntryWithoutNameOrFolderIsNoPrinter) {
    WriteFile(qEnvironmentVariable("KARVANE_PRINTERS"),
              R"([7, {"name": "A"}, {"folder": "b"}, {"name": "C", "folder": "c"}])");
    ReloadPrinters();
    EXPECT_EQ(Printers().size(), 1u);
    EXPECT_EQ(CurrentPrinter().DeviceName(), "C");
}

TEST_F(FolderPrinters, WithoutAPrinterADocumentFails) {
    SetPrinters({});
    EXPECT_EQ(CurrentPrinter().ScaleHeight(), 0);
    printer.Print(u"text");
    EXPECT_THROW(printer.EndDoc(), RunError);
    EXPECT_THROW(printer.PrintRaw("raw", "x"), RunError);
}

}  // namespace

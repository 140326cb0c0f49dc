#include "platform/printer.h"
#include "support/cups_server.h"
#include "support/pdf.h"

using testing::Contains;
using testing::ElementsAre;
using testing::Ge;
using testing::IsSupersetOf;
using testing::Pair;
using testing::Throws;

namespace {

constexpr double kTolerance = 0.5;
// On the sheet as it is read.
constexpr QRectF kMark(20, 25, 40, 10);
const PaperForm kLabel{"Shelf label", 100'000, 50'000};

class Cups : public Installation {
public:
    void Use(const QString& name) {
        ReloadPrinters();
        for (const auto& device : Printers()) {
            if (device->DeviceName() == name) CurrentPrinter().Select(device);
        }
        ASSERT_EQ(CurrentPrinter().DeviceName(), name);
    }

    static void DrawMark() {
        const QMarginsF margins = CurrentPrinter().Margins();
        const QRectF mark = kMark.translated(-margins.left(), -margins.top());
        CurrentPrinter().FilledBox(mark.topLeft(), mark.bottomRight());
    }

    CupsJob PrintMark() {
        DrawMark();
        CurrentPrinter().EndDoc();
        return server.Job(++jobs);
    }

    static std::vector<std::pair<int, QString>> Bins() {
        std::vector<std::pair<int, QString>> bins;
        for (const PaperBin& bin : CurrentPrinter().Bins()) bins.emplace_back(bin.code, bin.name);
        return bins;
    }

    CupsServer server;
    int jobs = 0;
};

void ExpectMarkOn(const QImage& sheet, QSizeF paper) {
    EXPECT_NEAR(sheet.width() * 1000.0 / sheet.dotsPerMeterX(), paper.width(), kTolerance);
    EXPECT_NEAR(sheet.height() * 1000.0 / sheet.dotsPerMeterY(), paper.height(), kTolerance);
    const QRectF ink = InkBounds(sheet);
    EXPECT_NEAR(ink.left(), kMark.left(), kTolerance);
    EXPECT_NEAR(ink.top(), kMark.top(), kTolerance);
    EXPECT_NEAR(ink.right(), kMark.right(), kTolerance);
    EXPECT_NEAR(ink.bottom(), kMark.bottom(), kTolerance);
}

QImage Turned(const QImage& sheet) { return sheet.transformed(QTransform().rotate(90)); }

TEST_F(Cups, ListsTheQueuesAndStartsWithTheDefault) {
    Printer& printer = CurrentPrinter();
    EXPECT_EQ(Printers().size(), 2u);
    EXPECT_EQ(printer.DeviceName(), "Laser");
    EXPECT_EQ(printer.Port(), "keep://printer.example.com/tray");
    EXPECT_THAT(printer.DriverName(), HasText("PCL"));
    EXPECT_THAT(Bins(), ElementsAre(Pair(7, "Printer Default"), Pair(1, "Tray 1"),
                                    Pair(2, "Tray 2"), Pair(3, "Tray 3"), Pair(Ge(256), "Tray 4"),
                                    Pair(4, "Manual Feed"), Pair(5, "Envelope Feed")));
    printer.SetPaperSize(kPaperA4);
    EXPECT_EQ(printer.Margins(), QMarginsF(6.35, 12.7, 6.35, 12.7));

    server.AddQueue("Büro-with-a-name-of-more-than-31-characters", "laserjet.ppd");
    Use("Büro-with-a-name-of-more-than-31-characters");
    EXPECT_EQ(PrintMark().queue, "Büro-with-a-name-of-more-than-31-characters");
}

TEST_F(Cups, TraysKeepTheDriversOrderAndTheirCodesWhenOthersAreAdded) {
    const auto before = Bins();
    server.AddQueue("Laser", "laserjet.ppd", [](QByteArray& ppd) {
        ppd.replace("*InputSlot Tray1/",
                    "*InputSlot Main/Main: \"\"\n*InputSlot Side/Side: \"\"\n*InputSlot Tray1/");
        ppd.replace("*InputSlot Envelope/",
                    "*InputSlot 5Tray/Large Capacity Tray: \"\"\n*InputSlot Envelope/");
    });
    Use("Laser");
    EXPECT_THAT(Bins(), IsSupersetOf(before));
    std::vector<QString> names;
    for (const auto& bin : Bins()) names.push_back(bin.second);
    EXPECT_THAT(names,
                ElementsAre("Printer Default", "Main", "Side", "Tray 1", "Tray 2", "Tray 3",
                            "Tray 4", "Manual Feed", "Large Capacity Tray", "Envelope Feed"));
    EXPECT_THAT(Bins(), Contains(Pair(Ge(256), "Main")));
    EXPECT_THAT(Bins(), Contains(Pair(Ge(256), "Large Capacity Tray")));
}

TEST_F(Cups, TheSettingsReachTheDevice) {
    Printer& printer = CurrentPrinter();
    printer.SetJobName("Invoice\t1042");
    printer.SetPaperSize(kPaperA4);
    printer.SetPaperBin(2);
    printer.SetDuplex(2);
    printer.SetPrintQuality(150);
    CupsJob job = PrintMark();
    EXPECT_EQ(job.queue, "Laser");
    EXPECT_EQ(job.name, "Invoice 1042");
    EXPECT_THAT(job.options, IsSupersetOf({"PageSize=A4", "InputSlot=Tray2", "print-scaling=none",
                                           "Duplex=DuplexNoTumble"}));
    for (const char* command : {"\033&l26A", "\033&l1H", "\033&l1S", "\033*t150R"}) {
        EXPECT_TRUE(job.output.contains(command)) << command + 1;
    }

    // A tray without a standard code.
    printer.SetPaperBin(printer.Bins().at(4).code);
    printer.SetDuplex(1);
    printer.SetCopies(3);
    job = PrintMark();
    EXPECT_THAT(job.options, IsSupersetOf({"InputSlot=Tray4", "sides=one-sided"}));
    EXPECT_EQ(job.sheets.size(), 3u);
}

TEST_F(Cups, PortraitAndLandscapePagesOfOneJobAreFullSizeAndInPlace) {
    server.AddQueue("Uneven", "laserjet.ppd",
                    [](QByteArray& ppd) { ppd.replace("\"18 36 577 806\"", "\"10 50 570 830\""); });
    for (const char* queue : {"Laser", "Uneven"}) {
        SCOPED_TRACE(queue);
        Use(queue);
        Printer& printer = CurrentPrinter();
        printer.SetPaperSize(kPaperA4);
        printer.SetOrientation(kLandscape);
        DrawMark();
        printer.NewPage();
        printer.SetOrientation(kPortrait);
        DrawMark();
        printer.NewPage();
        // The corners of the printable area are printed too.
        printer.SetOrientation(kLandscape);
        const QSizeF area(printer.ScaleWidth(), printer.ScaleHeight());
        printer.FilledBox({0, 0}, {area.width(), area.height()});
        printer.EndDoc();

        const CupsJob job = server.Job(++jobs);
        ASSERT_EQ(job.sheets.size(), 3u);
        ExpectMarkOn(Turned(job.sheets[0]), {297, 210});
        ExpectMarkOn(job.sheets[1], {210, 297});
        const QRectF ink = InkBounds(Turned(job.sheets[2]));
        EXPECT_NEAR(ink.width(), area.width(), kTolerance);
        EXPECT_NEAR(ink.height(), area.height(), kTolerance);
    }
}

TEST_F(Cups, ALabelWiderThanHighGetsItsOwnSizeAndIsNotTurned) {
    Use("Label");
    CurrentPrinter().SetForm(kLabel);
    const CupsJob job = PrintMark();
    EXPECT_EQ(job.queue, "Label");
    EXPECT_THAT(job.output, HasText("^XA"));
    ExpectMarkOn(job.sheets.at(0), {100, 50});
}

TEST_F(Cups, AFormThatThePrinterDoesNotTakeGoesIntoTheCornerOfItsDefaultSheet) {
    CupsServer::Admin("lpadmin", {"-p", "Laser", "-o", "PageSize=A4"});
    Use("Laser");
    EXPECT_EQ(CurrentPrinter().Settings().form.code, kPaperA4);
    CurrentPrinter().SetForm(kLabel);
    ExpectMarkOn(PrintMark().sheets.at(0), {210, 297});
}

TEST_F(Cups, RawBytesArriveUnchanged) {
    QByteArray bytes = "%PDF-";
    for (int i = 0; i < 300'000; ++i) bytes += static_cast<char>(i % 257);
    CurrentPrinter().PrintRaw("logo.pcl", bytes);
    EXPECT_TRUE(server.Job(1).output == bytes);

    WriteFile("C:\\logo.pcl", bytes);
    CurrentPrinter().PrintRawFrom("logo.pcl", "C:\\logo.pcl");
    EXPECT_TRUE(server.Job(2).output == bytes);
}

TEST_F(Cups, APrinterIsAskedAboutItselfOnce) {
    Printer& printer = CurrentPrinter();
    const int asked = server.QuestionsAsked();
    for (int redraw = 0; redraw < 20; ++redraw) {
        printer.Select(Printers()[redraw % 2]);
        printer.SetPaperSize(kPaperA4);
        printer.SetPaperBin(2);
        EXPECT_GT(printer.ScaleHeight(), 0);
    }
    EXPECT_THAT(server.QuestionsAsked() - asked, testing::AnyOf(1, 2));
}

TEST_F(Cups, ARejectedJobFailsWithTheReason) {
    CupsServer::Admin("cupsreject", {"Laser"});
    DrawMark();
    const auto refused = testing::ThrowsMessage<RunError>(testing::HasSubstr("not accepting"));
    EXPECT_THAT([] { CurrentPrinter().EndDoc(); }, refused);
    EXPECT_THAT([] { CurrentPrinter().PrintRaw("large", QByteArray(5'000'000, 'x')); }, refused);
}

TEST_F(Cups, NothingPassesForPrintedOnceTheSchedulerIsDown) {
    DrawMark();
    server.Stop();
    EXPECT_THAT([] { CurrentPrinter().EndDoc(); }, Throws<RunError>());

    CurrentPrinter().Select(Printers().front());
    EXPECT_EQ(CurrentPrinter().ScaleHeight(), 0);
    ReloadPrinters();
    EXPECT_THAT(Printers(), ElementsAre());
}

}  // namespace

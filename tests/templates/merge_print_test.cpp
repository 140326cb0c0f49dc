#include "platform/files.h"
#include "platform/paths.h"
#include "support/installation.h"
#include "support/merge_file.h"
#include "support/pdf.h"

using testing::Not;

namespace {

constexpr double kMargin = 5;  // of the office printer

class MergePrint : public Installation {
protected:
    static inline const QString kJob = kSpool + "JOB.MRG";

    static Outcome Run(const QByteArray& file, const QStringList& switches = {}) {
        WriteFile(kJob, file);
        return RunProgram("pellrun", QStringList{"/MJOB.MRG"} + switches);
    }

    static void Print(const QByteArray& file) {
        const Outcome outcome = Run(file);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.err, "");
        EXPECT_FALSE(paths::Exists(kJob));
    }
    static void Print(const MergeFile& file) { Print(file.Bytes()); }

    static void ExpectKept(const MergeFile& file, const char* reason,
                           const QStringList& switches = {}) {
        const Outcome outcome = Run(file.Bytes(), switches);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_THAT(outcome.err, HasText(reason));
        EXPECT_EQ(ReadFile(kJob + ".failed"), file.Bytes());
        files::Remove(kJob + ".failed");
    }

    static QString PartNumber(int row) { return QString("PN%1").arg(row, 3, 10, QChar('0')); }
    static QString Amount(int row) {
        return QString::number(row * row * 1.01 + 1000 * (row % 2), 'f', 2);
    }

    static MergeFile Invoice(int rows) {
        MergeFile file;
        file.Static({"COMP_NAME~Harbour Motors", "INV_ISBLANK~Y", "INV_TTOTAL$~$9,876.54"});
        for (int row = 1; row <= rows; ++row) {
            file.Record({"INVPART_PARTNUM~" + PartNumber(row), "INVPART_PDESCR~Oil filter",
                         "INVPART_POUTCOST~" + Amount(row)});
        }
        return file;
    }

    // Checks that the rows come once each and in order, and calls back for each with its page.
    static void ForEachRow(const Pdf& pdf, int rows,
                           const std::function<void(int page, int row, QRectF box)>& check) {
        int row = 0;
        for (int page = 1; page <= pdf.PageCount(); ++page) {
            std::vector<PdfWord> words = pdf.Words(page);
            std::ranges::sort(words, {}, [](const PdfWord& word) { return word.box.top(); });
            for (const PdfWord& word : words) {
                if (!word.text.startsWith("PN")) continue;
                ASSERT_EQ(word.text, PartNumber(++row));
                check(page, row, word.box);
            }
        }
        EXPECT_EQ(row, rows);
    }

    Pdf OnlyPdf() const {
        const std::vector<SpooledJob> jobs = office.Jobs();
        EXPECT_EQ(jobs.size(), 1U);
        return Pdf(jobs.at(0).path);
    }

    void ExpectLongInvoice(const QString& template_name, QSizeF paper, double amounts_end) {
        Print(Invoice(100).Template(template_name));
        const Pdf pdf = OnlyPdf();

        ASSERT_GE(pdf.PageCount(), 3);
        ForEachRow(pdf, 100, [&](int page, int row, QRectF box) {
            const QRectF amount = pdf.Find(Amount(row), page);
            EXPECT_NEAR(amount.right(), kMargin + amounts_end, 0.3);
            EXPECT_NEAR(amount.top(), box.top(), 0.1);
            EXPECT_GT(box.top(), pdf.Find("Description", page).bottom());
        });
        for (int page = 1; page <= pdf.PageCount(); ++page) {
            EXPECT_NEAR(pdf.PageSize(page).width(), paper.width(), 0.5);
            EXPECT_THAT(pdf.Text(page), HasText("Harbour Motors"));
            EXPECT_EQ(pdf.Text(page).count("$9,876.54"), page == pdf.PageCount() ? 1 : 0);
        }
        EXPECT_LT(pdf.Find("$9,876.54", pdf.PageCount()).bottom(), paper.height() - kMargin);
    }
};

TEST_F(MergePrint, LongInvoiceHasEveryRowUnderATitleAndItsTotalsLast) {
    ExpectLongInvoice("default.rpt", {210, 297}, 186.24);
}

TEST_F(MergePrint, SoDoesTheLandscapeInvoice) {
    ExpectLongInvoice(kTemplates + "default\\land.rpt", {297, 210}, 273.12);
}

TEST_F(MergePrint, JobCardHasItsRowsBetweenTheRulesAndItsPagesNumbered) {
    Print(Invoice(70).Template(kTemplates + "default\\jobcard1.rpt"));
    const Pdf pdf = OnlyPdf();
    ASSERT_EQ(pdf.PageCount(), 2);
    const QImage pages[] = {pdf.Raster(1), pdf.Raster(2)};

    ForEachRow(pdf, 70, [&](int page, int, QRectF box) {
        const QImage& image = pages[page - 1];
        // To the right of the texts there are only the rules.
        EXPECT_FALSE(InkBounds(image, {180, box.bottom() - 0.6, 5, 1.2}).isNull());
        EXPECT_TRUE(InkBounds(image, {180, box.center().y() - 1.2, 5, 2.4}).isNull());
    });
    for (const int page : {1, 2}) {
        EXPECT_NEAR(pdf.Find(QString::number(page), page).left(), kMargin + 166.79, 0.3);
        EXPECT_EQ(pdf.Text(page).contains("Requested"), page == 1);
    }
}

TEST_F(MergePrint, LastCopyComesFromItsOwnTrayAndTheRawFileFollowsEachCopy) {
    const QByteArray raw(
        "\x1B"
        "E\0terms\xFF\r\n",
        11);
    WriteFile("C:\\terms.pcl", raw);
    Print(Invoice(1).Copies(3).LastCopyTray(2).RawFiles({"C:\\terms.pcl"}));

    const std::vector<SpooledJob> jobs = office.Jobs();
    ASSERT_EQ(jobs.size(), 6U);
    for (const int copy : {0, 1, 2}) {
        EXPECT_THAT(Pdf(jobs[2 * copy].path).Text(), HasText("PN001"));
        EXPECT_EQ(jobs[2 * copy].ticket["bin"].toInt(), copy == 2 ? 2 : 7);
        EXPECT_EQ(ReadFile(jobs[2 * copy + 1].path), raw);
    }
}

TEST_F(MergePrint, FileIsKeptWhenItsTemplateIsMissingDamagedOrEmpty) {
    ExpectKept(Invoice(1).Template("gone.rpt"), "gone.rpt");

    const QByteArray whole = ReadFile(kTemplates + "default.rpt");
    WriteFile(kTemplates + "cut.rpt", whole.left(whole.lastIndexOf(',') + 61));
    ExpectKept(Invoice(1).Template("cut.rpt"), "cut.rpt");

    WriteFile(kTemplates + "empty.rpt", "");
    ExpectKept(Invoice(1).Template("empty.rpt"), "empty.rpt");
    EXPECT_TRUE(office.Jobs().empty());
}

TEST_F(MergePrint, FileIsKeptWhenARawFileCannotBeSentButTheRestIsPrinted) {
    WriteFile("C:\\terms.pcl", "terms");
    ExpectKept(Invoice(1).Copies(2).RawFiles({"/dev/zero", "C:\\terms.pcl"}), "/dev/zero");
    EXPECT_EQ(office.Jobs().size(), 4U);
}

TEST_F(MergePrint, FileIsKeptUnprintedWhenItIsNotUnderstood) {
    QByteArray misspelt = Invoice(2).Bytes();
    misspelt.replace("[STREAM]", "[STREEM]");
    QByteArray labels_after_a_word = MergeFile().Template("Labels Avery J8160 3x7.lbl").Bytes();
    labels_after_a_word.replace("[STREAM]", "[STREAM] x") += "INVPART_PARTNUM~OF-2210\r\n";
    const struct {
        QByteArray file;
        const char* reason;
    } cases[] = {
        {Invoice(1).Copies(40000).Bytes(),
         "the number of copies on line 4, \"40000\", is out of range"},
        {Invoice(1).Copies(1'000'000'000).Bytes(),
         "the number of copies on line 4, \"1000000000\", is out of range"},
        {misspelt, "the 8 data lines under line 11, \"[STREEM]\", belong to no section"},
        {labels_after_a_word, "the data line under line 8, \"[STREAM] x\", belongs to no section"},
    };
    for (const auto& [file, reason] : cases) {
        SCOPED_TRACE(reason);
        const Outcome run = Run(file);
        EXPECT_EQ(run.status, 1);
        EXPECT_THAT(run.err, HasText(QByteArray("JOB.MRG: the merge file is not understood: ") +
                                     reason + " (kept as JOB.MRG.failed)\n"));
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.constData();
        EXPECT_EQ(ReadFile(kJob + ".failed"), file);
        files::Remove(kJob + ".failed");
    }
    EXPECT_TRUE(office.Jobs().empty());
    EXPECT_TRUE(labels.Jobs().empty());
}

TEST_F(MergePrint, FileIsKeptWhenItsDataReachedNoLabel) {
    const QString sheet = "Labels Avery J8160 3x7.lbl";
    ExpectKept(MergeFile().Template(sheet).Record({"INVPART_QTY~3"}), "nothing was drawn");
    EXPECT_TRUE(office.Jobs().empty());

    // With no data there is nothing to print, which is no failure.
    Print(MergeFile().Template(sheet));
    EXPECT_TRUE(office.Jobs().empty());
}

// A report needs no data for its page: each variable shows its own name.
TEST_F(MergePrint, ReportWithoutDataPrintsTheNamesOfItsVariables) {
    Print(MergeFile().Template("default.rpt"));
    ASSERT_EQ(office.Jobs().size(), 1u);
    const Pdf page(office.Jobs().back().path);
    EXPECT_EQ(page.PageCount(), 1);
    EXPECT_THAT(page.Text(),
                testing::AllOf(HasText("COMP_NAME"), HasText("INV_NO"), HasText("INV_TTOTAL$")));
}

TEST_F(MergePrint, OneLabelLackingAValuePrintsWithThatVariableUnfilled) {
    const QStringList part = {"INVPART_PARTNUM~OF-2210", "INVPART_POUTCOST~$18.50"};
    size_t printed = 0;
    for (const char* stock : {"Labels Monarch 9640.lbl", "Labels Avery J8162 2x8.lbl"}) {
        SCOPED_TRACE(stock);
        for (MergeFile file : {MergeFile().Record(part), MergeFile().Stream(part)}) {
            Print(file.Template(stock).Printer("Label Printer"));
            ASSERT_EQ(labels.Jobs().size(), ++printed);
            const QString text = Pdf(labels.Jobs().back().path).Text();
            EXPECT_THAT(text, HasText("OF-2210"));
            EXPECT_EQ(text.count("INVPART_PDESCR"), 1);
        }
    }
}

TEST_F(MergePrint, ARecordWithoutAValueLeavesItsOwnLabelUnfilled) {
    MergeFile file = MergeFile().Template("Labels Avery J8162 2x8.lbl").Printer("Label Printer");
    const QStringList prices = {"$11.00", "", "$33.00", "$44.00"};
    for (int label = 1; label <= 4; ++label) {
        QStringList record = {"INVPART_PARTNUM~" + PartNumber(label), "INVPART_PDESCR~Filter"};
        if (!prices[label - 1].isEmpty()) record << "INVPART_POUTCOST~" + prices[label - 1];
        file.Record(record);
    }
    Print(file);

    ASSERT_EQ(labels.Jobs().size(), 1U);
    const Pdf pdf(labels.Jobs()[0].path);
    ASSERT_EQ(pdf.PageCount(), 1);
    EXPECT_EQ(pdf.Text().count("Desc:"), 4);
    // The sheet has two columns of labels, a little more than 30 mm high.
    const auto label_of = [&](const QString& word) {
        const QPointF at = pdf.Find(word).center();
        for (int label = 1; label <= 4; ++label) {
            const QPointF part = pdf.Find(PartNumber(label)).center();
            if ((part.x() < 105) == (at.x() < 105) && std::abs(part.y() - at.y()) < 15)
                return label;
        }
        return 0;
    };
    for (int label = 1; label <= 4; ++label) {
        const QString price = label == 2 ? "INVPART_POUTCOST" : prices[label - 1];
        EXPECT_EQ(pdf.Text().count(price), 1) << qPrintable(price);
        EXPECT_EQ(label_of(price), label) << qPrintable(price);
    }
}

TEST_F(MergePrint, FileIsKeptUnlessEveryTemplateOfTheOverrideListPrinted) {
    ExpectKept(Invoice(1), "GONE.RPT", {"/OGONE.RPT;DEFAULT\\LAND.RPT"});
    EXPECT_NEAR(OnlyPdf().PageSize().width(), 297, 0.5);
}

TEST_F(MergePrint, SamplesPrintWithEveryVariableFilled) {
    for (const QString name : {"invoice", "jobcard", "labels"}) {
        Print(ReadFile(SourcePath("samples/" + name + ".mrg")));
        const Pdf pdf(office.Jobs().back().path);
        EXPECT_EQ(pdf.PageCount(), 1);
        EXPECT_THAT(pdf.Text(), HasText("OF-2210"));
        EXPECT_THAT(pdf.Text(), Not(HasText("_")));
    }
}

struct Stock {
    const char* name;
    const char* file;
    int per_page;
    const char* form;
    QSizeF size;
};

const Stock kStocks[] = {
    {"Sheet2x8", "Labels Avery J8162 2x8.lbl", 16, "A4", {210, 297}},
    {"Sheet3x7", "Labels Avery J8160 3x7.lbl", 21, "A4", {210, 297}},
    {"Monarch", "Labels Monarch 9640.lbl", 1, "2InchLabel", {70, 25}},
    {"Blaster2", "Labels Advantage Blaster 2 Inch.lbl", 1, "2InchLabelRoll", {50, 25}},
    {"Blaster4", "Labels Advantage Blaster 4 Inch.lbl", 1, "Blaster4Inch", {100, 50}},
    {"Star", "Labels Star TSP400 4 Inch.LBL", 1, "Star4Inch", {80, 50}},
};

class LabelPrint : public MergePrint, public testing::WithParamInterface<Stock> {};

TEST_P(LabelPrint, EveryLabelIsOnItsFormAndScans) {
    const Stock& stock = GetParam();
    const int count = stock.per_page + 2;
    MergeFile file = MergeFile().Template(stock.file).Printer("Label Printer");
    QStringList serials;
    for (int label = 1; label <= count; ++label) {
        serials << "SN" + QString::number(240000 + 1379 * label);
        file.Record({"INVPART_PARTNUM~" + PartNumber(label), "INVPART_PDESCR~Oil filter",
                     "INVPART_POUTCOST~$18.50", "INVPART_SERIALNUM~" + serials.last()});
    }
    Print(file);

    const std::vector<SpooledJob> jobs = labels.Jobs();
    ASSERT_EQ(jobs.size(), 1U);
    EXPECT_EQ(jobs[0].ticket["form"].toString(), stock.form);
    const Pdf pdf(jobs[0].path);
    ASSERT_EQ(pdf.PageCount(), stock.per_page == 1 ? count : 2);
    for (int page = 1; page <= pdf.PageCount(); ++page) {
        const QStringList expected = serials.mid((page - 1) * stock.per_page, stock.per_page);
        EXPECT_NEAR(pdf.PageSize(page).width(), stock.size.width(), 0.5);
        EXPECT_NEAR(pdf.PageSize(page).height(), stock.size.height(), 0.5);
        EXPECT_THAT(pdf.Barcodes(page), testing::UnorderedElementsAreArray(expected));
        EXPECT_EQ(pdf.Text(page).count("Desc:"), stock.per_page == 1 ? 0 : expected.size());
        EXPECT_THAT(pdf.Text(page), Not(HasText("INVPART")));
    }
}

INSTANTIATE_TEST_SUITE_P(Default, LabelPrint, testing::ValuesIn(kStocks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

#include <limits>

#include "bench.h"
#include "templates/element_sort.h"

using namespace default_rows;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

Row Caption(const char* text, double top = 0) { return Text({0, top, 9, 4}, Arial(10), text); }
Row Field(const char* names, double top = 0) { return Variable({0, top, 9, 4}, Arial(10), names); }

MergeFile RecordsOf(const QStringList& records) {
    MergeFile file;
    for (const QString& record : records) file.Record(record.split(' '));
    return file;
}

double RowHeight(const ElementFont& font) {
    CurrentPrinter().SetFont(font.ToFont());
    return CurrentPrinter().TextHeight(u"Z");
}

using Streams = Bench;
using Labels = Bench;

TEST_F(Streams, TitlesFollowTheStreamLineAndRepeatOnEachPage) {
    // Room for a title and three rows, or for two titles and a row each.
    WriteTemplate("default.rpt",
                  {StreamArea({0, 100, 50, 4.5 * RowHeight(Arial(10))}), Caption("parts").Title(1),
                   Field("P").Data(1).Locked(), Caption("work").Title(9), Field("W").Data(9),
                   Caption("front").Front(), Caption("first").FirstPage(), Field("PageNumber"),
                   Field("PageNumber").LastPage(), Caption("total").LastPage()});

    Merge(RecordsOf({"P~1", "P~2", "P~3", "P~4", "W~5", "W~6"}));

    EXPECT_THAT(Texts(), ElementsAre("first #1 front parts 1 2 3", "#2 front parts 4 work 5",
                                     "#3 front work 6 #3 total"));
    EXPECT_NEAR(TopOf("2"), 100 + 2 * RowHeight(Arial(10)), 0.001);
}

TEST_F(Streams, TitleKeepsItsShapeAndItsHeight) {
    WriteTemplate("default.rpt",
                  {StreamArea({0, 100, 50, 50}), Box({0, 40, 50, 9}, kShade).Title(1),
                   Caption("title", 42).Title(1), Field("P").Data(1)});
    Merge(RecordsOf({"P~1"}));

    EXPECT_FLOAT_EQ(TopOf("title"), 102);
    EXPECT_FLOAT_EQ(TopOf("1"), 109);
}

TEST_F(Streams, OnlyAValueGivenAsBlankHidesAnElement) {
    WriteTemplate("default.rpt", {Caption("given").OnlyWith("A"), Caption("unknown").OnlyWith("Z"),
                                  Caption("blank").OnlyWith("A\tB"), Caption("bare").OnlyWith("C"),
                                  Caption("always")});
    Merge(MergeFile().Static({"A~x", "B~ ~x", "C", ""}));

    EXPECT_THAT(Texts().join(' ').split(' '),
                testing::UnorderedElementsAre("given", "unknown", "always"));
}

TEST_F(Streams, RuledPageThatBreaksAtATitleStartsAtItsTop) {
    const double pitch = RowHeight(Arial(10));
    WriteTemplate("default.rpt",
                  {StreamArea({0, 100, 50, 4.5 * pitch}), Rule({}, Arial(10)), Field("W").Data(2),
                   Caption("parts").Title(1), Field("P").Data(1)});
    Merge(RecordsOf({"W~a", "W~b", "W~c", "P~1"}));

    EXPECT_THAT(Texts(), ElementsAre("a b c", "parts 1"));
    EXPECT_FLOAT_EQ(TopOf("parts", 1), 100);
    EXPECT_NEAR(TopOf("1", 1), 100 + pitch, 0.001);
}

TEST_F(Streams, RowsOnWideRulesStayInsideTheArea) {
    WriteTemplate("default.rpt", {StreamArea({0, 100, 50, 1.9 * RowHeight(Arial(30))}),
                                  Rule({}, Arial(30)), Field("P").Data(1)});
    Merge(RecordsOf({"P~1", "P~2", "P~3"}));

    EXPECT_THAT(Texts(), ElementsAre("1 2", "3"));
}

TEST_F(Streams, AreaOfAnySizeEndsInPagesOrTheTemplateError) {
    const double infinity = std::numeric_limits<double>::infinity();
    for (const double height : {1e30, infinity, infinity - infinity, -5.0, 0.0}) {
        WriteTemplate("default.rpt", {StreamArea({0, 0, 50, height}), Rule({}, Arial(0.001F)),
                                      Field("P").Data(1)});
        EXPECT_EQ(Merge(RecordsOf({"P~1"})).ending,
                  height <= 0 ? MergeResult::kTemplateError : MergeResult::kFinished);
    }
}

TEST_F(Streams, PaperIsFittedToThePageUnlessTheTemplateHasATray) {
    Rows rows{StreamArea({0, 100, 50, 100}), Caption("foot", 250)};
    WriteTemplate("default.rpt", rows);
    WriteTemplate("fixed.rpt", rows << Tray({}, 1, ""));
    CurrentPrinter().SetOrientation(2);  // left by the settings, and not the template's

    Merge(MergeFile(), kPrinterOutput);
    EXPECT_NEAR(TopOf("foot") + RowHeight(Arial(10)), 287 - 4, 0.05);
    Merge(MergeFile(), kScreenOutput);
    EXPECT_FLOAT_EQ(TopOf("foot"), 250);
    Merge(MergeFile().Template("fixed.rpt"), kPrinterOutput);
    EXPECT_FLOAT_EQ(TopOf("foot"), 250);
}

TEST_F(Labels, AreFilledInGroupOrderAndUnfilledOnesLeaveTheLastSheet) {
    WriteTemplate("default.rpt", {Field("N").Group(3), Field("N", 20).Group(2), Field("PageNumber"),
                                  Field("N", 10).Group(1), Caption("third").Group(3).Front()});
    Merge(RecordsOf({"N~a", "N~b UNKNOWN~x", "N~c", "N~d"}));

    EXPECT_THAT(Texts(), ElementsAre("#1 a b c third", "#2 d"));
    EXPECT_FLOAT_EQ(TopOf("a"), 10);
    EXPECT_FLOAT_EQ(TopOf("d", 1), 10);
}

TEST_F(Labels, BreakLineEndsTheLabelAndALabelWithSomeValuesStays) {
    Rows rows;
    for (int label = 1; label <= 4; ++label) {
        const double top = 10 * (label - 1);
        rows << Field("N", top).Group(label) << Field("P", top).Group(label);
    }
    WriteTemplate("default.rpt", rows);
    const auto words = [this] { return Texts().value(0).split(' '); };

    Merge(RecordsOf({"N~a P~1", "N~b", "N~c P~3"}));
    EXPECT_THAT(words(), UnorderedElementsAre("a", "1", "b", "P", "c", "3"));
    EXPECT_FLOAT_EQ(TopOf("P"), 10);
    EXPECT_FLOAT_EQ(TopOf("3"), 20);

    // Without break lines the values run on from label to label, and the last label that took one
    // stays too.
    Merge(MergeFile().Stream({"N~a", "P~1", "N~b", "N~c", "P~3"}));
    EXPECT_THAT(words(), UnorderedElementsAre("a", "1", "b", "3", "c", "P"));
    EXPECT_FLOAT_EQ(TopOf("3"), 10);
    EXPECT_FLOAT_EQ(TopOf("P"), 20);
}

TEST_F(Labels, OnlyALabelThatTookNoValueLeavesTheLastSheet) {
    WriteTemplate("default.rpt", {Field("N").Group(1), Field("P").Group(1), Field("N", 10).Group(2),
                                  Field("P", 10).Group(2), Caption("sheet")});
    const struct {
        MergeFile file;
        QStringList pages;  // their words, sorted
    } cases[] = {
        {RecordsOf({"N~a"}), {"P a sheet"}},
        {MergeFile().Stream({"N~a"}), {"P a sheet"}},
        {RecordsOf({"P~1"}), {"1 N sheet"}},
        {RecordsOf({"N~a P~1", "N~b"}), {"1 P a b sheet"}},
        {MergeFile().Stream({"N~a", "P~1", "N~b"}), {"1 P a b sheet"}},
        {RecordsOf({"N~a P~1", "N~b P~2", "N~c"}), {"1 2 a b sheet", "P c sheet"}},
        {MergeFile().Stream({"N~a", "P~1", "N~b", "P~2", "N~c"}), {"1 2 a b sheet", "P c sheet"}},
        {RecordsOf({"UNKNOWN~x"}), {"sheet"}},
    };
    for (const auto& [file, sorted_pages] : cases) {
        SCOPED_TRACE(file.Bytes().constData());
        Merge(file, kPrinterOutput);
        QStringList seen;
        for (const QString& page : Texts()) {
            QStringList words = page.split(' ');
            words.sort();
            seen << words.join(' ');
        }
        EXPECT_EQ(seen, sorted_pages);
    }
}

TEST_F(Labels, ElementWithTwoNamesLosesNoValueBetweenSheets) {
    WriteTemplate("default.rpt", {Field("A B")});
    Merge(RecordsOf({"A~1 B~2", "A~3 B~4"}));

    EXPECT_THAT(Texts(), ElementsAre("1 2", "3 4"));
}

TEST_F(Labels, CompanyNameDoesNotCostTheLastSheetItsLabels) {
    WriteTemplate("default.rpt",
                  {Field("N").Group(1), Field("COMP").Group(1).Front(), Field("COMP N").Group(2)});
    Merge(RecordsOf({"N~a"}).Static({"COMP~Motors"}));

    EXPECT_THAT(Texts(), ElementsAre("a Motors"));
}

TEST_F(Labels, ThermalPrinterGetsThemFromTheTopDownAndARuleOnce) {
    WriteTemplate("default.rpt", {Caption("low", 20), Caption("high", 1), Rule({}, Arial(10)),
                                  Tray({}, 7, "").Form("", "True")});
    Merge(MergeFile());

    EXPECT_THAT(Texts(), ElementsAre("high low"));
    ASSERT_EQ(pages[0].size(), 4U);
    EXPECT_EQ(pages[0][0]->Type(), ElementType::Tray);
}

TEST(ElementSort, LeavesEqualsInTheOrderThatTemplatesRelyOn) {
    std::vector<ElementPtr> elements;
    for (const int group : {2, 1, 1, 2, 1, 1}) {
        elements.push_back(NewElement(ElementType::Box));
        elements.back()->SetGroup(group);
        elements.back()->SetTop(static_cast<float>(elements.size()));
    }
    SortByGroup(elements);

    std::vector<float> places;
    for (const ElementPtr& element : elements) places.push_back(element->Top());
    EXPECT_THAT(places, ElementsAre(5, 6, 3, 2, 1, 4));
}

}  // namespace

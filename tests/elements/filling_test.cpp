#include "basics/run_error.h"
#include "platform/picture_loader.h"
#include "platform/picture_surface.h"
#include "samples.h"

namespace {

VariableRecord Variable(const QString& text, const QString& replacements = {}) {
    auto record = At<VariableRecord>(100, 20, 30, 4);
    record.text = text;
    record.replacements = replacements;
    return record;
}

using Filling = Installation;

TEST_F(Filling, PairsFillWholeWords) {
    const struct {
        const char *text, *replacements, *pair, *filled;
    } kCases[] = {
        {"A  B\r\n\r\nB AB", "", "B~x y", "A  x y\r\n\r\nx y AB"},
        {"QUAN", "", "quan~1", "QUAN"},
        {"QUANTITY", "", "QUAN~1", "QUANTITY"},
        {"A", "", "A~1~2", "1"},
        {"A B", "", "A", " B"},
        {"A", "", "A~A", "A"},
        {"", "", "~x", ""},
        {"PageNumber", "", "PageNumber~1", "PageNumber"},
        {"Page PageNumber", "", "PageNumber~1", "Page 1"},
        {"A", R"("C" = "Cash"þ"Cash" = "Coins"þ"C" = "Card")", "A~C", "Cash"},
        {"A", R"("b" = "c")", "A~a b", "a b"},
        {"a b c", R"("b" = "")", "OTHER~1", "a  c"},
        {"a  b", R"(aþ"bþþ"b" = "c")", "OTHER~1", "a  c"},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(std::string(test.text) + " <- " + test.pair);
        VariableElement variable(Variable(test.text, test.replacements));
        EXPECT_EQ(variable.Fill(QString(test.pair)), QString(test.text) != test.filled);
        EXPECT_EQ(variable.PropertyRecord().text, test.filled);
        EXPECT_EQ(variable.Left(), 100);
    }
}

TEST_F(Filling, RightJustifiedValueKeepsItsRightEdgeUntilItsRecordIsRestored) {
    VariableRecord record = Variable("AMOUNT");
    record.font.name = "Courier New";
    record.right_justify = 1;
    record.locked = true;
    VariableElement variable(record);
    variable.SaveRecord();

    ASSERT_TRUE(variable.Fill(u"AMOUNT~12.50"));
    EXPECT_NEAR(variable.Width(), 5 * 25.4 / 12, 0.05);
    PictureSurface page;
    PictureLoader loader;
    variable.Measure(page, loader);
    EXPECT_FLOAT_EQ(variable.Left() + variable.Width(), 130);
    EXPECT_FALSE(variable.NeedsSave());

    variable.SetPageNumber(2);
    variable.RestoreRecord();
    EXPECT_EQ(variable.PropertyRecord(), record);
}

TEST_F(Filling, ReplacementThatFeedsOnItselfEndsInAnError) {
    VariableElement variable(Variable("A", R"("A" = "A A A A A A A A")"));
    const auto offer_pairs = [&] {
        for (int pair = 0; pair < 8; ++pair) variable.Fill(u"OTHER~1");
    };
    EXPECT_THROW(offer_pairs(), RunError);
}

}  // namespace

#include "bench.h"
#include "platform/paths.h"
#include "templates/vertical_adjustment.h"

using namespace default_rows;
using testing::ElementsAre;

namespace {

class Store : public Bench {
protected:
    void Load(const Rows& rows) {
        WriteTemplate("open.rpt", rows);
        store.LoadTemplate("open.rpt");
    }
    DesignElement& At(int index) const { return *store.elements[index]; }

    const Row text = Text({1, 2, 3, 4}, Arial(10), "text");
};

TEST_F(Store, SavesTheOrientationAndThenTheTrayFirst) {
    const Row tray = Tray({}, 2, "Lower");
    Load({text, tray});
    landscape = true;
    store.SaveAs(kTemplates + "saved.rpt");

    EXPECT_EQ(ReadFile(kTemplates + "saved.rpt"),
              "VERSION:,1.01\r\nLANDSCAPE:\r\n" + tray.Line() + "\r\n" + text.Line() + "\r\n");
    EXPECT_EQ(shown_name, "saved.rpt");
}

TEST(SaveName, GetsATemplatesExtension) {
    EXPECT_EQ(WithTemplateExtension("C:\\a.b\\Invoice"), "C:\\a.b\\Invoice.rpt");
    EXPECT_EQ(WithTemplateExtension("C:\\a.b.txt"), "C:\\a.b.rpt");
    EXPECT_EQ(WithTemplateExtension("C:\\Stock.LBL"), "C:\\Stock.LBL");
}

TEST_F(Store, SaveFromAnotherFolderAsksBeforeItReplacesATemplate) {
    Load({text});
    store.in_merge_mode = true;
    WriteFile(kTemplates + "taken.rpt", "old");

    store.SaveAs("C:\\elsewhere\\taken.rpt");
    EXPECT_EQ(ReadFile(kTemplates + "taken.rpt"), "old");
    EXPECT_EQ(store.template_name, "open.rpt");

    message_log.answers = {true};
    store.SaveAs("C:\\elsewhere\\taken.rpt");
    EXPECT_EQ(ReadFile(kTemplates + "taken.rpt"), ReadFile(kTemplates + "open.rpt"));
    EXPECT_EQ(store.override_path, kTemplates + "taken.rpt");

    store.SaveAs(kTemplates + "taken.rpt");
    EXPECT_EQ(message_log.shown.size(), 2U);
}

TEST_F(Store, TemplateStillCountsAsChangedAfterAFailedSave) {
    Load({text});
    At(0).SetLeft(50);
    files::MakeFolder(kTemplates + "folder.rpt");

    store.SaveAs(kTemplates + "folder.rpt");
    store.OfferToSave();
    EXPECT_THAT(message_log.Texts(), ElementsAre(testing::_, HasText("Save it now?")));

    store.SaveAs(kTemplates + "open.rpt");
    store.OfferToSave();
    EXPECT_EQ(message_log.shown.size(), 2U);
}

TEST_F(Store, MissingTemplateOpensEmptyButADamagedOneSaysSo) {
    Load({text});
    store.LoadTemplate("none.rpt");
    EXPECT_TRUE(store.elements.empty());
    EXPECT_EQ(shown_name, "none.rpt");
    EXPECT_TRUE(message_log.shown.empty());

    WriteFile(kTemplates + "cut.rpt", TemplateText({text.Line(), text.Line().left(60)}, false));
    store.LoadTemplate("cut.rpt");
    EXPECT_EQ(store.elements.size(), 1);
    EXPECT_THAT(message_log.Texts(), testing::Contains(HasText("cut.rpt was loaded only in part")));
}

TEST_F(Store, NewTemplateTakesTheNextNumberAndTheOrientationAskedFor) {
    for (const char* name : {"reportX.rpt", "Report3.5.rpt", "report2.rpt", "report9.lbl"}) {
        WriteFile(kTemplates + name, "");
    }
    Load({text});

    store.NewTemplate(true);
    EXPECT_EQ(ReadFile(kTemplates + "report5.rpt"), "LANDSCAPE:\r\n");
    EXPECT_TRUE(landscape);
    EXPECT_TRUE(store.elements.empty());

    store.NewTemplate(false);
    EXPECT_EQ(shown_name, "report6.rpt");
    EXPECT_FALSE(paths::Exists(kTemplates + "report6.rpt"));
    EXPECT_FALSE(landscape);
}

TEST_F(Store, VerticalAdjustmentMovesWhatEndsBelowTheStreamArea) {
    const struct {
        double footer_top, area_height, moved_by;
    } cases[] = {{250, 113, 13}, {280, 83, -17}, {500, 0, -100}};

    for (const auto& [footer_top, area_height, moved_by] : cases) {
        Load({StreamArea({0, 100, 9, 100}).Locked(), Box({0, footer_top, 9, 20}, kShade).Locked(),
              Box({0, 190, 9, 10}, kShade), Box({0, 190, 9, 9.99}, kShade)});
        EXPECT_TRUE(FitToPageHeight(store.elements, 287));

        EXPECT_EQ(At(0).Height(), area_height);
        EXPECT_EQ(At(1).Top(), footer_top + moved_by);
        EXPECT_EQ(At(2).Top(), 190 + moved_by);
        EXPECT_EQ(At(3).Top(), 190);
    }
}

TEST_F(Store, VerticalAdjustmentWaitsForAYes) {
    Load({StreamArea({0, 100, 9, 100}), Box({0, 250, 9, 20}, kShade)});

    store.VerticalAdjust(false);
    EXPECT_EQ(At(1).Top(), 250);
    message_log.answers = {true};
    store.VerticalAdjust(false);
    EXPECT_NEAR(At(1).Top(), 263, 0.05);
}

}  // namespace

#include "templates/merge_file.h"

#include "support/installation.h"

using testing::ElementsAre;

namespace {

class MergeFiles : public Installation {
protected:
    static MergeData Read(const QByteArray& text) {
        WriteFile(kSpool + "job", QByteArray(text).replace('|', "\r\n"));
        return MergeData::Read(kSpool + "job");
    }
};

TEST_F(MergeFiles, ReportLinesCountByPositionWithoutTheComments) {
    const MergeData data =
        Read("  land.rpt |' who prints|| 2 copies|a.pcl\tb.pcl|7|more|[STATIC]|A~1");

    EXPECT_EQ(data.template_name, "land.rpt");
    EXPECT_EQ(data.printer, "");
    EXPECT_EQ(data.copies, 2);
    EXPECT_THAT(data.raw_files, ElementsAre("a.pcl", "b.pcl"));
    EXPECT_EQ(data.last_copy_tray, "7");
    EXPECT_THAT(data.static_pairs, ElementsAre("A~1"));
    EXPECT_TRUE(data.stream_lines.isEmpty());
}

TEST_F(MergeFiles, CopiesAreTakenTo16BitsAndWhatDoesNotFitIsNotUnderstood) {
    const struct {
        const char* text;
        int copies;  // 0: not understood
    } cases[] = {{"", 1},       {"0", 1},   {"many", 1},      {"-3", 1},      {"-32768", 1},
                 {"2.5", 2},    {"3.5", 4}, {"32767", 32767}, {"32767.5", 0}, {"40000", 0},
                 {"-40000", 0}, {"1e9", 0}, {"1e999", 0}};
    for (const auto& [text, copies] : cases) {
        SCOPED_TRACE(text);
        const MergeData data = Read(QByteArray("[REPORT]|inv.rpt|' who prints||") + text);
        if (copies == 0) {
            EXPECT_EQ(data.not_understood,
                      QString("the merge file is not understood: the number of "
                              "copies on line 5, \"%1\", is out of range")
                          .arg(text));
        } else {
            EXPECT_EQ(data.not_understood, std::nullopt);
            EXPECT_EQ(data.copies, copies);
        }
    }
}

TEST_F(MergeFiles, LastCopysTrayMustBeABinNumberWhenThereAreCopies) {
    EXPECT_EQ(Read("||||2").not_understood, std::nullopt);
    EXPECT_EQ(Read("||||Lower").not_understood, std::nullopt);
    EXPECT_EQ(Read("||3|| 2 ").not_understood, std::nullopt);
    for (const QByteArray tray : {"Lower", "2 Lower", "40000"}) {
        const QString named = QString("tray on line 5, \"%1\", is not a bin").arg(tray);
        EXPECT_THAT(Read("||3||" + tray).not_understood, testing::Optional(HasText(named)));
    }
}

TEST_F(MergeFiles, SectionIsItsFirstBlockWithDataUpToAnyBracket) {
    const MergeData data = Read(
        "[STREAM]|[STATIC]|A~1|[static]|B~2|[STREAM]|C~\xE9| *BREAK* |[STATIC]|D~4|[STREAM]|E~5");

    EXPECT_THAT(data.static_pairs, ElementsAre("A~1"));
    EXPECT_THAT(data.stream_lines, ElementsAre(u"C~\u00E9", u"*BREAK*"));
    EXPECT_EQ(data.not_understood,
              "the merge file is not understood: the data line under line 4, \"[static]\", belongs "
              "to no section, nor do 2 more further on");
}

TEST_F(MergeFiles, DataLinesThatNoSectionTakesAreNotUnderstood) {
    const struct {
        const char* file;
        const char* fault;  // empty: none
    } cases[] = {
        {"inv.rpt|[STATIC]|A~1|[STREEM]|P~1|*BREAK*||P~2",
         "the 3 data lines under line 4, \"[STREEM]\", belong"},
        {"inv.rpt|[STREAM] x|P~1", "data line under line 2, \"[STREAM] x\", belongs"},
        // With the static section still empty, the rows are not taken for static values either.
        {"inv.rpt|[STATIC]|[STREEM]|' comment|P~1", "data line under line 3, \"[STREEM]\""},
        {"inv.rpt|[STREAM]|P~1|[STREAM]|P~2", "data line under line 4, \"[STREAM]\""},
        // A bracket line at the top is a title, and the report lines follow it.
        {"[report]|inv.rpt|[STATIC]|A~1", ""},
        {"' made by the office|[Invoice 42]|inv.rpt|[STREAM]|P~1", ""},
        // Only empty lines and comments, or nothing, under a header that is not known.
        {"inv.rpt|[STREAM]|P~1|[END]||' done|", ""},
    };
    for (const auto& [file, fault] : cases) {
        SCOPED_TRACE(file);
        const MergeData data = Read(file);
        if (*fault == '\0') {
            EXPECT_EQ(data.not_understood, std::nullopt);
            EXPECT_EQ(data.template_name, "inv.rpt");
        } else {
            EXPECT_THAT(data.not_understood, testing::Optional(HasText(fault)));
        }
    }
}

TEST_F(MergeFiles, LongHeaderIsNamedByItsStart) {
    const MergeData data = Read("inv.rpt|[" + QByteArray(5000, 'X') + "]|P~1");
    ASSERT_NE(data.not_understood, std::nullopt);
    EXPECT_LT(data.not_understood->size(), 200);
    EXPECT_THAT(*data.not_understood, HasText("\"[XXXXXXXXX"));
}

TEST_F(MergeFiles, MissingPathIsCompletedFromTheGivenDrive) {
    WriteFile("\\there", "");

    EXPECT_EQ(CompleteMergePath("\\there", "E:"), "\\there");
    EXPECT_EQ(CompleteMergePath("spool\\job1", "E:"), "E:\\spool\\job1");
    EXPECT_EQ(CompleteMergePath("\\x\\y", "E:"), "E:\\x\\y");
    EXPECT_EQ(CompleteMergePath("F:\\y", "E:"), "F:\\y");
    EXPECT_EQ(CompleteMergePath("\\\\server\\y", "E:"), "\\\\server\\y");
}

}  // namespace

#include "templates/merge_file.h"

#include "basics/globals.h"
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

TEST_F(MergeFiles, CopiesThatMakeNoSenseAreOne) {
    for (const QByteArray copies : {"", "0", "many", "-3", "40000", "1e999"}) {
        const MergeData data = Read("||" + copies);
        EXPECT_EQ(data.copies, 1) << copies.constData();
        EXPECT_EQ(data.template_name, "default.rpt");
    }
}

TEST_F(MergeFiles, SectionIsItsFirstBlockWithDataUpToAnyBracket) {
    const MergeData data = Read(
        "[STREAM]|[STATIC]|A~1|[static]|B~2|[STREAM]|C~\xE9| *BREAK* |[STATIC]|D~4|[STREAM]|E~5");

    EXPECT_THAT(data.static_pairs, ElementsAre("A~1"));
    EXPECT_THAT(data.stream_lines, ElementsAre(u"C~\u00E9", u"*BREAK*"));
}

TEST_F(MergeFiles, MissingPathIsCompletedFromTheStartUpDrive) {
    mStartUp::gStartupDrive = "E:";
    WriteFile("\\there", "");

    EXPECT_EQ(CompleteMergePath("\\there"), "\\there");
    EXPECT_EQ(CompleteMergePath("spool\\job1"), "E:\\spool\\job1");
    EXPECT_EQ(CompleteMergePath("\\x\\y"), "E:\\x\\y");
    EXPECT_EQ(CompleteMergePath("F:\\y"), "F:\\y");
    EXPECT_EQ(CompleteMergePath("\\\\server\\y"), "\\\\server\\y");
}

}  // namespace

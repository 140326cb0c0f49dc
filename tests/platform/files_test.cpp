#include "platform/files.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <QDir>

#include "basics/run_error.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "support/installation.h"

namespace {

using testing::ElementsAre;
using Paths = Installation;
using Files = Installation;
using Processes = Installation;

TEST_F(Paths, EveryFormFindsItsHostPathWhateverTheCase) {
    WriteFile("F:\\Data\\a.kvq", "");
    WriteFile("F:\\Data\\Twin", "");
    WriteFile(HostPath("drives/f/Data/other"), "");
    QFile::copy(HostPath("drives/f/Data/Twin"), HostPath("drives/f/Data/twin"));

    const std::pair<QString, QString> cases[] = {
        {"f:\\DATA\\A.KVQ", "drives/f/Data/a.kvq"},
        {"F:\\DATA\\twin", "drives/f/Data/twin"},
        {"F:\\DATA\\New\\File", "drives/f/Data/New/File"},
        {"F:\\..\\..\\data", "drives/f/Data"},
        {"\\BRINDLE\\MAIN", "drives/c/brindle/main"},
        {"\\\\server\\share\\x", "drives/unc/server/share/x"},
        {"sub\\x", "work/sub/x"},
        {HostPath("drives/f/Data").toUpper(), "drives/f/Data"},
        {"Z:" + HostPath("work").replace('/', '\\'), "work"},
    };
    for (const auto& [path, host] : cases) EXPECT_EQ(paths::ToHost(path), HostPath(host));
}

TEST_F(Paths, HostPathsComeBackInWindowsFormEvenThroughALinkedDrive) {
    WriteFile(HostPath("share/x"), "");
    WriteFile("\\\\server\\share\\x", "");
    QFile::link(HostPath("share"), HostPath("drives/s"));

    EXPECT_EQ(paths::FromHost(HostPath("share/x")), "S:\\x");
    EXPECT_EQ(paths::FromHost(HostPath("drives/c")), "C:\\");
    EXPECT_EQ(paths::FromHost(HostPath("drives/unc/server/share/x")), "\\\\server\\share\\x");
    EXPECT_EQ(paths::FromHost("/etc/hosts"), "Z:\\etc\\hosts");
}

TEST_F(Paths, FindListsMatchingFilesInOrder) {
    for (const char* name : {"b.KVQ", "A.kvq", "c.kvq.failed", "d.kvq\\inner", "ekvq"}) {
        WriteFile(kSpool + name, "");
    }
    EXPECT_THAT(paths::Find(kSpool.toUpper() + "*.kvq"), ElementsAre("A.kvq", "b.KVQ"));
}

TEST_F(Paths, TheTemporaryFolderIsPrivateAndNeverALink) {
    const QString folder = paths::ToHost(paths::TempFolder());
    struct stat status;
    ASSERT_EQ(stat(folder.toUtf8(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    QDir().rmdir(folder);
    QFile::link(HostPath("work"), folder);
    EXPECT_THROW(paths::TempFolder(), RunError);
}

TEST_F(Files, LinesEndAtCarriageReturnsUnlessAHandEditedFileHasNone) {
    const auto lines = [](const QByteArray& bytes, LineReader::Origin origin) {
        WriteFile("lines", bytes);
        LineReader reader("lines", origin);
        QByteArrayList read;
        while (const auto line = reader.ReadLine()) read.append(*line);
        return read;
    };
    EXPECT_THAT(lines("a\r\n\r\nb\nc\rd", LineReader::HandEdited),
                ElementsAre("a", "", "b\nc", "d"));
    EXPECT_THAT(lines("a\nb\n", LineReader::HandEdited), ElementsAre("a", "b"));
    EXPECT_THAT(lines("a\nb\n", LineReader::Program), ElementsAre("a\nb\n"));

    const QByteArray up_to_a_block_end(64 * 1024 - 1, 'x');
    EXPECT_THAT(lines(up_to_a_block_end + "\r\ny\r\n", LineReader::Program),
                ElementsAre(up_to_a_block_end, "y"));
}

TEST_F(Files, LineBeyondTheBoundEndsTheReadingAtItsNumber) {
    const QByteArray longest(LineReader::kLongestLine, 'x');
    WriteFile("lines", "a\r\n" + longest + "\r\n" + longest + "y\r\nb\r\n");
    LineReader reader("lines");
    EXPECT_EQ(reader.ReadLine(), "a");
    EXPECT_EQ(reader.ReadLine(), longest);
    EXPECT_THROW(reader.ReadLine(), RunError);
    EXPECT_EQ(reader.LineNumber(), 3);
    // The rest of that line is no line of its own.
    EXPECT_THROW(reader.ReadLine(), RunError);
    EXPECT_EQ(reader.LineNumber(), 3);
}

TEST_F(Files, WhatMayNeverEndIsRefusedRatherThanRead) {
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    EXPECT_THROW(files::Read("pipe"), RunError);
    EXPECT_THROW(LineReader("/proc/self/pagemap"), RunError);
}

TEST_F(Files, AReplacementThatFailsLeavesTheOldFileAndNoLitter) {
    WriteFile("kept", "old");
    rlimit limit;
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit tight{10, limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &tight);
    const bool replaced = [] {
        try {
            files::Replace("kept", QByteArray(100, 'x'));
            return true;
        } catch (const RunError&) {
            return false;
        }
    }();
    setrlimit(RLIMIT_FSIZE, &limit);

    EXPECT_FALSE(replaced);
    EXPECT_EQ(ReadFile("kept"), "old");
    EXPECT_THAT(QDir().entryList(QDir::Files | QDir::Hidden), ElementsAre("kept"));
}

TEST_F(Files, NeitherRenamingNorCreatingTakesAnExistingName) {
    WriteFile("a", "1");
    WriteFile("b", "2");
    EXPECT_FALSE(files::Rename("a", "B"));
    EXPECT_FALSE(files::CreateNew("B"));
    EXPECT_EQ(ReadFile("b"), "2");
}

TEST_F(Files, AClaimKeepsOthersOutAndKnowsItsOwnFile) {
    WriteFile("job", "");
    auto claim = FileClaim::TryTake("job");
    ASSERT_TRUE(claim);
    EXPECT_FALSE(FileClaim::TryTake("JOB"));
    EXPECT_TRUE(claim->StillAt("job"));

    files::Rename("job", "old");
    WriteFile("job", "");
    EXPECT_FALSE(claim->StillAt("job"));
    claim.reset();
    EXPECT_TRUE(FileClaim::TryTake("old"));
}

TEST_F(Processes, ArgumentsArriveUntouchedByAnyShell) {
    InstallRecorder("viewer");
    ASSERT_TRUE(process::Start("viewer.exe", {"a b", "$(x);", ""}));
    ASSERT_TRUE(WaitUntil([&] { return !RecordedCalls("viewer").empty(); }));
    EXPECT_THAT(RecordedCalls("viewer"), ElementsAre(ElementsAre("a b", "$(x);", "")));
    EXPECT_FALSE(process::Start("no-such-program", {}));
}

}  // namespace

#include "platform/files.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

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

// Writes a file under a host name given as bytes; gives the path as bytes.
QByteArray WriteHostFile(const QString& folder, const QByteArray& name) {
    Installation::WriteFile(folder + "placeholder", "");
    const QByteArray path = QFile::encodeName(paths::ToHost(folder)) + '/' + name;
    const int file = open(path, O_WRONLY | O_CREAT | O_EXCL, 0644);
    EXPECT_GE(file, 0) << path.toStdString();
    EXPECT_EQ(write(file, "text", 4), 4);
    close(file);
    files::Remove(folder + "placeholder");
    return path;
}

bool HostFileExists(const QByteArray& path) {
    struct stat status;
    return lstat(path, &status) == 0;
}

TEST_F(Paths, NameThatIsNotUtf8IsReadAsWindows1252AndLeadsBackToItsBytes) {
    const QByteArray host = WriteHostFile(kSpool, "caf\xE9.kvq");
    EXPECT_THAT(paths::Find(kSpool + "*.KVQ"), ElementsAre("café.kvq"));
    EXPECT_EQ(paths::HostBytes(paths::ToHost(kSpool + "CAFÉ.kvq")), host);
    EXPECT_EQ(paths::FromHost(paths::ToHost(kSpool + "CAFÉ.kvq")), kSpool + "café.kvq");
    EXPECT_TRUE(paths::IsFile(kSpool + "café.kvq"));
    EXPECT_EQ(files::Read(kSpool + "café.kvq"), "text");

    ASSERT_EQ(files::RenameAside(kSpool + "café.kvq", ".failed"), kSpool + "café.kvq.failed");
    EXPECT_TRUE(HostFileExists(host + ".failed"));
    EXPECT_TRUE(files::Remove(kSpool + "café.kvq.failed"));
    EXPECT_FALSE(HostFileExists(host + ".failed"));
}

TEST_F(Paths, ANameWithoutRoomForItsSuffixIsCutShortAtTheEndOfACharacter) {
    const QByteArray accent = "\xC3\xA9";
    struct Case {
        QByteArray name, first, second;
    };
    const Case cases[] = {
        {"a.kvq", "a.kvq", "a.kvq"},
        {QByteArray(251, 'a') + ".kvq", QByteArray(248, 'a'), QByteArray(246, 'a')},
        {"x" + accent.repeated(125) + ".kvq", "x" + accent.repeated(123),
         "x" + accent.repeated(122)},
        // In Windows-1252 each byte is a character, which UTF-8 would write in two.
        {QByteArray("\xE9").repeated(246) + ".kvq", QByteArray("\xE9").repeated(246) + ".k",
         QByteArray("\xE9").repeated(246)},
    };
    for (const Case& given : cases) {
        SCOPED_TRACE(given.name.size());
        const QByteArray host = WriteHostFile(kSpool, given.name);
        const QByteArray folder = host.left(host.lastIndexOf('/') + 1);
        const QString path = kSpool + paths::Find(kSpool + "*").value(0);
        const QString first = files::RenameAside(path, ".failed");
        WriteHostFile(kSpool, given.name);
        const QString second = files::RenameAside(path, ".failed");

        EXPECT_EQ(paths::HostBytes(paths::ToHost(first)), folder + given.first + ".failed");
        EXPECT_EQ(paths::HostBytes(paths::ToHost(second)), folder + given.second + ".failed.2");
        EXPECT_TRUE(files::Remove(first));
        EXPECT_TRUE(files::Remove(second));
    }
}

TEST_F(Paths, NamesThatLeadToNoFileOrToAnotherAreSetApart) {
    const QByteArray latin = WriteHostFile(kSpool, "caf\xE9.kvq");
    const QByteArray utf8 = WriteHostFile(kSpool, "caf\xC3\xA9.kvq");
    WriteHostFile(kSpool, "a\\b.kvq");
    WriteHostFile(kSpool, "d\xE9j\xE0.kvq");

    QStringList unusable;
    EXPECT_THAT(paths::Find(kSpool + "*.kvq", &unusable), ElementsAre("café.kvq", "déjà.kvq"));
    EXPECT_THAT(unusable, ElementsAre("a\\b.kvq", "café.kvq"));
    // The exact spelling wins.
    EXPECT_EQ(paths::HostBytes(paths::ToHost(kSpool + "café.kvq")), utf8);
}

bool IsPrivateFolder(const QString& folder) {
    struct stat status;
    return lstat(QFile::encodeName(folder), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == geteuid() && (status.st_mode & 0777) == 0700;
}

// What another local user may have put under the name first.
std::vector<std::pair<const char*, std::function<void(const QString&)>>> Takers(
    const QString& elsewhere) {
    std::vector<std::pair<const char*, std::function<void(const QString&)>>> takers = {
        {"a link", [=](const QString& name) { QFile::link(elsewhere, name); }},
        {"a file", [](const QString& name) { Installation::WriteFile(name, ""); }},
    };
    // Only root can give a folder away.
    if (geteuid() == 0) {
        takers.push_back({"another user's folder", [](const QString& name) {
                              QDir().mkpath(name);
                              ASSERT_EQ(chown(QFile::encodeName(name), 4242, 4242), 0);
                          }});
    }
    return takers;
}

void Untake(const QString& name) {
    if (!QFile::remove(name)) QDir().rmdir(name);
}

TEST_F(Paths, TheTemporaryFolderIsPrivateAndATakenNameHasAStandIn) {
    const QString usual = HostPath("tmp/karvane-" + QString::number(geteuid()));
    EXPECT_EQ(paths::ToHost(paths::TempFolder()), usual);
    EXPECT_TRUE(IsPrivateFolder(usual));
    // The user's own, once open to others, is closed again.
    QFile::setPermissions(usual, QFile::Permissions(0x7755));
    EXPECT_EQ(paths::ToHost(paths::TempFolder()), usual);
    EXPECT_TRUE(IsPrivateFolder(usual));

    for (const auto& [taker, take] : Takers(HostPath("work"))) {
        SCOPED_TRACE(taker);
        QDir(usual).removeRecursively();
        take(usual);
        const QString stand_in = paths::ToHost(paths::TempFolder());
        EXPECT_THAT(stand_in.toStdString(), testing::StartsWith((usual + "-").toStdString()));
        EXPECT_TRUE(IsPrivateFolder(stand_in));
        EXPECT_EQ(paths::ToHost(paths::TempFolder()), stand_in);
        Untake(usual);
    }
    EXPECT_THAT(QDir(HostPath("work")).entryList(QDir::NoDotAndDotDot), testing::IsEmpty());
}

// Where another user could swap the folder for a link of theirs while a document is in it, it is
// not made there at all.
TEST_F(Paths, TheTemporaryFolderIsOnlyWhereNoOtherUserCanReplaceIt) {
    const QString user = QString::number(geteuid());
    const QString in_cache = HostPath("cache/karvane-" + user);
    struct Case {
        const char* what;
        mode_t shared_mode;
        uid_t shared_owner;
        const char* named;
        bool stays;
    };
    const Case cases[] = {
        {"open to all, sticky", 01777, geteuid(), "shared", true},
        {"closed to others", 0755, geteuid(), "shared", true},
        {"open to all", 0777, geteuid(), "shared", false},
        {"open to its group", 0775, geteuid(), "shared", false},
        {"in a folder open to all", 0777, geteuid(), "shared/inner", false},
        {"another user's, sticky", 01777, 4242, "shared", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Only root can give a folder away.
        if (test.shared_owner != geteuid() && geteuid() != 0) continue;
        QDir(HostPath("shared")).removeRecursively();
        QDir().mkpath(HostPath("shared/inner"));
        ASSERT_EQ(chmod(QFile::encodeName(HostPath("shared")), test.shared_mode), 0);
        ASSERT_EQ(chown(QFile::encodeName(HostPath("shared")), test.shared_owner, -1), 0);
        qputenv("TMPDIR", HostPath(test.named).toUtf8());
        const QString folder = paths::ToHost(paths::TempFolder());
        EXPECT_EQ(folder, test.stays ? HostPath(test.named) + "/karvane-" + user : in_cache);
        EXPECT_TRUE(IsPrivateFolder(folder));
    }
    EXPECT_FALSE(QDir(HostPath("shared")).exists("karvane-" + user));
    EXPECT_FALSE(QDir(HostPath("shared/inner")).exists("karvane-" + user));
}

TEST_F(Paths, ATemporaryVariableThatNamesNothingMeansTheUsualFolder) {
    qputenv("TMPDIR", HostPath("gone").toUtf8());
    EXPECT_THAT(paths::ToHost(paths::TempFolder()).toStdString(),
                testing::StartsWith("/tmp/karvane-" + std::to_string(geteuid())));
    EXPECT_FALSE(QFileInfo::exists(HostPath("gone")));

    // A file is something, but no folder: the complaint names it.
    WriteFile(HostPath("a-file"), "");
    qputenv("TMPDIR", HostPath("a-file").toUtf8());
    try {
        paths::TempFolder();
        ADD_FAILURE() << "a file served as the temporary folder";
    } catch (const RunError& error) {
        EXPECT_EQ(error.description(), HostPath("a-file") + ": not a folder");
    }
}

TEST_F(Files, WhatIsMadeInTheTemporaryFolderIsTheUsersAlone) {
    const QString folder = paths::TempFolder();
    const auto mode = [](const QString& path) {
        struct stat status;
        EXPECT_EQ(stat(QFile::encodeName(paths::ToHost(path)), &status), 0) << path.toStdString();
        return status.st_mode & 0777;
    };
    const mode_t old_mask = umask(022);
    for (const QString& place : {folder, QString("C:\\data")}) {
        SCOPED_TRACE(place.toStdString());
        const mode_t expected = place == folder ? 0600 : 0644;
        files::MakeFolder(place);
        FileWriter writer(place + "\\written");
        writer.Close();
        files::Replace(place + "\\replaced", "x");
        files::CreateNew(place + "\\made");
        for (const char* name : {"written", "replaced", "made"}) {
            EXPECT_EQ(mode(place + '\\' + name), expected) << name;
        }
    }
    umask(old_mask);
}

TEST_F(Paths, TheRuntimeFolderIsTheSessionsOnlyWhenItIsPrivateToTheUser) {
    const QString in_session = HostPath("run/karvane");
    const QString in_state = HostPath("state/karvane");
    EXPECT_EQ(paths::ToHost(paths::RuntimeFolder()), in_session);
    EXPECT_TRUE(IsPrivateFolder(in_session));

    QFile::setPermissions(HostPath("run"), QFile::Permissions(0x7777));
    EXPECT_EQ(paths::ToHost(paths::RuntimeFolder()), in_state);
    // Named, but not to be had: a start that is not given it looks for the session's own.
    WriteFile(HostPath("no-folder"), "");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(HostPath("no-folder/run")));
    EXPECT_EQ(paths::ToHost(paths::RuntimeFolder()), in_state);
    EXPECT_TRUE(IsPrivateFolder(in_state));

    // Where it is taken, or other users could replace it, the user's own folder in the system's
    // temporary folder stands in, wherever TMPDIR leads.
    const QString temporary = "/tmp/karvane-" + QString::number(geteuid());
    ASSERT_NE(paths::ToHost(paths::TempFolder()), temporary);
    for (const auto& [taker, take] : Takers(HostPath("work"))) {
        SCOPED_TRACE(taker);
        QDir(in_state).removeRecursively();
        take(in_state);
        EXPECT_THAT(paths::ToHost(paths::RuntimeFolder()).toStdString(),
                    testing::StartsWith(temporary.toStdString()));
        Untake(in_state);
    }
    QDir().mkpath(HostPath("shared/state"));
    QFile::setPermissions(HostPath("shared"), QFile::Permissions(0x7777));
    qputenv("XDG_STATE_HOME", QFile::encodeName(HostPath("shared/state")));
    EXPECT_THAT(paths::ToHost(paths::RuntimeFolder()).toStdString(),
                testing::StartsWith(temporary.toStdString()));
    EXPECT_FALSE(QDir(HostPath("shared/state")).exists("karvane"));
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
    EXPECT_TRUE(claim->StillThere());

    files::Rename("job", "old");
    WriteFile("job", "");
    EXPECT_FALSE(claim->StillThere());
    claim.reset();
    EXPECT_TRUE(FileClaim::TryTake("old"));
}

// Another user renames the claimed file, or the folder above it, away and puts a link to one of
// ours in its place: the claim reads what it took, and deletes or renames nothing but that.
TEST_F(Files, AClaimReadsDeletesAndRenamesOnlyWhatItTook) {
    QDir().mkpath("private");
    WriteFile("private\\job", "SECRET");
    const auto swap = [](const char* name, const char* aside, const char* target) {
        ASSERT_EQ(rename(name, aside), 0);
        ASSERT_EQ(symlink(target, name), 0);
    };

    WriteFile("job", "HARMLESS");
    auto claim = FileClaim::TryTake("job");
    ASSERT_TRUE(claim);
    swap("job", "taken", "private/job");
    EXPECT_EQ(files::Read(claim->ReadPath()), "HARMLESS");
    EXPECT_FALSE(claim->StillThere());
    EXPECT_EQ(claim->RenameAside(".failed"), "");
    EXPECT_TRUE(claim->Remove());
    EXPECT_TRUE(QFileInfo("job").isSymLink());
    // Once it is back under its name, it goes.
    ASSERT_EQ(unlink("job"), 0);
    ASSERT_EQ(rename("taken", "job"), 0);
    EXPECT_TRUE(claim->StillThere());
    EXPECT_TRUE(claim->Remove());
    EXPECT_FALSE(QFileInfo::exists("job"));

    // The name is looked for in the folder that held it at the claim, wherever that went.
    QDir().mkpath("in");
    WriteFile("in\\job", "HARMLESS");
    claim = FileClaim::TryTake("in\\job");
    ASSERT_TRUE(claim);
    swap("in", "in-taken", "private");
    EXPECT_EQ(files::Read(claim->ReadPath()), "HARMLESS");
    EXPECT_TRUE(claim->Remove());
    EXPECT_FALSE(QFileInfo::exists("in-taken/job"));

    EXPECT_EQ(ReadFile("private\\job"), "SECRET");
    EXPECT_THAT(QDir("private").entryList(QDir::Files), ElementsAre("job"));
}

TEST_F(Processes, ArgumentsArriveUntouchedByAnyShell) {
    InstallRecorder("viewer");
    ASSERT_TRUE(process::Start("viewer.exe", {"a b", "$(x);", ""}));
    ASSERT_TRUE(WaitUntil([&] { return !RecordedCalls("viewer").empty(); }));
    EXPECT_THAT(RecordedCalls("viewer"), ElementsAre(ElementsAre("a b", "$(x);", "")));
    EXPECT_FALSE(process::Start("no-such-program", {}));
}

}  // namespace

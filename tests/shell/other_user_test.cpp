#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/settings.h"
#include "workshop.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

// Another local user, who shares the temporary folder and got there first. The session has no
// runtime folder.
class OtherUser : public Workshop {
public:
    OtherUser() {
        // Named, but not to be had: a start that is not given it looks for the session's own.
        WriteFile(HostPath("no-folder"), "");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(HostPath("no-folder/run")));
        QDir().mkpath(usual);
        // Only root can give a folder away; anyone else can still put a link there.
        if (geteuid() == 0) {
            EXPECT_EQ(chown(QFile::encodeName(usual), 4242, 4242), 0);
        } else {
            QDir().rmdir(usual);
            QFile::link(HostPath("work"), usual);
        }
    }

    const QString usual = HostPath("tmp/karvane-" + QString::number(geteuid()));
};

TEST_F(OtherUser, TakingTheTemporaryFolderStopsNeitherAMergeNorAResident) {
    SpoolInvoice("a.mrg", "1001");
    EXPECT_EQ(Start("/Ma.mrg").status, 0);

    SpoolInvoice("b.mrg", "1002");
    Pellrun resident({"/R", "/T"}, HeadlessEnvironment());
    HandOver("/Mb.mrg\n/V\n");
    EXPECT_EQ(resident.Wait().status, 0);

    EXPECT_THAT(Printed(), ElementsAre(HasText("1001"), HasText("1002")));
    EXPECT_THAT(settings::Get(settings::kKvx, "NotificationWindow").toStdString(),
                StartsWith(HostPath("state/karvane/").toStdString()));
    // Every start used the same folder of the user's own in its place, and left it empty.
    const QStringList stand_ins = QDir(HostPath("tmp")).entryList({"karvane-*-*"}, QDir::Dirs);
    ASSERT_THAT(stand_ins, SizeIs(1));
    EXPECT_THAT(QDir(HostPath("tmp/" + stand_ins[0])).entryList(QDir::Files | QDir::Hidden),
                IsEmpty());
    EXPECT_THAT(QDir(usual).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                IsEmpty());
}

TEST_F(OtherUser, StartsMeetAtOneMutexWhateverTheirTemporaryFolder) {
    Spool("a.kvq", "Waited");
    QProcessEnvironment elsewhere = HeadlessEnvironment();
    QDir().mkpath(HostPath("tmp2"));
    elsewhere.insert("TMPDIR", HostPath("tmp2"));

    std::optional<NamedMutex> held(std::in_place, "KVX_MUTEX1");
    Pellrun start({}, elsewhere);
    EXPECT_FALSE(WaitUntil([&] { return !start.IsRunning(); }, 2));
    EXPECT_THAT(Printed(), IsEmpty());
    held.reset();
    EXPECT_EQ(start.Wait().status, 0);
    EXPECT_THAT(Printed(), ElementsAre("Waited"));
}

// As a start from a scheduler, which is not told where the session keeps its runtime folder. A
// namespace of its own lends it one.
TEST_F(Workshop, AStartWithoutTheRuntimeVariableStillTakesTheSessionsMutex) {
    QProcessEnvironment scheduled = HeadlessEnvironment();
    scheduled.remove("XDG_RUNTIME_DIR");
    const QString own_run = R"(mount -t tmpfs tmpfs /run && mkdir -p -m 700 /run/user/$(id -u) &&
        "$0" "$@" && ls /run/user/$(id -u)/karvane)";
    Pellrun start({"/Qq.txt"}, scheduled,
                  {"unshare", "--mount", "--map-root-user", "sh", "-c", own_run});
    const Outcome run = start.Wait();
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_THAT(run.out.toStdString(), testing::HasSubstr("KVX_MUTEX1"));
    EXPECT_FALSE(QDir(HostPath("state/karvane")).exists("KVX_MUTEX1"));
}

// As root, which alone can give a folder away: another user who may write in a TMPDIR that has no
// sticky bit, and who swaps whatever folder we make there for a link to one of theirs.
TEST_F(Workshop, ASwapperOfTheTemporaryFolderGetsNothingAndCostsNoDocument) {
    const QString shared = HostPath("shared"), theirs = HostPath("theirs");
    QDir().mkpath(shared);
    QDir().mkpath(theirs);
    ASSERT_EQ(chmod(QFile::encodeName(shared), 0777), 0);
    ASSERT_EQ(chmod(QFile::encodeName(theirs), 0777), 0);
    ASSERT_EQ(chown(QFile::encodeName(theirs), 4242, 4242), 0);
    qputenv("TMPDIR", QFile::encodeName(shared));

    std::atomic<bool> done = false;
    std::thread swapper([&] {
        for (int round = 0; !done && round < 20'000; ++round) {
            for (const QFileInfo& entry : QDir(shared).entryInfoList(
                     QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
                if (entry.fileName().startsWith("kept-")) continue;
                const QByteArray name = QFile::encodeName(entry.filePath());
                const QByteArray kept =
                    QFile::encodeName(shared + "/kept-" + QString::number(round));
                if (rename(name, kept) == 0 && symlink(QFile::encodeName(theirs), name) == 0) {
                    lchown(name, 4242, 4242);
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    const QStringList numbers = {"2001", "2002", "2003", "2004", "2005"};
    for (const QString& number : numbers) {
        SpoolInvoice("a.mrg", number.toUtf8());
        const Outcome run = Start("/Ma.mrg");
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
    }
    done = true;
    swapper.join();

    EXPECT_THAT(Printed(), ElementsAre(HasText("2001"), HasText("2002"), HasText("2003"),
                                       HasText("2004"), HasText("2005")));
    const auto everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    EXPECT_THAT(QDir(theirs).entryList(everything), IsEmpty());
    EXPECT_THAT(QDir(shared).entryList(everything), IsEmpty());
}

// Run by root as a user who is not: such a user cannot make a folder at the host's root, where an
// unset TMPDIR once led.
TEST_F(Workshop, AnOrdinaryUserWhoseTemporaryVariableNamesNothingStillMerges) {
    constexpr uid_t kUser = 4243;
    const QString usual = "/tmp/karvane-" + QString::number(kUser);
    SpoolInvoice("a.mrg", "3001");
    // The whole installation becomes that user's.
    ASSERT_EQ(lchown(QFile::encodeName(HostPath("")), kUser, kUser), 0);
    for (QDirIterator entries(HostPath(""),
                              QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                              QDirIterator::Subdirectories);
         entries.hasNext();) {
        ASSERT_EQ(lchown(QFile::encodeName(entries.next()), kUser, kUser), 0);
    }
    QProcessEnvironment environment = HeadlessEnvironment();
    environment.insert("TMPDIR", HostPath("gone"));
    const bool was_there = QFileInfo::exists(usual);
    Pellrun merge({"/Ma.mrg"}, environment,
                  {"setpriv", "--reuid=4243", "--regid=4243", "--clear-groups"});
    const Outcome run = merge.Wait();
    EXPECT_TRUE(QFileInfo(usual).isDir());
    if (!was_there) QDir(usual).removeRecursively();

    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_THAT(Printed(), ElementsAre(HasText("3001")));
}

// Another user's steering files in a shared working folder, planted to overwrite a file of ours,
// or to take the next document somewhere else.
TEST_F(Workshop, LocalFilesThatAnotherUserCouldHaveWrittenAreIgnored) {
    const QByteArray work = QFile::encodeName(HostPath("work"));
    ASSERT_EQ(chmod(work, 01777), 0);
    WriteFile("D:\\mine.txt", "kept");
    const QByteArray planted = "/#b.kvq /QD:\\mine.txt";
    const auto plant = [&](const QString& name, const QByteArray& line, uid_t owner, int mode) {
        QFile::remove(name);
        WriteFile(name, line);
        EXPECT_EQ(chown(QFile::encodeName(name), owner, owner), 0);
        EXPECT_EQ(chmod(QFile::encodeName(name), mode), 0);
    };
    const auto planted_link = [&](uid_t owner, const QByteArray& line) {
        plant("own.1", line, geteuid(), 0644);
        QFile::remove("pellmark.1");
        QFile::link("own.1", "pellmark.1");
        EXPECT_EQ(lchown("pellmark.1", owner, owner), 0);
    };
    const std::pair<std::function<void()>, const char*> kPlanted[] = {
        {[&] { plant("pellmark.1", planted, 4242, 0644); }, "another user owns it"},
        {[&] { plant("pellmark.1", planted, geteuid(), 0664); }, "other users may write to it"},
        {[&] { plant("pellmark.1", planted, geteuid(), 0646); }, "other users may write to it"},
        {[&] { planted_link(4242, planted); }, "it is reached through another user's link"},
    };
    for (const auto& [make, reason] : kPlanted) {
        Spool("b.kvq", "Slipped in");
        make();
        Spool("a.kvq", "Asked for");
        const Outcome run = Start("/Ua.kvq");
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, QByteArray("pellrun: pellmark.1: ignored, since ") + reason + '\n');
        EXPECT_EQ(ReadFile("D:\\mine.txt"), "kept");
    }
    EXPECT_THAT(Printed(), ElementsAre("Asked for", "Asked for", "Asked for", "Asked for"));

    // A resident instance reads it again with every line, and says so once.
    plant("pellmark.1", "/#b.kvq", 4242, 0644);
    files::Remove(kSpool + "b.kvq");
    Spool("c.kvq", "Handed over");
    Pellrun resident({"/R", "/T"}, HeadlessEnvironment());
    HandOver("/Uc.kvq\n/T\n/V\n");
    const Outcome ended = resident.Wait();
    EXPECT_EQ(ended.status, 0);
    EXPECT_EQ(ended.err.count("pellmark.1: ignored"), 1);
    EXPECT_THAT(Printed().mid(4), ElementsAre("Handed over"));

    plant("pellmark.cfg", "F:", 4242, 0644);
    QFile::remove("pellmark.1");
    EXPECT_THAT(Start("/T").err, HasText("pellmark.cfg: ignored, since another user owns it"));
    EXPECT_FALSE(paths::Exists("F:\\brindle\\main\\template\\default.rpt"));

    // The user's own, and a link of the user's own to it, are obeyed.
    plant("pellmark.cfg", "F:", geteuid(), 0644);
    planted_link(geteuid(), "/#b.kvq");
    Spool("a.kvq", "Asked for");
    Spool("b.kvq", "Slipped in");
    const Outcome own = Start("/Ua.kvq");
    EXPECT_EQ(own.err, "");
    EXPECT_THAT(Printed().mid(5), ElementsAre("Slipped in"));
    EXPECT_TRUE(paths::IsFile("F:\\brindle\\main\\template\\default.rpt"));
}

}  // namespace

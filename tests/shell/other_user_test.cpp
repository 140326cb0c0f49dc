#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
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

// The whole installation becomes that user's, as root alone can make it.
void GiveAway(const QString& root, uid_t user) {
    ASSERT_EQ(lchown(QFile::encodeName(root), user, user), 0);
    for (QDirIterator entries(root,
                              QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                              QDirIterator::Subdirectories);
         entries.hasNext();) {
        ASSERT_EQ(lchown(QFile::encodeName(entries.next()), user, user), 0);
    }
}

// Runs pellrun as that user, who is not root.
QStringList As(uid_t user) {
    const QString id = QString::number(user);
    return {"setpriv",
            "--reuid=" + id,
            "--regid=" + id,
            "--clear-groups",
            "sh",
            "-c",
            "umask 022 && exec \"$0\" \"$@\""};
}

// To its end, without a display.
Outcome StartAs(uid_t user, const QStringList& arguments,
                const QProcessEnvironment& environment = Installation::HeadlessEnvironment()) {
    return Pellrun(arguments, environment, As(user)).Wait();
}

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

// As a service starts it, told of neither a home nor a runtime folder, for a user without an entry
// of its own: every start still meets at one mutex, whatever its TMPDIR, and what a killed resident
// left is cleared by the next.
TEST_F(Workshop, AServiceWithoutHomeOrRuntimeFolderStillTakesTheMutexAndClearsWhatAKillLeft) {
    constexpr uid_t kUser = 4243;
    Spool("a.kvq", "Served");
    GiveAway(HostPath(""), kUser);
    QProcessEnvironment service = HeadlessEnvironment();
    for (const char* name : {"HOME", "XDG_RUNTIME_DIR", "XDG_STATE_HOME"}) service.remove(name);

    // Each start in a namespace of its own, whose /tmp is a folder of the test's. The installation
    // and the programs' folder, where they are in /tmp, are put back in it at their places.
    const QString system_temp = HostPath("system-tmp");
    ASSERT_TRUE(QDir().mkpath(system_temp));
    ASSERT_EQ(chmod(QFile::encodeName(system_temp), 01777), 0);
    const QString own_temp = R"(at=$PWD && temp=$1 && shift &&
        while [ "$1" != -- ]; do
            case $1 in /tmp/*) mkdir -p "$temp/${1#/tmp/}" &&
                               mount -c --bind "$1" "$temp/${1#/tmp/}" || exit 125 ;; esac
            shift
        done && shift && mount -c --rbind "$temp" /tmp && cd "$at" && exec "$@")";
    const QString programs = QFileInfo(ProgramPath("pellrun")).absolutePath();
    const auto launcher = [&] {
        return QStringList{"unshare", "--mount",   "sh",         "-c",     own_temp,
                           "sh",      system_temp, HostPath(""), programs, "--"} +
               As(kUser);
    };
    const auto in_temp = [&](const QString& name) {
        service.insert("TMPDIR", HostPath(name));
        QDir().mkpath(HostPath(name));
        GiveAway(HostPath(name), kUser);
        return service;
    };
    const Outcome run = Pellrun({}, in_temp("tmp1"), launcher()).Wait();
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_THAT(Printed(), ElementsAre("Served"));
    const QString mutex = system_temp + "/karvane-4243/KVX_MUTEX1";
    ASSERT_TRUE(QFileInfo::exists(mutex));

    Spool("b.kvq", "Waited");
    std::optional<Descriptor> held(std::in_place,
                                   open(QFile::encodeName(mutex), O_RDWR | O_CLOEXEC));
    ASSERT_EQ(flock(held->get(), LOCK_EX), 0);
    Pellrun waiting({}, in_temp("tmp2"), launcher());
    EXPECT_FALSE(WaitUntil([&] { return !waiting.IsRunning(); }, 2));
    held.reset();
    EXPECT_EQ(waiting.Wait().status, 0);
    EXPECT_THAT(Printed(), ElementsAre("Served", "Waited"));

    // Too long a path for a socket's address, so that the socket needs a folder of its own.
    const QString state = HostPath("state/" + QString(90, u'x'));
    QDir().mkpath(state);
    GiveAway(HostPath("state"), kUser);
    service.insert("XDG_STATE_HOME", state);
    const auto socket_folders = [] {
        QStringList folders;
        for (const QFileInfo& entry : QDir("/tmp").entryInfoList({"pellmark-*"}, QDir::Dirs)) {
            const QDir folder(entry.filePath());
            if (entry.ownerId() == kUser &&
                !folder.entryList({"hand-off-*"}, QDir::System).isEmpty()) {
                folders.append(entry.fileName());
            }
        }
        return folders;
    };
    ASSERT_THAT(socket_folders(), IsEmpty());
    std::optional<Pellrun> resident(std::in_place, QStringList{"/R", "/T"}, service, As(kUser));
    ASSERT_TRUE(WaitUntil([&] { return socket_folders().size() == 1; }));
    const QStringList killed = socket_folders();
    resident->Kill();
    resident.emplace(QStringList{"/R", "/T"}, service, As(kUser));
    EXPECT_TRUE(WaitUntil([&] {
        const QStringList now = socket_folders();
        return now.size() == 1 && now != killed;
    }));
    ASSERT_EQ(kill(resident->Id(), SIGTERM), 0);
    EXPECT_EQ(resident->Wait().status, 128 + SIGTERM);
    EXPECT_THAT(socket_folders(), IsEmpty());
}

// Another user's folder where the mutex would be is not used, and the user is told.
TEST_F(OtherUser, ATakenMutexFolderIsNamedAndAnotherStandsIn) {
    QDir().mkpath(HostPath("state/karvane"));
    ASSERT_EQ(chown(QFile::encodeName(HostPath("state/karvane")), 4242, 4242), 0);
    Spool("a.kvq", "Printed");
    const Outcome run = Start();
    EXPECT_EQ(run.status, 0);
    const QByteArray refused = "pellrun: " + QFile::encodeName(HostPath("state/karvane")) +
                               ": not used for the start-up mutex, since it is not this user's "
                               "own folder\n";
    EXPECT_EQ(run.err.count(refused), 1) << run.err.toStdString();
    EXPECT_THAT(Printed(), ElementsAre("Printed"));
    EXPECT_THAT(QDir(HostPath("state/karvane")).entryList(QDir::Files), IsEmpty());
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
    GiveAway(HostPath(""), kUser);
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

// A sticky printer folder that several users print into, in which another user left whatever can
// bear the name of the hidden number. The user prints as another user of the machine would.
TEST_F(Workshop, ASharedPrinterFolderServesEachUserWhateverItsHiddenNumberIs) {
    constexpr uid_t kUser = 4243, kOther = 4242;
    const QString folder = office.folder + '/';
    const QByteArray hidden = QFile::encodeName(folder + ".last-number");
    const auto theirs = [&](const QString& name, const QByteArray& bytes, int mode = 0644) {
        WriteFile(folder + name, bytes);
        EXPECT_EQ(chown(QFile::encodeName(folder + name), kOther, kOther), 0);
        EXPECT_EQ(chmod(QFile::encodeName(folder + name), mode), 0);
    };
    WriteFile(HostPath("their.txt"), "their own");
    WriteFile(HostPath("mine.txt"), "my own");
    ASSERT_EQ(chown(QFile::encodeName(HostPath("their.txt")), kOther, kOther), 0);
    struct Case {
        const char* planted;
        std::function<void()> plant;
        const char* job;
    };
    const Case cases[] = {
        {"by another user's first job",
         [&] {
             theirs(".last-number", "1\n");
             theirs("000001.pdf", "theirs");
             theirs("000001.json", "{}");
         },
         "000002"},
        {"by another user, with a ticket to steer by",
         [&] {
             theirs(".last-number", "41\n", 0666);
             theirs("000041.json", "{}");
         },
         "000042"},
        {"as another user's link",
         [&] {
             EXPECT_EQ(symlink("../../their.txt", hidden), 0);
             EXPECT_EQ(lchown(hidden, kOther, kOther), 0);
         },
         "000001"},
        {"as a hard link to a file of the user's",
         [&] { EXPECT_EQ(link(QFile::encodeName(HostPath("mine.txt")), hidden), 0); }, "000001"},
        {"as a folder", [&] { EXPECT_TRUE(QDir().mkpath(folder + ".last-number")); }, "000001"},
        {"with a ticket that is a folder",
         [&] {
             theirs(".last-number", "1\n");
             theirs("000001.json", "{}");
             QDir().mkpath(folder + "000002.json");
         },
         "000003"},
        {"at the largest number there is",
         [&] {
             theirs(".last-number", "9223372036854775807\n");
             theirs("9223372036854775807.json", "{}");
         },
         "000001"},
        {"as a pipe", [&] { EXPECT_EQ(mkfifo(hidden, 0666), 0); }, "000001"},
    };
    for (const Case& given : cases) {
        SCOPED_TRACE(given.planted);
        QDir(office.folder).removeRecursively();
        QDir().mkpath(office.folder);
        Spool("a.kvq", "Mine");
        GiveAway(HostPath(""), kUser);
        ASSERT_EQ(chmod(QFile::encodeName(office.folder), 01777), 0);
        given.plant();
        const QFileInfo planted(folder + ".last-number");
        const bool foreign =
            planted.isFile() && !planted.isSymLink() && planted.ownerId() == kOther;
        const QByteArray before = foreign ? ReadFile(planted.filePath()) : QByteArray();

        const Outcome run = StartAs(kUser, {});
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.err, "");
        const QFileInfo job(folder + given.job + ".json");
        EXPECT_EQ(job.ownerId(), kUser);
        if (job.exists()) {
            EXPECT_EQ(Pdf(folder + given.job + ".pdf").Text(), "Mine");
        }
        EXPECT_THAT(SpoolFolder(), IsEmpty());
        EXPECT_EQ(ReadFile(HostPath("their.txt")), "their own");
        EXPECT_EQ(ReadFile(HostPath("mine.txt")), "my own");
        if (foreign) {
            EXPECT_EQ(ReadFile(planted.filePath()), before);
        }
    }

    // Where no number is left, or the folder may not be written, the line names the folder.
    QDir(office.folder).removeRecursively();
    QDir().mkpath(office.folder);
    Spool("a.kvq", "Mine");
    Spool("b.kvq", "Mine");
    GiveAway(HostPath(""), kUser);
    WriteFile(folder + ".last-number", "999999999\n");
    WriteFile(folder + "999999999.json", "{}");
    GiveAway(office.folder, kUser);
    const Outcome full = StartAs(kUser, {"/Ua.kvq"});
    EXPECT_EQ(full.status, 1);
    EXPECT_THAT(full.err,
                HasText((office.folder + ": the printer folder has no job number left").toUtf8()));
    QFile::remove(folder + "999999999.json");
    GiveAway(office.folder, 0);
    const Outcome closed = StartAs(kUser, {"/Ub.kvq"});
    EXPECT_EQ(closed.status, 1);
    EXPECT_THAT(closed.err, HasText((office.folder + ": Permission denied").toUtf8()));
    EXPECT_THAT(SpoolFolder(), ElementsAre("a.kvq.failed", "b.kvq.failed"));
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

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>

#include "platform/files.h"
#include "platform/paths.h"
#include "workshop.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A fault that strace brings about in the system calls of one kind.
struct Mishap {
    const char* name;
    const char* call;
    const char* effect;  // %1 is the number of the first call that it strikes
};

class Durability : public Workshop, public testing::WithParamInterface<Mishap> {
protected:
    // The very first start, which also writes the templates and the settings. Gives the calls.
    QByteArrayList FirstStart(const QStringList& strace_options) const {
        for (const char* folder : {"drives", "config", "out"}) {
            QDir(HostPath(folder)).removeRecursively();
        }
        SpoolInvoice("a.mrg", "1001");

        QProcessEnvironment environment = HeadlessEnvironment();
        environment.insert("ASAN_OPTIONS", "detect_leaks=0");  // which needs ptrace for itself
        RunProcess("strace",
                   strace_options + QStringList{"-y", "-o", "calls", "--trace=" + call,
                                                ProgramPath("pellrun"), "/Ma.mrg"},
                   environment);
        return ReadFile("calls").split('\n');
    }

    // The numbers of the calls that touch the installation.
    std::vector<int> Moments() const {
        std::vector<int> moments;
        int number = 0;
        for (const QByteArray& line : FirstStart({})) {
            if (line.startsWith("---")) continue;  // a signal
            ++number;
            if (line.contains(HostPath("").toUtf8())) moments.push_back(number);
        }
        return moments;
    }

    // In the temporary folder, anything; in the printer's, all but whole jobs.
    QStringList StrayFiles() const {
        QStringList strays;
        for (QDirIterator file(HostPath("tmp"), QDir::Files | QDir::Hidden | QDir::System,
                               QDirIterator::Subdirectories);
             file.hasNext();) {
            strays.append(file.next());
        }
        const QDir printed(office.folder);
        for (const QString& name : printed.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            const QString ticket = QFileInfo(name).baseName() + ".json";
            // The printer's own note of the last number it gave is no job of anyone's.
            if (name == ".last-number") continue;
            if (name.startsWith('.') || !printed.exists(ticket)) strays.append(name);
        }
        return strays;
    }

    const QString call = GetParam().call;
};

TEST_P(Durability, AtEveryMomentThereIsTheFileOrItsWholeJob) {
    int files_kept = 0;
    for (const int moment : Moments()) {
        SCOPED_TRACE(moment);
        FirstStart({"--inject=" + call + ':' + QString(GetParam().effect).arg(moment)});
        if (!SpoolFolder().isEmpty()) {
            ++files_kept;
            // Nothing half-written is in the way of another try.
            EXPECT_EQ(Start("/M" + SpoolFolder().first()).status, 0);
        }
        // A kill between the job and the deletion of its file makes two invoices, both whole.
        const auto whole = testing::AllOf(HasText("1001"), HasText("GASKET"));
        ASSERT_THAT(Printed(), testing::AnyOf(ElementsAre(whole), ElementsAre(whole, whole)));

        // And the next print clears whatever the first one left half done.
        Spool("next.kvq", "Next");
        EXPECT_EQ(Start().status, 0);
        EXPECT_THAT(StrayFiles(), IsEmpty());
    }
    EXPECT_GT(files_kept, 0);
}

INSTANTIATE_TEST_SUITE_P(Under, Durability,
                         testing::Values(Mishap{"KillAtWrite", "write", "signal=KILL:when=%1"},
                                         Mishap{"KillAtRename", "/^rename", "signal=KILL:when=%1"},
                                         Mishap{"KillAtDelete", "/^unlink", "signal=KILL:when=%1"},
                                         Mishap{"DiskFullAtWrite", "write", "error=ENOSPC:when=%1"},
                                         Mishap{"DiskFullFromSync", "fdatasync",
                                                "error=ENOSPC:when=%1+"}),
                         [](const auto& test) { return test.param.name; });

// As a user who may read the spool folder but not change it. Root must first give up its rights to
// write anywhere and to take away another user's file.
class ReadOnly : public Workshop {
protected:
    static QStringList Unprivileged() {
        if (geteuid() != 0) return {};
        return {"setpriv", "--bounding-set=-dac_override,-fowner"};
    }

    static Outcome StartUnprivileged(const QString& line) {
        return Pellrun(line.split(u' ', Qt::SkipEmptyParts), HeadlessEnvironment(), Unprivileged())
            .Wait();
    }

    static Outcome MergeWithReadOnly(const QString& folder) {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        const Outcome run = StartUnprivileged("/Ma.mrg");
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return run;
    }

    // A shared folder, as spool folders often are, of which one file is another user's.
    static void ShareSpoolFolder(const QString& foreign_file) {
        constexpr uid_t kOtherUser = 4321;
        const QByteArray folder = QFile::encodeName(paths::ToHost(kSpool));
        ASSERT_EQ(chown(folder, kOtherUser, kOtherUser), 0);
        ASSERT_EQ(chmod(folder, 01777), 0);
        ASSERT_EQ(
            chown(QFile::encodeName(paths::ToHost(kSpool + foreign_file)), kOtherUser, kOtherUser),
            0);
    }
};

TEST_F(ReadOnly, PrinterOrTemporaryFolderKeepsTheFileAndTheTemplate) {
    Start("/T");
    const QByteArray form = ReadFile(kTemplates + "default.rpt");
    for (const QString& folder : {office.folder, HostPath("tmp")}) {
        SpoolInvoice("a.mrg", "1001");
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        EXPECT_EQ(MergeWithReadOnly(folder).status, 1);
        EXPECT_THAT(Printed(), IsEmpty());
        EXPECT_THAT(SpoolFolder(), ElementsAre("a.mrg.failed"));
        files::Remove(kSpool + "a.mrg.failed");
    }
    EXPECT_EQ(ReadFile(kTemplates + "default.rpt"), form);
}

// The next start would print the file again.
TEST_F(ReadOnly, SpoolFolderThatCannotBeChangedPrintsNothing) {
    SpoolInvoice("a.mrg", "1001");
    const Outcome run = MergeWithReadOnly(paths::ToHost(kSpool));
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasText("a.mrg: not printed, since it could not be deleted afterwards"));
    EXPECT_THAT(Printed(), IsEmpty());
    EXPECT_THAT(SpoolFolder(), ElementsAre("a.mrg"));
}

TEST_F(ReadOnly, FileThatCannotBeTakenAwayIsReportedAtEveryStartAndTheRestPrintOnce) {
    Spool("a.kvq", "Foreign");
    Spool("b.kvq", "Own");
    ShareSpoolFolder("a.kvq");
    for (int start = 1; start <= 3; ++start) {
        const Outcome run = StartUnprivileged("");
        EXPECT_EQ(run.status, 1) << start;
        EXPECT_EQ(run.err.count("a.kvq: not printed"), 1) << start;
    }
    EXPECT_THAT(Printed(), ElementsAre("Own"));
    EXPECT_THAT(SpoolFolder(), ElementsAre("a.kvq"));
}

TEST_F(ReadOnly, ResidentInstanceReportsSuchAFileOnce) {
    Spool("a.kvq", "Foreign");
    ShareSpoolFolder("a.kvq");
    Pellrun instance({"/R", "/T"}, HeadlessEnvironment(), Unprivileged());
    for (const char* name : {"b", "c"}) {
        Spool(QString(name) + ".kvq", name);
        HandOver("/U" + QByteArray(name) + ".kvq\n");
        ASSERT_TRUE(WaitUntil([] { return SpoolFolder().size() == 1; }));
    }
    HandOver("/Ua.kvq\n/V\n");
    const Outcome end = instance.Wait();
    // Once from the sweeps after b and c, once for the line that names it.
    EXPECT_EQ(end.err.count("a.kvq: not printed"), 2);
    EXPECT_THAT(Printed(), ElementsAre("b", "c"));
    EXPECT_THAT(SpoolFolder(), ElementsAre("a.kvq"));
}

}  // namespace

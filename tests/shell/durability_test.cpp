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

class ReadOnly : public Workshop {
protected:
    static Outcome MergeWithReadOnly(const QString& folder) {
        // Root must first give up its right to write anywhere.
        QStringList command{ProgramPath("pellrun"), "/Ma.mrg"};
        if (geteuid() == 0) command.prepend("--bounding-set=-dac_override");

        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        const Outcome run = RunProcess("setpriv", command, HeadlessEnvironment());
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return run;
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

// The next start would print the file again, so this run must not pass for a good one.
TEST_F(ReadOnly, SpoolFolderPrintsTheJobButFails) {
    SpoolInvoice("a.mrg", "1001");
    EXPECT_EQ(MergeWithReadOnly(paths::ToHost(kSpool)).status, 1);
    EXPECT_THAT(Printed(), ElementsAre(HasText("1001")));
    EXPECT_THAT(SpoolFolder(), ElementsAre("a.mrg"));
}

}  // namespace

#include <unistd.h>

#include <QDir>

#include "platform/files.h"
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
    // False when the run made fewer such calls.
    static bool RunWithMishapAt(int number) {
        QProcessEnvironment environment = HeadlessEnvironment();
        environment.insert("ASAN_OPTIONS", "detect_leaks=0");  // which needs ptrace for itself
        const QString call = GetParam().call;
        RunProcess("strace",
                   {"-o", "calls", "-e", "trace=" + call, "-e",
                    "inject=" + call + ':' + QString(GetParam().effect).arg(number),
                    ProgramPath("pellrun"), "/Ma.mrg"},
                   environment);
        const QByteArray calls = ReadFile("calls");
        return calls.contains("INJECTED") || calls.contains("SIGKILL");
    }

    void Uninstall() const {
        for (const char* folder : {"drives", "config", "out"}) {
            QDir(HostPath(folder)).removeRecursively();
        }
    }
};

// The very first start, which also writes the templates and the settings.
TEST_P(Durability, AtEveryMomentThereIsTheFileOrItsWholeJob) {
    int number = 1;
    for (;; ++number) {
        SCOPED_TRACE(number);
        Uninstall();
        SpoolInvoice("a.mrg", "1001");
        if (!RunWithMishapAt(number)) break;

        if (!SpoolFolder().isEmpty()) {
            // Nothing half-written is in the way of another try.
            QDir(office.folder).removeRecursively();
            EXPECT_EQ(Start("/M" + SpoolFolder().first()).status, 0);
        }
        ASSERT_THAT(Printed(), ElementsAre(testing::AllOf(HasText("1001"), HasText("GASKET"))));
    }
    EXPECT_GT(number, 1);
}

INSTANTIATE_TEST_SUITE_P(Under, Durability,
                         testing::Values(Mishap{"KillAtWrite", "write", "signal=KILL:when=%1"},
                                         Mishap{"KillAtRename", "/^rename", "signal=KILL:when=%1"},
                                         Mishap{"KillAtDelete", "/^unlink", "signal=KILL:when=%1"},
                                         Mishap{"DiskFullAtWrite", "write", "error=ENOSPC:when=%1"},
                                         Mishap{"DiskFullFromSync", "fdatasync",
                                                "error=ENOSPC:when=%1+"}),
                         [](const auto& test) { return test.param.name; });

using ReadOnly = Workshop;

TEST_F(ReadOnly, PrinterOrTemporaryFolderKeepsTheFileAndTheTemplate) {
    Start("/T");
    const QByteArray form = ReadFile(kTemplates + "default.rpt");
    for (const QString& folder : {office.folder, HostPath("tmp")}) {
        SpoolInvoice("a.mrg", "1001");
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);

        // Root must first give up its right to write anywhere.
        QStringList command{ProgramPath("pellrun"), "/Ma.mrg"};
        if (geteuid() == 0) command = QStringList{"--bounding-set=-dac_override"} + command;
        EXPECT_EQ(RunProcess("setpriv", command, HeadlessEnvironment()).status, 1);

        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_THAT(Printed(), IsEmpty());
        EXPECT_THAT(SpoolFolder(), ElementsAre("a.mrg.failed"));
        files::Remove(kSpool + "a.mrg.failed");
    }
    EXPECT_EQ(ReadFile(kTemplates + "default.rpt"), form);
}

}  // namespace

#include <QDir>
#include <QFile>

#include "support/installation.h"

namespace {

class Launchers : public Installation {
protected:
    // Runs a copy of the launcher from a folder that holds none of the real programs.
    Outcome Run(const QString& launcher, const QStringList& arguments) {
        QDir().mkpath(HostPath("apart"));
        const QString copy = HostPath("apart/" + launcher);
        QFile::copy(ProgramPath(launcher), copy);
        QProcessEnvironment environment = HeadlessEnvironment();
        environment.insert("LD_LIBRARY_PATH", QFileInfo(ProgramPath(launcher)).path());
        environment.insert("PATH", HostPath("apart"));
        environment.insert("KARVANE_SHOW", "inherited");
        return RunProcess(copy, arguments, environment);
    }

    // Beside the launcher: writes its window state and its arguments to a file, one a line.
    void InstallStandIn(const QString& name) {
        const QString script = HostPath("apart/" + name);
        WriteFile(script, "#!/bin/sh\nprintf '%s\\n' \"$KARVANE_SHOW\" \"$@\" end >\"$0.seen\"\n");
        QFile::setPermissions(script, QFile::ReadOwner | QFile::ExeOwner);
    }

    QByteArray SeenBy(const QString& name) {
        const QString record = HostPath("apart/" + name + ".seen");
        const bool done =
            WaitUntil([&] { return QFile::exists(record) && ReadFile(record).endsWith("end\n"); });
        return done ? ReadFile(record) : QByteArray();
    }
};

TEST_F(Launchers, PellmarkStartsThePrintManagerMinimisedWithItsArgumentsUnchanged) {
    InstallStandIn("pellrun");
    const Outcome outcome =
        Run("pellmark", {"/Ua\\Job.kvq", " two  words", "", "$(x);*", "-style"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out + outcome.err, "");
    EXPECT_EQ(SeenBy("pellrun"), "minimised\n/Ua\\Job.kvq\n two  words\n\n$(x);*\n-style\nend\n");
}

TEST_F(Launchers, PictorunStartsTheViewerInANormalWindow) {
    InstallStandIn("pictor");
    EXPECT_EQ(Run("pictorun", {}).status, 0);
    EXPECT_EQ(SeenBy("pictor"), "\nend\n");
}

TEST_F(Launchers, SayWhenTheirProgramCannotBeStarted) {
    const Outcome outcome = Run("pellmark", {"/A"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.err, HasText("Cannot start pellrun"));
}

}  // namespace

#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "platform/paths.h"
#include "workshop.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Configuration : public Workshop {
protected:
    const QString settings_file = HostPath("config/Karvane32.ini");
    const QString printer_list = HostPath("printers.json");

    // Runs pellrun for at most half a minute, and gives the most memory it was seen to hold, in
    // megabytes. One that grows past the limit is ended there.
    static std::pair<Outcome, double> Watched(const QStringList& arguments, double limit_mb) {
        Pellrun run(arguments, HeadlessEnvironment());
        double peak_mb = 0;
        WaitUntil(
            [&] {
                QFile status(QString("/proc/%1/status").arg(run.Id()));
                if (status.open(QIODevice::ReadOnly)) {
                    for (const QByteArray& line : status.readAll().split('\n')) {
                        if (line.startsWith("VmHWM:")) {
                            peak_mb = std::max(
                                peak_mb, line.mid(6).trimmed().split(' ')[0].toDouble() / 1024);
                        }
                    }
                }
                return !run.IsRunning() || peak_mb > limit_mb;
            },
            30);
        run.Kill();
        return {run.Wait(), peak_mb};
    }
};

TEST_F(Configuration, SettingsOrPrintersThatCannotBeReadEndTheStartAndKeepTheDocument) {
    Start("/T");
    using Make = std::function<void(const QString&)>;
    const std::pair<const char*, Make> kinds[] = {
        {"a pipe",
         [](const QString& path) { ASSERT_EQ(mkfifo(QFile::encodeName(path), 0600), 0); }},
        {"a device", [](const QString& path) { ASSERT_TRUE(QFile::link("/dev/zero", path)); }},
        {"a link that leads nowhere",
         [](const QString& path) { ASSERT_TRUE(QFile::link(path + ".gone", path)); }},
        {"a folder", [](const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); }},
    };
    const Make not_json = [](const QString& path) { WriteFile(path, "[{\"name\": \"Office"); };
    for (const QString& path : {settings_file, printer_list}) {
        const QByteArray good = ReadFile(path);
        std::vector<std::pair<const char*, Make>> all(std::begin(kinds), std::end(kinds));
        if (path == printer_list) all.emplace_back("not JSON", not_json);
        for (const auto& [kind, make] : all) {
            SCOPED_TRACE(path.toStdString() + " is " + kind);
            Spool("a.kvq", "Invoice");
            QFile::remove(path);
            make(path);

            const auto [run, peak_mb] = Watched({}, 200);
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
            EXPECT_THAT(run.err, HasText(path.toUtf8()));
            EXPECT_LT(peak_mb, 200);
            ASSERT_THAT(SpoolFolder(), ElementsAre("a.kvq"));
            QFile::remove(paths::ToHost(kSpool + SpoolFolder().first()));

            QFile::remove(path);
            QDir().rmdir(path);
            WriteFile(path, good);
        }
    }
    EXPECT_THAT(Printed(), IsEmpty());
}

// Settings that cannot be written are no fault of a run that prints.
TEST_F(Configuration, AGoodMergeSaysNothingWhenTheSettingsCannotBeWritten) {
    WriteFile(HostPath("no-folder"), "");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(HostPath("no-folder/config")));
    SpoolInvoice("a.mrg", "1001");
    const Outcome run = Start("/Ma.mrg");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_THAT(Printed(), ElementsAre(HasText("1001")));
}

// The list is read for every document, but what is wrong with it is said once; a list without a
// single printer keeps the document as it is, since no printer was tried.
TEST_F(Configuration, APrinterListThatLeavesEntriesOutSaysSoOnce) {
    const QByteArray good = ReadFile(printer_list);
    WriteFile(printer_list, good.left(good.lastIndexOf(']')) + R"(, {"folder": "x"}])");
    SpoolInvoice("a.mrg", "1001");
    const Outcome run = Start("/Ma.mrg");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "pellrun: " + printer_list.toUtf8() +
                           ": a printer without a name or folder is left out\n");
    EXPECT_THAT(Printed(), ElementsAre(HasText("1001")));

    WriteFile(printer_list, "[1, 2]");
    SpoolInvoice("b.mrg", "1002");
    const Outcome none = Start("/Mb.mrg");
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err.count('\n'), 1) << none.err.toStdString();
    EXPECT_THAT(none.err,
                HasText(printer_list.toUtf8() + ": cannot be read as a list of printers"));
    EXPECT_THAT(SpoolFolder(), ElementsAre("b.mrg"));
}

// A print asks for many values; a large file must not be read for each of them.
TEST_F(Configuration, APrintReadsLargeSettingsOnce) {
    Start("/T");
    QFile file(settings_file);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("[Elsewhere]\r\nLarge=" + QByteArray(16 << 20, 'x') + "\r\n");
    file.close();

    SpoolInvoice("a.mrg", "1001");
    QProcessEnvironment environment = HeadlessEnvironment();
    environment.insert("ASAN_OPTIONS", "detect_leaks=0");  // which needs ptrace for itself
    RunProcess("strace",
               {"-f", "-o", "calls", "--trace=open,openat", ProgramPath("pellrun"), "/Ma.mrg"},
               environment);
    EXPECT_EQ(ReadFile("calls").count("Karvane32.ini"), 1);
    EXPECT_THAT(Printed(), ElementsAre(HasText("1001")));
}

}  // namespace

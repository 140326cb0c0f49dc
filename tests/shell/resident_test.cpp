#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <map>

#include <QFile>
#include <QRegularExpression>

#include "platform/paths.h"
#include "platform/process.h"
#include "platform/settings.h"
#include "workshop.h"

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

double ResidentMegabytes(qint64 process) {
    QFile status(QString("/proc/%1/statm").arg(process));
    EXPECT_TRUE(status.open(QIODevice::ReadOnly));
    return status.readAll().split(' ').value(1).toDouble() * sysconf(_SC_PAGESIZE) / (1 << 20);
}

// Whether the process has its own handler for the signal yet.
bool Catches(qint64 process, int signal) {
    QFile status(QString("/proc/%1/status").arg(process));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:")) {
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1) & 1) != 0;
        }
    }
    return false;
}

}  // namespace

class Resident : public Workshop {
public:
    Resident() { Restart(); }

    // With /T, so that its own command line prints nothing.
    void Restart() {
        QProcessEnvironment environment = HeadlessEnvironment();
        // The sanitizer's quarantine would pass for growth.
        environment.insert("ASAN_OPTIONS",
                           "quarantine_size_mb=0:" + environment.value("ASAN_OPTIONS"));
        instance.emplace(QStringList{"/R", "/T"}, environment);
    }

    Outcome Stop() {
        HandOver("/V\n");
        return instance->Wait();
    }

    std::optional<Pellrun> instance;
};

TEST_F(Resident, BurstOfLinesPrintsInOrderWithMemoryFlat) {
    // Named against the folder's order, which the first line must not fall back on.
    QStringList words;
    const auto burst = [&](int count) {
        QByteArray lines;
        for (int i = 0; i < count; ++i) {
            const QByteArray word = "Doc" + QByteArray::number(900 - words.size());
            Spool(word + ".kvq", word);
            words.append(word);
            lines += "/U" + word + ".kvq\r\n";
        }
        HandOver(lines);
        EXPECT_TRUE(WaitUntil([] { return SpoolFolder().isEmpty(); }, 240));
        return ResidentMegabytes(instance->Id());
    };
    const double warmed_up = burst(20);
    EXPECT_LT(burst(200) - warmed_up, 5);

    const Outcome end = Stop();
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(end.err, "");
    EXPECT_THAT(Printed(), ElementsAreArray(words));
}

TEST_F(Resident, LinesOverConnectionsOfTheirOwnKeepTheirOrder) {
    QStringList words;
    for (int i = 0; i < 12; ++i) words.append(QString("Doc%1").arg(i));
    // Handed over in the business system's code page.
    words.append("Café");
    for (const QString& word : words) {
        WriteFile("D:\\" + word, CaptureFile().Text(word.toLatin1()).Bytes());
    }
    for (const QString& word : words) HandOver("/UD:\\" + word.toLatin1());
    Stop();
    EXPECT_THAT(Printed(), ElementsAreArray(words));
}

TEST_F(Resident, NamedFileIsFollowedByTheFolderAndAFailureStopsNothing) {
    Spool("a.kvq", CaptureFile().Add("LANDSCAPE").Add("PRINTER", "Office", 9, 2, 0).Raw("bad"));
    Spool("b.kvq", "b");
    Spool("c.kvq", "c");
    Spool("d.kvq", "d");
    HandOver("/Uc.kvq\n");

    const Outcome end = Stop();
    EXPECT_EQ(end.status, 0);
    EXPECT_THAT(end.err, HasText("a.kvq"));
    EXPECT_THAT(Printed(), ElementsAre("c", "b", "d"));
    EXPECT_THAT(SpoolFolder(), ElementsAre("a.kvq.failed"));
    EXPECT_THAT(office.Bins(), ElementsAre(7, 7, 7));
}

TEST_F(Resident, SweepReportsWhatCannotBePrintedOnceAndGoesOn) {
    const QByteArray folder = QFile::encodeName(paths::ToHost(kSpool)) + '/';
    ASSERT_EQ(chmod(folder, 01777), 0);
    ASSERT_EQ(mkfifo(folder + "a.kvq", 0600), 0);
    WriteFile("C:\\private.kvq", CaptureFile().Text("Private").Bytes());
    ASSERT_EQ(symlink(QFile::encodeName(paths::ToHost("C:\\private.kvq")), folder + "b.kvq"), 0);
    ASSERT_EQ(lchown(folder + "b.kvq", 4242, 4242), 0);
    for (const char* word : {"c", "d"}) {
        Spool(QString(word) + ".kvq", word);
        HandOver("/U" + QByteArray(word) + ".kvq\n");
        EXPECT_TRUE(WaitUntil([&] { return !paths::Exists(kSpool + word + ".kvq"); }));
    }

    const Outcome end = Stop();
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(end.err.count("a.kvq: not printed"), 1);
    EXPECT_EQ(end.err.count("b.kvq: not printed"), 1);
    EXPECT_EQ(end.err.count('\n'), 2);
    EXPECT_THAT(Printed(), ElementsAre("c", "d"));
}

TEST_F(Resident, TemplateOverrideLastsOneLineAndNothingRunsAfterTheEnd) {
    SpoolInvoice("a.mrg", "1001");
    SpoolInvoice("b.mrg", "1002");
    SpoolInvoice("c.mrg", "1003");
    HandOver("/Ma.mrg /Odefault\\land.rpt\n/Mb.mrg\n/V\n/Mc.mrg\n");

    EXPECT_THAT(instance->Wait().err, HasText("/Mc.mrg"));
    ASSERT_EQ(office.Jobs().size(), 2u);
    EXPECT_EQ(office.Jobs()[0].ticket["orientation"].toInt(), 2);
    EXPECT_EQ(office.Jobs()[1].ticket["orientation"].toInt(), 1);
    EXPECT_THAT(SpoolFolder(), ElementsAre("c.mrg"));
}

TEST_F(Resident, SocketIsPrivateAndOutlivingItsInstanceStopsNoOther) {
    HandOver("");
    const QString path = settings::Get(settings::kKvx, "NotificationWindow");
    struct stat socket {};
    ASSERT_EQ(stat(QFile::encodeName(path), &socket), 0);
    EXPECT_EQ(socket.st_mode & (S_IRWXG | S_IRWXO), 0u);

    instance->Kill();
    Restart();
    Spool("a.kvq", "Again");
    HandOver("/Ua.kvq\n");
    EXPECT_EQ(Stop().status, 0);
    EXPECT_THAT(Printed(), ElementsAre("Again"));
    EXPECT_THAT(SpoolFolder(), IsEmpty());
}

// Each round hands over a few merges and ends the instance at another point of their way: before
// the first is out, or as soon as the first, second or third is. The kill lands where a printed
// document is about to lose its file.
TEST_F(Resident, EndedBySignalAmidHandOffsItNeitherRepeatsNorLosesADocument) {
    QStringList numbers;
    QStringList printed;
    // How often each number has come out.
    const auto tally = [&] {
        const std::vector<SpooledJob> jobs = office.Jobs();
        for (std::size_t job = printed.size(); job < jobs.size(); ++job) {
            printed.append(Pdf(jobs[job].path).Text());
        }
        std::map<QString, int> times;
        for (const QString& number : numbers) {
            const QRegularExpression word("\\b" + number + "\\b");
            times[number] = std::ranges::count_if(
                printed, [&](const QString& text) { return text.contains(word); });
        }
        return times;
    };
    for (int round = 0; round < 12; ++round) {
        if (round > 0) Restart();
        const std::size_t before = office.Jobs().size();
        QByteArray lines;
        for (int i = 0; i < 4; ++i) {
            const QString number = QString::number(86000 + round * 10 + i);
            SpoolInvoice(number + ".mrg", number.toLatin1());
            numbers.append(number);
            lines += "/M" + number.toLatin1() + ".mrg\n";
        }
        HandOver(lines);
        const std::size_t awaited = before + round % 4;
        ASSERT_TRUE(WaitUntil([&] { return office.Jobs().size() >= awaited; }));
        ASSERT_EQ(kill(instance->Id(), SIGTERM), 0);
        EXPECT_EQ(instance->Wait().status, 128 + SIGTERM);

        const QStringList left = SpoolFolder();
        for (const auto& [number, times] : tally()) {
            EXPECT_LE(times, 1) << number.toStdString();
            if (times == 1) {
                EXPECT_FALSE(left.contains(number + ".mrg")) << number.toStdString();
            }
        }
    }
    // What was not printed waits, as it was, for the next start.
    for (const QString& name : SpoolFolder()) {
        EXPECT_EQ(Start("/M" + name).status, 0) << name.toStdString();
    }
    EXPECT_THAT(SpoolFolder(), IsEmpty());
    for (const auto& [number, times] : tally()) EXPECT_EQ(times, 1) << number.toStdString();
}

// The one who holds the start-up lock may wait for its user for hours.
TEST_F(Workshop, InterruptWhileWaitingForItsTurnEndsAtOnceAndLeavesTheFolderAsItWas) {
    Spool("a.kvq", "Waiting");
    ASSERT_EQ(mkfifo(QFile::encodeName(paths::ToHost(kSpool + "b.kvq")), 0600), 0);
    // The start waits for this, with its signal handlers in place.
    std::optional<NamedMutex> held(std::in_place, "KVX_MUTEX1");
    Pellrun start({}, HeadlessEnvironment());
    ASSERT_TRUE(WaitUntil([&] { return Catches(start.Id(), SIGINT); }));
    ASSERT_EQ(kill(start.Id(), SIGINT), 0);

    const Outcome end = start.Wait();
    EXPECT_EQ(end.status, 128 + SIGINT);
    EXPECT_EQ(end.err, "");
    held.reset();
    EXPECT_THAT(Printed(), IsEmpty());
    EXPECT_THAT(SpoolFolder(), ElementsAre("a.kvq"));
    EXPECT_TRUE(paths::Exists(kSpool + "b.kvq"));
    EXPECT_EQ(Start().status, 1);
    EXPECT_THAT(Printed(), ElementsAre("Waiting"));
}

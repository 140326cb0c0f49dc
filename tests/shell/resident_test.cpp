#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include "platform/paths.h"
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

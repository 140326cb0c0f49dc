#include "shell/job_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <list>

#include "platform/paths.h"
#include "workshop.h"

using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::UnorderedElementsAreArray;

class JobFiles : public Workshop {
public:
    // One failed document, one line.
    static void ExpectFailure(const Outcome& run, const QByteArray& name, const QByteArray& why) {
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        EXPECT_THAT(run.err, AllOf(HasText(name), HasText(why)));
    }

    // The spool folder's host path, ending in "/".
    static QByteArray HostSpool() { return QFile::encodeName(paths::ToHost(kSpool)) + '/'; }
    // Under a host name given as bytes.
    static void SpoolAs(const QByteArray& name, const CaptureFile& file) {
        Spool("staged", file);
        ASSERT_EQ(rename(HostSpool() + "staged", HostSpool() + name), 0);
    }
    static bool InSpool(const QByteArray& name) {
        struct stat status;
        return lstat(HostSpool() + name, &status) == 0;
    }
};

TEST_F(JobFiles, OneStartPrintsTheFirstFreeFileAndDeletesOnlyThat) {
    for (const char* name : {"a", "b", "c"}) Spool(QString(name) + ".kvq", name);
    const auto other_job = FileClaim::TryTake(kSpool + "a.kvq");
    EXPECT_EQ(Start().status, 0);
    ExpectFailure(Start("/Ua.kvq"), "a.kvq", "in use");

    EXPECT_THAT(Printed(), ElementsAre("b"));
    EXPECT_THAT(SpoolFolder(), ElementsAre("a.kvq", "c.kvq"));
}

TEST_F(JobFiles, FileNamedByItsPathLeavesItsNamesakeInTheSpoolFolder) {
    Spool("a.kvq", "Spooled");
    WriteFile("D:\\a.kvq", CaptureFile().Text("Drive").Bytes());
    WriteFile("D:\\b.kvq", CaptureFile().Text("Host").Bytes());
    Start("/UD:\\a.kvq");
    RunProgram("pellrun", {"/U" + paths::ToHost("D:\\b.kvq")});

    EXPECT_THAT(Printed(), ElementsAre("Drive", "Host"));
    EXPECT_THAT(paths::Find("D:\\*"), IsEmpty());
    EXPECT_THAT(SpoolFolder(), ElementsAre("a.kvq"));
}

TEST_F(JobFiles, TwentyStartsAtOncePrintTwentyFilesOnceEach) {
    QStringList words;
    for (int i = 0; i < 20; ++i) {
        words.append(QString("Job%1").arg(i));
        Spool(words.last() + ".kvq", words.last().toLatin1());
    }
    std::list<Pellrun> starts;
    for (int i = 0; i < 20; ++i) starts.emplace_back(QStringList(), HeadlessEnvironment());
    for (Pellrun& start : starts) EXPECT_EQ(start.Wait().status, 0);

    EXPECT_THAT(Printed(), UnorderedElementsAreArray(words));
    EXPECT_THAT(SpoolFolder(), IsEmpty());
}

TEST_F(JobFiles, RefusedJobIsSetAsideButNeverOverAnEarlierOne) {
    BreakPrinter();
    for (const char* word : {"First", "Second"}) {
        Spool("Inv.kvq", word);
        const Outcome run = Start("/Uinv.kvq");
        ExpectFailure(run, "Inv.kvq", ".failed");
        EXPECT_EQ(run.err.count('\n'), 1);
    }
    EXPECT_THAT(SpoolFolder(), ElementsAre("Inv.kvq.failed", "Inv.kvq.failed.2"));
    EXPECT_EQ(ReadFile(kSpool + "Inv.kvq.failed"), CaptureFile().Text("First").Bytes());

    MendPrinter();
    EXPECT_EQ(Start().status, 0);
    EXPECT_THAT(Printed(), IsEmpty());
}

TEST_F(JobFiles, FailedFileWithTheLongestNameIsSetAsideUnderAShorterOne) {
    const QByteArray stem(250, 'a');
    SpoolAs(stem + "1.kvq", CaptureFile().Text("Long1").Raw("").Text("Below"));
    SpoolAs(stem + "2.kvq", CaptureFile().Text("Long2").Raw("").Text("Below"));
    Spool("good.kvq", "Good");
    for (const char* kept : {".failed", ".failed.2"}) {
        const Outcome run = Start();
        ExpectFailure(run, "line 2", kept);
        EXPECT_EQ(run.err.count('\n'), 1);
    }
    EXPECT_EQ(Start().status, 0);
    EXPECT_EQ(Start().status, 0);

    EXPECT_THAT(Printed(), ElementsAre("Long1", "Long2", "Good"));
    EXPECT_TRUE(InSpool(stem.left(248) + ".failed"));
    EXPECT_TRUE(InSpool(stem.left(246) + ".failed.2"));
    EXPECT_THAT(SpoolFolder(), SizeIs(2));
}

TEST_F(JobFiles, EntriesThatCannotBePrintedAreNamedAtEveryStartAndLeft) {
    const QByteArray folder = HostSpool();
    ASSERT_EQ(mkfifo(folder + "a.kvq", 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", folder + "b.kvq"), 0);
    ASSERT_EQ(symlink("gone", folder + "c.kvq"), 0);
    ASSERT_EQ(symlink("d.kvq", folder + "d.kvq"), 0);
    SpoolAs("e\n.kvq", CaptureFile().Text("Newline"));
    const std::pair<QByteArray, QByteArray> reasons[] = {
        {"a.kvq", "not a plain file"},   {"b.kvq", "other than a plain file"},
        {"c.kvq", "leads to no file"},   {"d.kvq", "loop"},
        {"e .kvq", "control character"},
    };
    for (const char* word : {"First", "Second"}) {
        SCOPED_TRACE(word);
        Spool("f.kvq", word);
        const Outcome run = Start();
        EXPECT_EQ(run.status, 1);
        const QList<QByteArray> lines = run.err.trimmed().split('\n');
        EXPECT_THAT(lines, SizeIs(std::size(reasons)));
        for (const auto& [name, why] : reasons) {
            EXPECT_THAT(lines,
                        Contains(AllOf(HasText("\\" + name + ": not printed"), HasText(why))));
        }
    }
    ExpectFailure(Start("/Ua.kvq"), "a.kvq", "not a plain file");
    ExpectFailure(Start("/Uc.kvq"), "c.kvq", "leads to no file");

    EXPECT_THAT(Printed(), ElementsAre("First", "Second"));
    for (const char* name : {"a.kvq", "b.kvq", "c.kvq", "d.kvq", "e\n.kvq"}) {
        EXPECT_TRUE(InSpool(name)) << name;
    }
}

// As the kernel protects links in a shared folder, for any folder: whoever may put a link there
// could have this user print what only this user may read.
TEST_F(JobFiles, LinkOfAnotherUserIsNotFollowedInASharedSpoolFolder) {
    const QByteArray folder = HostSpool();
    ASSERT_EQ(chmod(folder, 01777), 0);
    WriteFile("C:\\private.kvq", CaptureFile().Text("Private").Bytes());
    SpoolInvoice("staged", "1001");
    ASSERT_EQ(rename(folder + "staged", QFile::encodeName(paths::ToHost("C:\\private.mrg"))), 0);
    for (const char* name : {"C:\\private.kvq", "C:\\private.mrg"}) {
        ASSERT_EQ(chmod(QFile::encodeName(paths::ToHost(name)), 0600), 0);
    }
    const auto link = [&](const QByteArray& name, const char* target, uid_t owner) {
        ASSERT_EQ(symlink(QFile::encodeName(paths::ToHost(target)), folder + name), 0);
        ASSERT_EQ(lchown(folder + name, owner, owner), 0);
    };
    link("theirs.kvq", "C:\\private.kvq", 4242);
    link("theirs.mrg", "C:\\private.mrg", 4242);
    Spool("good.kvq", "Good");

    ExpectFailure(Start(), "theirs.kvq", "another user's, which is not followed");
    ExpectFailure(Start("/Utheirs.kvq"), "theirs.kvq", "not followed");
    ExpectFailure(Start("/Mtheirs.mrg"), "theirs.mrg", "not followed");
    EXPECT_THAT(Printed(), ElementsAre("Good"));
    EXPECT_TRUE(InSpool("theirs.kvq"));
    EXPECT_TRUE(InSpool("theirs.mrg"));

    // The user's own link, and one of the folder's owner.
    link("mine.kvq", "C:\\private.kvq", geteuid());
    EXPECT_EQ(Start("/Umine.kvq").status, 0);
    ASSERT_EQ(lchown(folder, 4242, 4242), 0);
    EXPECT_EQ(Start("/Utheirs.kvq").status, 0);
    EXPECT_THAT(Printed(), ElementsAre("Good", "Private", "Private"));
    EXPECT_FALSE(InSpool("theirs.kvq"));
    EXPECT_TRUE(paths::IsFile("C:\\private.kvq"));
}

TEST_F(JobFiles, WithNoPrinterTheFileIsKept) {
    SetPrinters({});
    Spool("a.kvq", "Invoice");
    SpoolInvoice("b.mrg", "1001");
    WriteFile("D:\\c.kvq", CaptureFile().Text("Elsewhere").Bytes());
    ExpectFailure(Start(), "a.kvq", "printer");
    ExpectFailure(Start("/Mb.mrg"), "b.mrg", "printer");
    ExpectFailure(Start("/UD:\\c.kvq"), "c.kvq", "printer");

    EXPECT_THAT(SpoolFolder(), ElementsAre("a.kvq.failed", "b.mrg.failed"));
    EXPECT_THAT(paths::Find("D:\\*"), ElementsAre("c.kvq"));
}

TEST_F(JobFiles, FullDiskKeepsTheFile) {
    Start("/T");
    Spool("a.kvq", "Invoice");
    SpoolInvoice("b.mrg", "1001");
    for (const char* line : {"/Ua.kvq", "/Mb.mrg"}) {
        SCOPED_TRACE(line);
        const Outcome run = RunProcess(
            "sh",
            {"-c", "trap '' XFSZ; ulimit -f 1; exec \"$0\" \"$1\"", ProgramPath("pellrun"), line},
            HeadlessEnvironment());
        ExpectFailure(run, QByteArray(line).mid(2), "Disk full");
    }
    EXPECT_THAT(office.Jobs(), IsEmpty());
    EXPECT_THAT(SpoolFolder(), ElementsAre("a.kvq.failed", "b.mrg.failed"));
}

TEST_F(JobFiles, MissingFileIsReportedAndNothingElsePrints) {
    Spool("a.kvq", "Waiting");
    ExpectFailure(Start("/Ugone.kvq"), "GONE.KVQ", "not found");
    ExpectFailure(Start("/Mgone.mrg"), "GONE.MRG", "not found");
    EXPECT_THAT(SpoolFolder(), ElementsAre("a.kvq"));
}

// The business system writes names in its own code page.
TEST_F(JobFiles, NameInWindows1252PrintsAndIsSetAsideUnderItsOwnBytes) {
    const QByteArray folder = QFile::encodeName(paths::ToHost(kSpool)) + '/';
    const auto spool = [&](const QByteArray& name, const CaptureFile& file) {
        Spool("staged", file);
        ASSERT_EQ(rename(folder + "staged", folder + name), 0);
    };
    const auto exists = [&](const QByteArray& name) { return access(folder + name, F_OK) == 0; };

    spool("caf\xE9.kvq", CaptureFile().Text("Coffee"));
    EXPECT_EQ(Start().status, 0);
    EXPECT_THAT(Printed(), ElementsAre("Coffee"));
    EXPECT_FALSE(exists("caf\xE9.kvq"));

    // The command line that names it comes in the same code page.
    spool("caf\xE9.kvq", CaptureFile().Text("Named"));
    const QStringList in_code_page = {"sh", "-c", R"sh(exec "$0" "$(printf '/Ucaf\351.kvq')")sh"};
    EXPECT_EQ(Pellrun({}, HeadlessEnvironment(), in_code_page).Wait().status, 0);
    EXPECT_FALSE(exists("caf\xE9.kvq"));

    spool("b\xE4r.kvq", CaptureFile().Text("Above").Raw("").Text("Below"));
    ExpectFailure(Start(), "bär.kvq", "line 2");
    EXPECT_TRUE(exists("b\xE4r.kvq.failed"));

    spool("a\\b.kvq", CaptureFile().Text("Unreachable"));
    ExpectFailure(Start(), "a\\b.kvq", "not printed");
    EXPECT_TRUE(exists("a\\b.kvq"));
    EXPECT_THAT(Printed(), ElementsAre("Coffee", "Named", "Above"));
}

TEST_F(JobFiles, DocumentCutShortPrintsWhatWasDrawnAndFails) {
    Spool("a.kvq", CaptureFile().Text("Above").Raw("").Text("Below"));
    ExpectFailure(Start(), "a.kvq", "line 2");
    EXPECT_THAT(Printed(), ElementsAre("Above"));
    EXPECT_THAT(SpoolFolder(), ElementsAre("a.kvq.failed"));
}

// A file as long as a crash can leave one, which takes no room on the disk.
void SpoolHugeLine(const QString& name, const QByteArray& before, const QByteArray& start) {
    Workshop::WriteFile(name, before + start);
    QFile file(paths::ToHost(name));
    ASSERT_TRUE(file.resize(300'000'000));
}

// Megabytes of the largest resident size that pellrun reached on its way to the outcome.
std::pair<Outcome, double> MeasuredStart(const QString& line = {}) {
    QProcessEnvironment environment = Workshop::HeadlessEnvironment();
    environment.insert("ASAN_OPTIONS", "detect_leaks=0:quarantine_size_mb=8");
    QStringList arguments{"-f", "%M", "-o", "peak", ProgramPath("pellrun")};
    if (!line.isEmpty()) arguments << line;
    const Outcome run = RunProcess("/usr/bin/time", arguments, environment);
    return {run, Workshop::ReadFile("peak").trimmed().split('\n').last().toDouble() / 1024};
}

TEST_F(JobFiles, HugeLineEndsTheDocumentAsCutShortWithoutFillingMemory) {
    const QByteArray start = "PRINTTEXT:," + QByteArray("41").repeated(1000);
    SpoolHugeLine(kSpool + "a.kvq", CaptureFile().Text("Above").Bytes(), start);
    auto [run, peak] = MeasuredStart();
    ExpectFailure(run, "a.kvq", "line 2");
    EXPECT_LT(peak, 200);
    EXPECT_THAT(Printed(), ElementsAre("Above"));
    EXPECT_THAT(SpoolFolder(), ElementsAre("a.kvq.failed"));

    const QByteArray merge = "[REPORT]\r\nhuge.rpt\r\n[STATIC]\r\nINV_NO~1\r\n";
    SpoolHugeLine(kSpool + "b.mrg", merge + "[STREAM]\r\n", "INVPART_PARTNUM~");
    std::tie(run, peak) = MeasuredStart("/Mb.mrg");
    ExpectFailure(run, "b.mrg", "Cut short at line 6: The line is longer than 4 MB");
    EXPECT_LT(peak, 200);

    WriteFile(kSpool + "c.mrg", merge);
    SpoolHugeLine(kTemplates + "huge.rpt", "", "BOXEXTENDED,");
    std::tie(run, peak) = MeasuredStart("/Mc.mrg");
    ExpectFailure(run, "huge.rpt", "line 1");
    EXPECT_LT(peak, 200);
}

TEST_F(JobFiles, HugeRawFileReachesThePrinterWithoutFillingMemory) {
    SpoolHugeLine("C:\\terms.prn", "",
                  "\x1b"
                  "E");
    WriteFile(kSpool + "a.mrg",
              "[REPORT]\r\ndefault.rpt\r\n\r\n1\r\nC:\\terms.prn\r\n"
              "[STATIC]\r\nINV_NO~1\r\n[STREAM]\r\nINVPART_PARTNUM~A\r\n");
    const auto [run, peak] = MeasuredStart("/Ma.mrg");
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_LT(peak, 200);
    const std::vector<SpooledJob> jobs = office.Jobs();
    const auto raw = std::ranges::find_if(
        jobs, [](const SpooledJob& job) { return job.ticket["raw"].toBool(); });
    ASSERT_NE(raw, jobs.end());
    EXPECT_EQ(QFileInfo(raw->path).size(), 300'000'000);
}

TEST_F(JobFiles, FileWithoutCarriageReturnsDoesNotPassForPrinted) {
    QByteArray bytes = CaptureFile().Add("FONTSIZE", 10).Text("Unread").Bytes();
    WriteFile(kSpool + "a.kvq", bytes.replace("\r", ""));
    ExpectFailure(Start(), "a.kvq", "CR LF");
    EXPECT_THAT(SpoolFolder(), ElementsAre("a.kvq.failed"));
}

TEST_F(JobFiles, FileStillBeingWrittenIsLeftForALaterStart) {
    FileWriter writer(kSpool + "a.kvq");
    Spool("b.kvq", "Ready");
    EXPECT_EQ(Start().status, 0);
    writer.Write(CaptureFile().Text("Slow").Bytes());
    writer.Close();
    EXPECT_EQ(Start().status, 0);
    EXPECT_THAT(Printed(), ElementsAre("Ready", "Slow"));
}

TEST_F(JobFiles, UnknownWordAndTrailingPaddingAreNoFailure) {
    Spool("a.kvq", CaptureFile().Add("locate", 1, 1).Text("Whole").Raw("").Raw("\x1A"));
    const Outcome run = Start();
    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(run.err, HasText("Unknown print capture command: locate"));
    EXPECT_THAT(Printed(), ElementsAre("Whole"));
    EXPECT_THAT(SpoolFolder(), IsEmpty());
}

TEST_F(JobFiles, UnknownWordsAreNamedWithTheirFileAFewAtATime) {
    CaptureFile damaged = CaptureFile().Text("Whole").Add(QByteArray(1 << 20, 'W').constData(), 1);
    for (int line = 0; line < 199; ++line) damaged.Add("BOGUS", 1);
    Spool("a.kvq", damaged);
    const Outcome run = Start();
    EXPECT_EQ(run.status, 0);
    const QList<QByteArray> lines = run.err.trimmed().split('\n');
    ASSERT_THAT(lines, SizeIs(6)) << run.err.left(1000).toStdString();
    EXPECT_THAT(lines, Each(HasText("a.kvq: ")));
    EXPECT_THAT(lines[0], HasText(": Unknown print capture command: " + QByteArray(40, 'W') + "…"));
    EXPECT_THAT(lines[5],
                HasText("a.kvq: 195 more unknown print capture commands were passed over"));
    EXPECT_THAT(Printed(), ElementsAre("Whole"));
}

TEST_F(JobFiles, FileOfWordsNotUnderstoodFailsButOneThatDrawsNothingOnPurposeDoesNot) {
    struct Case {
        const char* name;
        CaptureFile file;
        bool fails;
        size_t jobs;
    };
    const Case cases[] = {
        {"unknown.kvq", CaptureFile().Add("SHADE", 1).Add("PRINTLABEL", "x"), true, 0},
        {"settings.kvq", CaptureFile().Add("FONTSIZE", 12).Add("LOCATE", 5, 5), false, 0},
        {"empty.kvq", CaptureFile(), false, 0},
        {"tiny.kvq", CaptureFile().Add("SHADE", 1).Add("FONTSIZE", 0.01).Text("Small"), false, 1},
    };
    for (const Case& given : cases) {
        SCOPED_TRACE(given.name);
        const size_t before = office.Jobs().size();
        Spool(given.name, given.file);
        const Outcome run = Start(QString("/U") + given.name);
        if (given.fails) {
            ExpectFailure(run, given.name, "2 of its lines were not understood");
            EXPECT_TRUE(paths::Exists(kSpool + given.name + ".failed"));
        } else {
            EXPECT_EQ(run.status, 0);
            EXPECT_FALSE(paths::Exists(kSpool + given.name));
        }
        EXPECT_EQ(office.Jobs().size(), before + given.jobs);
    }
}

TEST_F(JobFiles, MergeFileGoesOnlyWhenEveryListedTemplatePrinted) {
    Start("/T");
    WriteFile(kTemplates + "wide.rpt", ReadFile(kTemplates + "default\\land.rpt"));
    SpoolInvoice("a.mrg", "1001");
    EXPECT_EQ(Start("/Ma.mrg /Owide.rpt;default.rpt").status, 0);
    EXPECT_THAT(Printed(), AllOf(SizeIs(2), Each(HasText("GASKET"))));
    EXPECT_EQ(office.Jobs().at(0).ticket["orientation"].toInt(), 2);
    EXPECT_EQ(office.Jobs().at(1).ticket["orientation"].toInt(), 1);
    EXPECT_THAT(SpoolFolder(), IsEmpty());

    SpoolInvoice("b.mrg", "1002");
    ExpectFailure(Start("/Mb.mrg /Ogone.rpt;default.rpt"), "b.mrg", ".failed");
    EXPECT_THAT(office.Jobs(), SizeIs(3));
    EXPECT_THAT(SpoolFolder(), ElementsAre("b.mrg.failed"));
}

TEST_F(JobFiles, KilledJobLeavesItsFileForTheNextStart) {
    // Each document's messages are written as it ends. Nobody reads them, so the job stalls once
    // the pipe is full, some way into the file.
    constexpr int kDocuments = 150;
    CaptureFile listing;
    for (int i = 0; i < kDocuments; ++i) {
        listing.Text("Part");
        for (int j = 0; j < 6; ++j) listing.Raw("UNKNOWN" + QByteArray(100, 'X') + ':');
        listing.Add("ENDDOC");
    }
    Spool("a.kvq", listing);

    QProcess job;
    job.setProcessEnvironment(HeadlessEnvironment());
    job.start("sh", {"-c", "mkfifo stall && exec \"$0\" 2<>stall", ProgramPath("pellrun")});
    EXPECT_TRUE(WaitUntil([&] { return !office.Jobs().empty(); }));
    job.kill();
    job.waitForFinished(-1);
    EXPECT_THAT(SpoolFolder(), ElementsAre("a.kvq"));
    const qsizetype before = Printed().size();
    EXPECT_LT(before, kDocuments);

    EXPECT_EQ(Start().status, 0);
    EXPECT_THAT(Printed(), SizeIs(before + kDocuments));
    EXPECT_THAT(SpoolFolder(), IsEmpty());
}

TEST_F(JobFiles, NewDocumentUnderTheSameNameIsLeftAlone) {
    for (const std::optional<QString>& failure : {std::optional<QString>(), {"refused"}}) {
        for (const bool in_place : {false, true}) {
            WriteFile(kSpool + "a.kvq", "old");
            auto file = JobFile::Claim(kSpool + "a.kvq", JobFile::Origin::Named, kSpool);
            if (!in_place) files::Remove(kSpool + "a.kvq");
            FileWriter writer(kSpool + "a.kvq");
            writer.Write("new");
            writer.Close();
            file->DocumentEnded(failure);
            file.reset();
            EXPECT_EQ(ReadFile(kSpool + "a.kvq"), "new");
        }
    }
}

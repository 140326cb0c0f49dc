#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include <QDir>
#include <QFile>
#include <QImage>

#include "elements/image_element.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "templates/template_file.h"
#include "workshop.h"

namespace {

using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

constexpr uid_t kAttacker = 4242;
constexpr uid_t kBusiness = 4244;

QByteArray Host(const QString& path) { return QFile::encodeName(paths::ToHost(path)); }

void Give(const QByteArray& host_path, uid_t owner) {
    ASSERT_EQ(lchown(host_path, owner, owner), 0) << host_path.constData();
}

void Link(const QByteArray& target, const QByteArray& link, uid_t owner) {
    ASSERT_EQ(symlink(target, link), 0) << link.constData();
    Give(link, owner);
}

// A host path as a command line names it.
QString OnZ(const QString& host_path) { return "Z:" + QString(host_path).replace(u'/', u'\\'); }

// Documents of other users of the machine, beside private ones of this user's. The test runs as
// root, which is this user, and gives files and links away to the others.
class Strangers : public Workshop {
public:
    static constexpr const char* kSecrets[] = {"secret.kvq", "secret.mrg", "secret.png",
                                               "secret.prn"};

    Strangers() {
        WriteFile("C:\\docs\\secret.kvq", CaptureFile().Text("SECRET OF RUNNER").Bytes());
        SpoolInvoice("staged", "SECRET");
        EXPECT_EQ(rename(Host(kSpool + "staged"), Host("C:\\docs") + "/secret.mrg"), 0);
        WriteFile("C:\\docs\\secret.prn", "SECRET OF RUNNER");
        QImage black(60, 60, QImage::Format_RGB32);
        black.fill(Qt::black);
        EXPECT_TRUE(black.save(paths::ToHost("C:\\docs") + "/secret.png", "PNG"));
        for (const char* name : kSecrets) {
            EXPECT_EQ(chmod(Host("C:\\docs") + "/" + name, 0600), 0);
        }
        EXPECT_EQ(chmod(Host("C:\\docs"), 0700), 0);
        // The rest of the installation may be searched by anyone, as a home folder often is.
        EXPECT_EQ(chmod(QFile::encodeName(HostPath("")), 0755), 0);
    }

    static QByteArray HostSpool() { return Host(kSpool) + '/'; }

    // Every job's text, PDF or raw.
    QStringList Output() const {
        QStringList texts;
        for (const SpooledJob& job : office.Jobs()) {
            if (job.ticket["raw"].toBool()) {
                QFile raw(job.path);
                EXPECT_TRUE(raw.open(QIODevice::ReadOnly));
                texts.append(QString::fromLatin1(raw.readAll()));
            } else {
                texts.append(Pdf(job.path).Text());
            }
        }
        return texts;
    }

    void ExpectOursUntouched() const {
        EXPECT_THAT(QDir(paths::ToHost("C:\\docs"))
                        .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                    ElementsAre("secret.kvq", "secret.mrg", "secret.png", "secret.prn"));
        EXPECT_EQ(ReadFile("C:\\docs\\secret.prn"), "SECRET OF RUNNER");
        for (const QString& text : Output())
            EXPECT_FALSE(text.contains("SECRET")) << text.toStdString();
    }

    // One failed document, one line, which names the link at fault.
    static void ExpectRefused(const Outcome& run, const QByteArray& name, const QString& link) {
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        EXPECT_THAT(run.err, AllOf(HasText(name + ": not printed"),
                                   HasText("reached through " + link.toUtf8()),
                                   HasText("another user's, which is not followed")));
    }
};

// Swaps the names that it is given for links to a private file or folder and back, as fast as it
// can, as a user who may rename the entries of the spool folder would.
class Swapper {
public:
    Swapper(QByteArray folder, QByteArray capture, QByteArray merge, QByteArray private_folder)
        : folder_(std::move(folder)),
          capture_(std::move(capture)),
          merge_(std::move(merge)),
          private_folder_(std::move(private_folder)) {
        thread_ = std::thread([this] { Run(); });
    }
    ~Swapper() {
        done_ = true;
        thread_.join();
    }

    // While the names are as they were given; the names to swap from then on.
    template <typename Change>
    void Between(Change change) {
        const std::lock_guard guard(mutex_);
        names_ = change();
    }

private:
    void Run() {
        for (int round = 0; !done_ && round < 1'000'000; ++round) {
            {
                const std::lock_guard guard(mutex_);
                for (const QByteArray& name : names_) Swap(name);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    // The link is the other user's from the start, as root could otherwise make one of its own.
    void Swap(const QByteArray& name) const {
        const QByteArray path = folder_ + name, aside = folder_ + '.' + name,
                         link = folder_ + ".link-" + name;
        unlink(link);
        const QByteArray& target = !name.contains('.')     ? private_folder_
                                   : name.endsWith(".mrg") ? merge_
                                                           : capture_;
        if (symlink(target, link) != 0 || lchown(link, kAttacker, kAttacker) != 0 ||
            rename(path, aside) != 0) {
            return;
        }
        rename(link, path);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        unlink(path);
        rename(aside, path);
    }

    const QByteArray folder_, capture_, merge_, private_folder_;
    std::mutex mutex_;
    QByteArrayList names_;
    std::atomic<bool> done_ = false;
    std::thread thread_;
};

// Whatever the moment of the swap, on every road that claims a file, what is printed is the file
// that was claimed, or nothing, and our own file is neither deleted nor renamed.
TEST_F(Strangers, AFileSwappedAfterItsClaimNeverGivesWayToTheOneThatTakesItsName) {
    ASSERT_EQ(chmod(HostSpool(), 0777), 0);
    Swapper swapper(HostSpool(), Host("C:\\docs\\secret.kvq"), Host("C:\\docs\\secret.mrg"),
                    Host("C:\\docs"));
    const auto give = [&](const QByteArrayList& names) {
        swapper.Between([&] {
            QDir spool(paths::ToHost(kSpool));
            for (const QFileInfo& left : spool.entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                             QDir::System | QDir::NoDotAndDotDot)) {
                if (left.isDir() && !left.isSymLink()) {
                    QDir(left.filePath()).removeRecursively();
                } else {
                    spool.remove(left.fileName());
                }
            }
            for (const QByteArray& name : names) {
                if (!name.contains('.')) {
                    // Their folder, with a merge file of the name that one of ours has.
                    QDir().mkpath(paths::ToHost(kSpool) + '/' + name);
                    SpoolInvoice(name + "\\secret.mrg", "HARMLESS");
                    Give(HostSpool() + name + "/secret.mrg", kAttacker);
                } else if (name.endsWith(".mrg")) {
                    SpoolInvoice(name, "HARMLESS");
                } else {
                    Spool(name, "HARMLESS");
                }
                Give(HostSpool() + name, kAttacker);
            }
            return names;
        });
    };
    const std::pair<QByteArray, QString> kRoads[] = {
        {"a.kvq", "/Ua.kvq"}, {"a.mrg", "/Ma.mrg"},       {"a.kvq", ""},
        {"a.kvq", "/#a.kvq"}, {"ad", "/Mad\\secret.mrg"},
    };
    for (const auto& [name, line] : kRoads) {
        for (int run = 0; run < 40; ++run) {
            give({name});
            Start(line);
        }
    }
    QByteArrayList names;
    QByteArray lines;
    for (int number = 0; number < 40; ++number) {
        names.append(QByteArray::number(number) + ".kvq");
        lines += "/U" + names.back() + '\n';
    }
    give(names);
    Pellrun resident({"/R", "/T"}, HeadlessEnvironment());
    HandOver(lines + "/V\n");
    resident.Wait();
    give({});

    const QStringList output = Output();
    EXPECT_THAT(output, Each(HasText("HARMLESS")));
    EXPECT_THAT(output, Not(IsEmpty()));
    ExpectOursUntouched();
}

// Another user's link to a private folder of ours, above the job's file in a shared folder or in
// the spool folder, and another user's link in the middle of a chain that the spool folder's owner
// began.
TEST_F(Strangers, ALinkOfAnotherUsersAnywhereOnTheWayIsNamedAndNothingIsPrintedOrDeleted) {
    WriteFile("C:\\docs\\empty.txt", "");
    const QString shared = HostPath("shared");
    QDir().mkpath(shared);
    ASSERT_EQ(chmod(QFile::encodeName(shared), 01777), 0);
    const QByteArray docs = Host("C:\\docs");
    Link(docs, QFile::encodeName(shared) + "/ad", kAttacker);
    ASSERT_EQ(chmod(HostSpool(), 01777), 0);
    Link(docs, HostSpool() + "ad", kAttacker);

    const QString exports = HostPath("exports");
    QDir().mkpath(exports);
    ASSERT_EQ(chmod(QFile::encodeName(exports), 0777), 0);
    Link(docs + "/secret.kvq", QFile::encodeName(exports) + "/inv.kvq", kAttacker);

    ExpectRefused(Start("/U" + OnZ(shared + "/ad/secret.kvq")), "secret.kvq", shared + "/ad");
    ExpectRefused(Start("/U" + OnZ(shared + "/ad/empty.txt")), "empty.txt", shared + "/ad");
    ExpectRefused(Start("/Mad\\secret.mrg"), "secret.mrg", paths::ToHost(kSpool) + "/ad");
    EXPECT_TRUE(paths::IsFile("C:\\docs\\empty.txt"));
    QFile::remove(paths::ToHost("C:\\docs\\empty.txt"));

    // The spool folder of the business system, which links to what it exported.
    QFile::remove(HostSpool() + "ad");
    ASSERT_EQ(chmod(HostSpool(), 0770), 0);
    Give(HostSpool().chopped(1), kBusiness);
    Link(QFile::encodeName(exports) + "/inv.kvq", HostSpool() + "a.kvq", kBusiness);
    ExpectRefused(Start("/Ua.kvq"), "a.kvq", exports + "/inv.kvq");
    ExpectRefused(Start(), "a.kvq", exports + "/inv.kvq");
    EXPECT_TRUE(QFileInfo(HostSpool() + "a.kvq").isSymLink());
    EXPECT_THAT(Output(), IsEmpty());
    ExpectOursUntouched();

    // Its own links, this user's, and root's, through folders of any of them, still print.
    WriteFile(OnZ(exports + "/theirs.kvq"), CaptureFile().Text("Exported").Bytes());
    Link(QFile::encodeName(exports) + "/theirs.kvq", HostSpool() + "b.kvq", kBusiness);
    Link(QFile::encodeName(exports), HostSpool() + "out", kBusiness);
    Link(QFile::encodeName(exports) + "/theirs.kvq", QFile::encodeName(shared) + "/mine.kvq",
         geteuid());
    EXPECT_EQ(Start("/Ub.kvq").status, 0);
    WriteFile(OnZ(exports + "/theirs.kvq"), CaptureFile().Text("Exported").Bytes());
    const Outcome through = Start("/U" + kSpool + "out\\theirs.kvq");
    EXPECT_EQ(through.status, 0) << through.err.toStdString();
    WriteFile(OnZ(exports + "/theirs.kvq"), CaptureFile().Text("Exported").Bytes());
    EXPECT_EQ(Start("/U" + OnZ(shared + "/mine.kvq")).status, 0);
    EXPECT_THAT(Output(), ElementsAre("Exported", "Exported", "Exported"));
}

// A document of another user's names files of ours, directly or through a link of theirs: they
// are missing to it. Files that the other user could read too, and every file that our own
// documents name, are there.
TEST_F(Strangers, FilesThatAnotherUsersDocumentNamesAreOnlyThoseThatUserCouldRead) {
    ASSERT_EQ(chmod(HostSpool(), 0777), 0);
    const QString theirs = HostPath("theirs");
    QDir().mkpath(theirs);
    Give(QFile::encodeName(theirs), kAttacker);
    QImage grey(60, 60, QImage::Format_RGB32);
    grey.fill(Qt::darkGray);
    ASSERT_TRUE(grey.save(theirs + "/own.png", "PNG"));
    WriteFile(OnZ(theirs + "/own.prn"), "OWN RAW");
    for (const char* name : {"/own.png", "/own.prn"})
        Give(QFile::encodeName(theirs) + name, kAttacker);
    Link(Host("C:\\docs\\secret.png"), HostSpool() + "logo.png", kAttacker);
    Link(Host("C:\\docs\\secret.prn"), HostSpool() + "terms.prn", kAttacker);
    const QString spool = paths::ToHost(kSpool);

    const auto picture = [](const QString& path) {
        return CaptureFile().Add("IMAGE", 0, 0, path.toUtf8());
    };
    const auto raw = [](const QString& path) {
        return QByteArray("[REPORT]\r\ndefault.rpt\r\n\r\n1\r\n") + path.toUtf8() +
               "\r\n[STATIC]\r\nINV_NO~1\r\n[STREAM]\r\nINVPART_PARTNUM~A\r\n";
    };
    struct Case {
        const char* what;
        QByteArray file;
        bool merge;
        uid_t owner;
        bool shown;  // whether what it names reaches the printer
    };
    const Case cases[] = {
        {"their picture of ours", picture("C:\\docs\\secret.png").Bytes(), false, kAttacker, false},
        {"their picture through their link", picture(OnZ(spool + "/logo.png")).Bytes(), false,
         kAttacker, false},
        {"their picture of their own", picture(OnZ(theirs + "/own.png")).Bytes(), false, kAttacker,
         true},
        {"our picture of ours", picture("C:\\docs\\secret.png").Bytes(), false, geteuid(), true},
        {"their raw file of ours", raw("C:\\docs\\secret.prn"), true, kAttacker, false},
        {"their raw file through their link", raw(OnZ(spool + "/terms.prn")), true, kAttacker,
         false},
        {"their raw file of their own", raw(OnZ(theirs + "/own.prn")), true, kAttacker, true},
        {"our raw file of ours", raw("C:\\docs\\secret.prn"), true, geteuid(), true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const std::size_t before = office.Jobs().size();
        const QString name = test.merge ? "a.mrg" : "a.kvq";
        WriteFile(kSpool + name, test.file);
        Give(Host(kSpool + name), test.owner);
        const Outcome run = Start((test.merge ? "/M" : "/U") + name);
        const std::vector<SpooledJob> jobs = office.Jobs();
        const auto raw_jobs = std::count_if(jobs.begin() + before, jobs.end(), [](const auto& job) {
            return job.ticket["raw"].toBool();
        });
        if (test.merge) {
            // The invoice prints, and a raw file that is missing fails the document.
            EXPECT_EQ(raw_jobs, test.shown ? 1 : 0);
            EXPECT_EQ(run.status, test.shown ? 0 : 1) << run.err.toStdString();
        } else {
            // A picture that is missing is no fault, and draws nothing.
            EXPECT_EQ(run.status, 0) << run.err.toStdString();
            EXPECT_EQ(jobs.size() - before, test.shown ? 1u : 0u);
        }
        EXPECT_TRUE(paths::IsFile("C:\\docs\\secret.prn"));
    }
}

// The same for the pictures of the elements of their capture files, and of a template that their
// merge file chose with its folder. A template of our own template folder shows what it always
// shows, for whoever's data.
TEST_F(Strangers, PicturesOfTheirElementsAndTemplatesAreJudgedAsTheirDocuments) {
    ASSERT_EQ(chmod(HostSpool(), 0777), 0);
    ImageElement secret;
    secret.image_file = "C:\\docs\\secret.png";
    const QByteArray form = TemplateText({secret.WriteOutput()}, false);
    const QString theirs = HostPath("theirs");
    QDir().mkpath(theirs);
    Give(QFile::encodeName(theirs), kAttacker);
    WriteFile(OnZ(theirs + "/pic.rpt"), form);
    Give(QFile::encodeName(theirs) + "/pic.rpt", kAttacker);
    WriteFile(kTemplates + "pic.rpt", form);
    ASSERT_EQ(chmod(Host(kTemplates + "pic.rpt"), 0600), 0);
    const auto merge = [](const QString& form_path) {
        return "[REPORT]\r\n" + form_path.toUtf8() + "\r\n[STATIC]\r\nINV_NO~1\r\n";
    };
    const auto inked = [](const SpooledJob& job) {
        return !InkBounds(Pdf(job.path).Raster(1, 30)).isNull();
    };

    struct Case {
        const char* what;
        QByteArray file;
        const char* name;
        bool shown;
    };
    const Case cases[] = {
        {"their element", CaptureFile().Add("IMAGEEXTENDED", secret.CopyOut()).Bytes(), "a.kvq",
         false},
        {"their template", merge(OnZ(theirs + "/pic.rpt")), "a.mrg", false},
        {"our template", merge("pic.rpt"), "a.mrg", true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const std::size_t before = office.Jobs().size();
        WriteFile(kSpool + test.name, test.file);
        Give(Host(kSpool + test.name), kAttacker);
        const Outcome run =
            Start(QString(test.name).endsWith(".mrg") ? QString("/Ma.mrg") : "/Ua.kvq");
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        const std::vector<SpooledJob> jobs = office.Jobs();
        EXPECT_EQ(std::count_if(jobs.begin() + before, jobs.end(), inked), test.shown ? 1 : 0);
    }

    // Our template, which they name with its folder, is missing to them.
    WriteFile(kSpool + "a.mrg", merge(kTemplates + "pic.rpt"));
    Give(Host(kSpool + "a.mrg"), kAttacker);
    const Outcome run = Start("/Ma.mrg");
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasText("could not be opened"));
}

// A link of another user's anywhere on the way to the file that steers the program, and a file
// that cannot be read as one, are named.
TEST_F(Strangers, ASteeringFileThatIsIgnoredIsNamedWhateverIgnoresIt) {
    const QString theirs = HostPath("theirs");
    QDir().mkpath(theirs + "/inner");
    ASSERT_EQ(chmod(QFile::encodeName(theirs), 0777), 0);
    WriteFile("own.1", "/#b.kvq");
    const QByteArray own = QFile::encodeName(QDir::current().absoluteFilePath("own.1"));
    Link(own, QFile::encodeName(theirs) + "/theirs.1", kAttacker);
    QFile::copy("own.1", theirs + "/inner/own.1");
    Link(QFile::encodeName(theirs) + "/inner", QFile::encodeName(theirs) + "/folder", kAttacker);

    const std::pair<std::function<void()>, QByteArray> kIgnored[] = {
        {[&] { Link(QFile::encodeName(theirs) + "/theirs.1", "pellmark.1", geteuid()); },
         "it is reached through another user's link"},
        {[&] { Link(QFile::encodeName(theirs) + "/folder/own.1", "pellmark.1", geteuid()); },
         "it is reached through another user's link"},
        {[&] { ASSERT_EQ(mkfifo("pellmark.1", 0600), 0); }, "it is not a plain file"},
        {[&] {
             QFile line("pellmark.1");
             ASSERT_TRUE(line.open(QIODevice::WriteOnly));
             line.write(QByteArray(LineReader::kLongestLine + 1, 'x'));
         },
         "its first line is longer than 4 MB"},
    };
    for (const auto& [make, reason] : kIgnored) {
        SCOPED_TRACE(reason.toStdString());
        Spool("b.kvq", "Slipped in");
        Spool("a.kvq", "Asked for");
        make();
        const Outcome run = Start("/Ua.kvq");
        QFile::remove("pellmark.1");
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "pellrun: pellmark.1: ignored, since " + reason + '\n');
    }
    EXPECT_THAT(Output(), ElementsAre("Asked for", "Asked for", "Asked for", "Asked for"));

    // Through a link of root's, and one of the user's own, it is obeyed.
    Link(own, "own-link.1", geteuid());
    Link(QDir::current().absoluteFilePath("own-link.1").toUtf8(), "pellmark.1", 0);
    Spool("a.kvq", "Asked for");
    EXPECT_EQ(Start("/Ua.kvq").err, "");
    EXPECT_THAT(Output().mid(4), ElementsAre("Slipped in"));
}

}  // namespace

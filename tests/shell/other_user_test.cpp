#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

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
        qunsetenv("XDG_RUNTIME_DIR");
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

}  // namespace

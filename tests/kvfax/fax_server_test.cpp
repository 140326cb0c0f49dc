#include <unistd.h>

#include "fax_bench.h"
#include "kvfax/fax_thread.h"
#include "skein/thread_manager.h"

namespace {

using testing::ElementsAre;
using FaxServer = FaxBench;

struct Reports : ThreadManagerInterface {
    void ThreadPulse(const QVariant& data, std::int32_t) override {
        log << "pulse " + data.toString();
    }
    void CleanupThread(std::int32_t, bool success, const QVariant& custom) override {
        log << (success ? "sent " : "failed ") + custom.toString();
    }

    QStringList log;
};

QStringList Job(const QString& file) { return {file, "5550100", "True", "", "0", "0", "3"}; }

TEST_F(FaxServer, JobsRunLaterInTheirOrderAndEachReportsItsEnd) {
    SavePort();
    ScriptEfax("exit 0");
    Reports reports;
    for (const QStringList& data : {Job(MakeFax()), Job("C:\\lost.fax"), Job("").mid(0, 6)}) {
        const auto job = std::make_shared<FaxThread>();
        job->SetThreadManager(&reports);
        job->Execute(true, data);
    }
    EXPECT_TRUE(reports.log.isEmpty());

    WaitUntil([&] { return reports.log.size() == 4; });
    EXPECT_THAT(reports.log,
                ElementsAre("sent ok", HasText("pulse The specified send file is not a valid"),
                            HasText("failed The specified send file is not a valid"),
                            "failed Subscript out of range"));
    EXPECT_THAT(message_log.Texts(),
                ElementsAre("(FaxThread.Execute) Error: 9,Subscript out of range"));
}

TEST_F(FaxServer, HangsUpAndEndsWhenItsClientGoesInMidCall) {
    SavePort();
    line.Expect({FarEnd::StallsInMidPage});
    std::optional<ThreadManager> manager(std::in_place);
    manager->Execute("kvfax.faxthread", Job(MakeFax()), "A");
    ASSERT_TRUE(WaitForPage(1));
    const qint64 server = ChildProcess(getpid(), "KVFax");
    ASSERT_NE(server, 0);

    manager.reset();
    EXPECT_FALSE(IsRunning(server));
    EXPECT_TRUE(WaitUntil([&] { return line.Calls()[0].ended; }));
}

TEST_F(FaxServer, StartedByHandItSaysSoAndEnds) {
    const Outcome outcome = RunProgram("KVFax", {});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.err, HasText("the print manager starts this program"));
}

}  // namespace

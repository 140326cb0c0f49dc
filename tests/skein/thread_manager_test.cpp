#include "skein/thread_manager.h"

#include "support/installation.h"

namespace {

using testing::ElementsAre;

// Writes what is asked of it into the log that the manager's signals go to.
class Job : public ManagedThread {
public:
    Job(int id, QStringList& log) : id_(id), log_(log) {}
    ~Job() override { Note("gone"); }

    std::int32_t ThreadID() override { return id_; }
    void ReleaseThreadManager() override { Note("released"); }
    void StopThread(bool silent) override {
        Note(silent ? "stop silently" : "stop");
        throw RunError(RunError::kDeviceError);
    }
    void Execute(bool async, const QVariant& custom) override {
        if (custom == "bad") throw RunError(RunError::kTypeMismatch);
        Note((async ? "later " : "now ") + custom.toString());
    }

private:
    void Note(const QString& text) { log_ << QString("job %1 %2").arg(id_).arg(text); }

    int id_;
    QStringList& log_;
};

class JobManager : public testing::Test {
public:
    JobManager() {
        manager.emplace([this](const QString& name) {
            if (name != "Job") throw RunError(RunError::kCannotCreateObject);
            return std::make_shared<Job>(++created, log);
        });
        QObject::connect(&*manager, &ThreadManager::Started, [this](QVariant slot, QString id) {
            log << "started " + id + " in " + slot.toString();
        });
        QObject::connect(&*manager, &ThreadManager::Pulse, [this](QVariant data, QString id) {
            log << "pulse " + id + ' ' + data.toString();
        });
        QObject::connect(&*manager, &ThreadManager::Completed,
                         [this](bool success, QVariant custom, QString id) {
                             log << (success ? "done " : "failed ") + id + ' ' + custom.toString();
                         });
        QObject::connect(
            &*manager, &ThreadManager::Error, [this](const RunError& error, QVariant, QString id) {
                log << QString("%1 %2 %3").arg(error.source()).arg(error.number()).arg(id);
            });
    }

    QStringList TakeLog() { return std::exchange(log, {}); }

    int created = 0;
    QStringList log;
    std::optional<ThreadManager> manager;
};

TEST_F(JobManager, ReportsReachTheirOwnJobAndAFreedSlotGetsAFreshObject) {
    manager->Execute("Job", "x", "A");
    manager->Execute("Job", "y", "B");
    manager->ThreadPulse("busy", 2);
    manager->CleanupThread(1, true, "ok");
    manager->Execute("Job", "z", "C");
    EXPECT_THAT(TakeLog(),
                ElementsAre("job 1 later x", "started A in 0", "job 2 later y", "started B in 1",
                            "pulse B busy", "job 1 released", "done A ok", "job 1 gone",
                            "job 3 later z", "started C in 0"));
    EXPECT_EQ(manager->Count(), 2);

    manager.reset();
    EXPECT_THAT(log, testing::UnorderedElementsAre("job 3 released", "job 2 released", "job 3 gone",
                                                   "job 2 gone"));
}

TEST_F(JobManager, AFailureBecomesOneErrorAndTouchesNoOtherJob) {
    manager->Execute("Job", "x", "A");
    TakeLog();
    EXPECT_EQ(manager->CreateManagedThread("Unknown", "B"), 0);
    manager->Execute("Unknown", "y", "C");
    manager->Execute("Job", "bad", "D");
    manager->CleanupThread(99, true, "ok");
    EXPECT_THROW(manager->ThreadPulse("?", 99), RunError);
    manager->CleanupThread(1, false, "no");
    EXPECT_THAT(
        log, ElementsAre("ThreadManager.CreateManagedThread 429 B", "ThreadManager.Execute 429 C",
                         "ThreadManager.Execute 13 D", "ThreadManager.CleanupThread 9 ",
                         "job 1 released", "failed A no"));
}

TEST_F(JobManager, StoppingAsksEveryBusyJobEvenIfOneRefuses) {
    manager->Execute("Job", "x", "A");
    manager->Execute("Job", "y", "B");
    EXPECT_EQ(manager->CreateManagedThread("Job"), 2);
    TakeLog();
    manager->StopAllThreads(false);
    EXPECT_THAT(TakeLog(), ElementsAre("job 1 stop", "job 2 stop"));
    manager->StopAllThreads(true);
    EXPECT_THAT(log, ElementsAre("job 1 stop", "job 1 released", "job 2 stop", "job 2 released"));
}

}  // namespace

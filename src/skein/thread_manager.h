#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QObject>

#include "basics/run_error.h"
#include "skein/managed_thread.h"

// Starts jobs by programmatic identifier and turns their reports into signals, which are emitted
// inside the member that causes them. Only ThreadPulse throws; other failures become Error.
class ThreadManager : public QObject, public IThreadManager {
    Q_OBJECT

public:
    // Throws RunError when the class cannot be created.
    using Factory = std::function<std::shared_ptr<IManagedThread>(const QString& Class)>;

    // Jobs run in server processes.
    ThreadManager();
    explicit ThreadManager(Factory factory);
    ~ThreadManager() override;

    // Of slots, free and busy.
    std::int32_t Count() const { return static_cast<std::int32_t>(slots_.size()); }
    // The index of a new, free slot; 0 after a failure.
    std::int16_t CreateManagedThread(const QString& Class, const QString& AppId = {});
    void Execute(const QString& Class, const QVariant& Custom, const QString& AppId);
    void CleanupThread(std::int32_t ThreadID, bool Success, const QVariant& Custom) override;
    void ThreadPulse(const QVariant& data, std::int32_t ThreadID) override;
    // Each job then reports its own end, unless `silent`.
    void StopAllThreads(bool silent);

signals:
    // `Custom` is the index of the job's slot.
    void started(const QVariant& Custom, const QString& AppId);
    void Completed(bool Success, const QVariant& Custom, const QString& AppId);
    void Error(const RunError& Error, const QVariant& Custom, const QString& AppId);
    void Pulse(const QVariant& data, const QString& AppId);

private:
    struct ThreadSlot {
        std::shared_ptr<IManagedThread> Thread;
        QString ClassName;
        std::int32_t ThreadID = 0;
        bool Available = true;
        QString AppId;
    };

    ThreadSlot NewSlot(const QString& Class, const QString& AppId) const;
    std::int16_t AppendSlot(const QString& Class, const QString& AppId);
    std::int16_t SlotWithNewJob(const QString& Class);
    std::size_t SlotOf(std::int32_t ThreadID) const;
    void Report(const RunError& error, const char* member, const QVariant& Custom,
                const QString& AppId);

    Factory factory_;
    std::vector<ThreadSlot> slots_;
};

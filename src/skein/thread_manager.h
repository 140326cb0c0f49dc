#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QObject>

#include "basics/run_error.h"
#include "skein/managed_thread.h"

// Starts jobs by programmatic identifier and turns their reports into signals, which are emitted
// inside the member that causes them. Only ThreadPulse throws; other failures become Error.
class ThreadManager : public QObject, public ThreadManagerInterface {
    Q_OBJECT

public:
    // Throws RunError when the class cannot be created.
    using Factory = std::function<std::shared_ptr<ManagedThread>(const QString& class_name)>;

    // Jobs run in server processes.
    ThreadManager();
    explicit ThreadManager(Factory factory);
    ~ThreadManager() override;

    // Of slots, free and busy.
    std::int32_t Count() const { return static_cast<std::int32_t>(slots_.size()); }
    // The index of a new, free slot; 0 after a failure.
    std::int16_t CreateManagedThread(const QString& class_name, const QString& app_id = {});
    void Execute(const QString& class_name, const QVariant& custom, const QString& app_id);
    void CleanupThread(std::int32_t thread_id, bool success, const QVariant& custom) override;
    void ThreadPulse(const QVariant& data, std::int32_t thread_id) override;
    // Each job then reports its own end, unless `silent`.
    void StopAllThreads(bool silent);

signals:
    // `custom` is the index of the job's slot.
    void Started(const QVariant& custom, const QString& app_id);
    void Completed(bool success, const QVariant& custom, const QString& app_id);
    void Error(const RunError& error, const QVariant& custom, const QString& app_id);
    void Pulse(const QVariant& data, const QString& app_id);

private:
    struct ThreadSlot {
        std::shared_ptr<ManagedThread> job;
        QString class_name;
        std::int32_t thread_id = 0;
        bool available = true;
        QString app_id;
    };

    ThreadSlot NewSlot(const QString& class_name, const QString& app_id) const;
    std::int16_t AppendSlot(const QString& class_name, const QString& app_id);
    std::int16_t SlotWithNewJob(const QString& class_name);
    std::size_t SlotOf(std::int32_t thread_id) const;
    void Report(const RunError& error, const char* member, const QVariant& custom,
                const QString& app_id);

    Factory factory_;
    std::vector<ThreadSlot> slots_;
};

#include "skein/thread_manager.h"

#include <algorithm>
#include <limits>

#include <QCoreApplication>
#include <QPointer>

#include "skein/remote_thread.h"

ThreadManager::ThreadManager() : ThreadManager(CreateRemoteThread) {}

ThreadManager::ThreadManager(Factory factory) : factory_(std::move(factory)) {}

ThreadManager::~ThreadManager() {
    try {
        for (const ThreadSlot& slot : slots_) {
            if (slot.job) slot.job->ReleaseThreadManager();
        }
    } catch (const RunError& error) {
        Report(error, "Class_Terminate", {}, {});
    }
}

std::int16_t ThreadManager::CreateManagedThread(const QString& class_name, const QString& app_id) {
    try {
        return AppendSlot(class_name, app_id);
    } catch (const RunError& error) {
        Report(error, "CreateManagedThread", {}, app_id);
        return 0;
    }
}

void ThreadManager::Execute(const QString& class_name, const QVariant& custom,
                            const QString& app_id) {
    try {
        const std::int16_t index = SlotWithNewJob(class_name);
        slots_[index].available = false;
        slots_[index].app_id = app_id;
        const auto job = slots_[index].job;
        job->SetThreadManager(this);
        job->Execute(true, custom);
        emit Started(index, app_id);
    } catch (const RunError& error) {
        Report(error, "Execute", custom, app_id);
    }
}

void ThreadManager::CleanupThread(std::int32_t thread_id, bool success, const QVariant& custom) {
    QString app_id;
    try {
        const std::size_t index = SlotOf(thread_id);
        app_id = slots_[index].app_id;
        slots_[index].job->ReleaseThreadManager();
        const QPointer<ThreadManager> alive(this);
        emit Completed(success, custom, app_id);
        if (!alive) return;
        slots_[index].app_id.clear();
        slots_[index].available = true;
    } catch (const RunError& error) {
        Report(error, "CleanupThread", custom, app_id);
    }
}

void ThreadManager::ThreadPulse(const QVariant& data, std::int32_t thread_id) {
    emit Pulse(data, QString(slots_[SlotOf(thread_id)].app_id));
    // The job is waiting for this call, so the user must not get to wait for the job in it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ThreadManager::StopAllThreads(bool silent) {
    // A job may report, and its slot change, while it is being asked.
    for (const ThreadSlot& slot : std::vector(slots_)) {
        if (slot.available || !slot.job) continue;
        try {
            slot.job->StopThread(false);
        } catch (const RunError&) {
        }
        try {
            if (silent) slot.job->ReleaseThreadManager();
        } catch (const RunError&) {
        }
    }
}

ThreadManager::ThreadSlot ThreadManager::NewSlot(const QString& class_name,
                                                 const QString& app_id) const {
    const auto job = factory_(class_name);
    return {job, class_name, job->ThreadID(), true, app_id};
}

std::int16_t ThreadManager::AppendSlot(const QString& class_name, const QString& app_id) {
    if (Count() == std::numeric_limits<std::int16_t>::max()) throw RunError(RunError::kOverflow);
    slots_.push_back(NewSlot(class_name, app_id));
    return static_cast<std::int16_t>(Count() - 1);
}

std::int16_t ThreadManager::SlotWithNewJob(const QString& class_name) {
    const auto free = std::ranges::find(slots_, true, &ThreadSlot::available);
    if (free == slots_.end()) return AppendSlot(class_name, {});
    const auto index = static_cast<std::int16_t>(free - slots_.begin());
    free->job.reset();
    slots_[index] = NewSlot(class_name, {});
    return index;
}

std::size_t ThreadManager::SlotOf(std::int32_t thread_id) const {
    const auto found = std::ranges::find_if(
        slots_, [&](const ThreadSlot& slot) { return slot.job && slot.thread_id == thread_id; });
    if (found == slots_.end()) throw RunError(RunError::kSubscriptOutOfRange);
    return found - slots_.begin();
}

void ThreadManager::Report(const RunError& error, const char* member, const QVariant& custom,
                           const QString& app_id) {
    emit Error({error.number(), error.description(), QString("ThreadManager.") + member}, custom,
               app_id);
}

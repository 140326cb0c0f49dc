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
            if (slot.Thread) slot.Thread->ReleaseThreadManager();
        }
    } catch (const RunError& error) {
        Report(error, "Class_Terminate", {}, {});
    }
}

std::int16_t ThreadManager::CreateManagedThread(const QString& Class, const QString& AppId) {
    try {
        return AppendSlot(Class, AppId);
    } catch (const RunError& error) {
        Report(error, "CreateManagedThread", {}, AppId);
        return 0;
    }
}

void ThreadManager::Execute(const QString& Class, const QVariant& Custom, const QString& AppId) {
    try {
        const std::int16_t index = SlotWithNewJob(Class);
        slots_[index].Available = false;
        slots_[index].AppId = AppId;
        const auto job = slots_[index].Thread;
        job->SetThreadManager(this);
        job->Execute(true, Custom);
        emit started(index, AppId);
    } catch (const RunError& error) {
        Report(error, "Execute", Custom, AppId);
    }
}

void ThreadManager::CleanupThread(std::int32_t ThreadID, bool Success, const QVariant& Custom) {
    QString app_id;
    try {
        const std::size_t index = SlotOf(ThreadID);
        app_id = slots_[index].AppId;
        slots_[index].Thread->ReleaseThreadManager();
        const QPointer<ThreadManager> alive(this);
        emit Completed(Success, Custom, app_id);
        if (!alive) return;
        slots_[index].AppId.clear();
        slots_[index].Available = true;
    } catch (const RunError& error) {
        Report(error, "CleanupThread", Custom, app_id);
    }
}

void ThreadManager::ThreadPulse(const QVariant& data, std::int32_t ThreadID) {
    emit Pulse(data, QString(slots_[SlotOf(ThreadID)].AppId));
    // The job is waiting for this call, so the user must not get to wait for the job in it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ThreadManager::StopAllThreads(bool silent) {
    // A job may report, and its slot change, while it is being asked.
    for (const ThreadSlot& slot : std::vector(slots_)) {
        if (slot.Available || !slot.Thread) continue;
        try {
            slot.Thread->StopThread(false);
        } catch (const RunError&) {
        }
        try {
            if (silent) slot.Thread->ReleaseThreadManager();
        } catch (const RunError&) {
        }
    }
}

ThreadManager::ThreadSlot ThreadManager::NewSlot(const QString& Class, const QString& AppId) const {
    const auto job = factory_(Class);
    return {job, Class, job->ThreadID(), true, AppId};
}

std::int16_t ThreadManager::AppendSlot(const QString& Class, const QString& AppId) {
    if (Count() == std::numeric_limits<std::int16_t>::max()) throw RunError(RunError::kOverflow);
    slots_.push_back(NewSlot(Class, AppId));
    return static_cast<std::int16_t>(Count() - 1);
}

std::int16_t ThreadManager::SlotWithNewJob(const QString& Class) {
    const auto free = std::ranges::find(slots_, true, &ThreadSlot::Available);
    if (free == slots_.end()) return AppendSlot(Class, {});
    const auto index = static_cast<std::int16_t>(free - slots_.begin());
    free->Thread.reset();
    slots_[index] = NewSlot(Class, {});
    return index;
}

std::size_t ThreadManager::SlotOf(std::int32_t ThreadID) const {
    const auto found = std::ranges::find_if(
        slots_, [&](const ThreadSlot& slot) { return slot.Thread && slot.ThreadID == ThreadID; });
    if (found == slots_.end()) throw RunError(RunError::kSubscriptOutOfRange);
    return found - slots_.begin();
}

void ThreadManager::Report(const RunError& error, const char* member, const QVariant& Custom,
                           const QString& AppId) {
    emit Error({error.number(), error.description(), QString("ThreadManager.") + member}, Custom,
               AppId);
}

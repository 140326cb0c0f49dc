#include "kvfax/job_timer.h"

#include <deque>
#include <utility>

#include <QTimer>

#include "skein/managed_thread.h"

namespace job_timer {
namespace {

std::deque<std::shared_ptr<ManagedThread>> pending_jobs;
// From the arming of the timer until its last job has ended: a running job handles events, and the
// next one must not start inside it.
bool timer_pending = false;

}  // namespace

void StartAsync(std::shared_ptr<ManagedThread> job) {
    pending_jobs.push_back(std::move(job));
    if (!std::exchange(timer_pending, true)) QTimer::singleShot(1, RunWaitingJobs);
}

void RunWaitingJobs() {
    while (!pending_jobs.empty()) {
        const auto job = std::move(pending_jobs.front());
        pending_jobs.pop_front();
        job->Execute(false, "");
    }
    timer_pending = false;
}

}  // namespace job_timer

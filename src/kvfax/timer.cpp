#include "kvfax/timer.h"

#include <deque>
#include <utility>

#include <QTimer>

#include "skein/managed_thread.h"

namespace job_timer {
namespace {

std::deque<std::shared_ptr<IManagedThread>> pending_jobs_;
// From the arming of the timer until its last job has ended: a running job handles events, and the
// next one must not start inside it.
bool timer_pending = false;

}  // namespace

void StartAsync(std::shared_ptr<IManagedThread> job) {
    pending_jobs_.push_back(std::move(job));
    if (!std::exchange(timer_pending, true)) QTimer::singleShot(1, TimerProc);
}

void TimerProc() {
    while (!pending_jobs_.empty()) {
        const auto job = std::move(pending_jobs_.front());
        pending_jobs_.pop_front();
        job->Execute(false, "");
    }
    timer_pending = false;
}

}  // namespace job_timer

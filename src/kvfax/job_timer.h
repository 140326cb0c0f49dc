#pragma once

#include <memory>

class ManagedThread;

// Runs jobs from the event loop, so that the call which starts one can return first.
namespace job_timer {

// The job is kept alive until it has run.
void StartAsync(std::shared_ptr<ManagedThread> job);
// Runs the waiting jobs, oldest first.
void RunWaitingJobs();

}  // namespace job_timer

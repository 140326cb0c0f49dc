#pragma once

#include <functional>

// The program's outermost event loop. Renders, message boxes and the fax queue all let events run
// in the middle of their work; what must never happen there (starting a job, destroying a window,
// ending the program) is posted here and waits until they have returned.
namespace main_loop {

// Tasks run one at a time, in the order posted.
void Post(std::function<void()> task);

// Until Quit. Calls `no_window_left`, as a task, whenever no window is visible any more.
void Run(const std::function<void()>& no_window_left);
// Drops the tasks that are still waiting.
void Quit();

}  // namespace main_loop

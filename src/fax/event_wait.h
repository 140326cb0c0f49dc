#pragma once

#include <functional>

#include <QEventLoop>

// Sleeps, handling events, until `done` gives true. It is asked at once, then a few times a second
// and after every event.
void HandleEventsUntil(const std::function<bool()>& done,
                       QEventLoop::ProcessEventsFlags flags = QEventLoop::ExcludeUserInputEvents);

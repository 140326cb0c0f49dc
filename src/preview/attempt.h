#pragma once

#include <functional>
#include <optional>

#include <QString>

// Why something did not come out whole; nothing when it did.
using Shortfall = std::optional<QString>;

// Runs a step, and gives what it threw as a reason.
Shortfall Attempt(const std::function<void()>& step);
// For the control's entry points, from which no error may escape: the user is shown it.
void AttemptOrTell(const std::function<void()>& step);

#pragma once

#include <functional>
#include <optional>

#include <QString>

// Why something did not come out whole; nothing when it did.
using Shortfall = std::optional<QString>;

// Runs a step, and gives what it threw as a reason.
Shortfall Attempt(const std::function<void()>& step);

// Lets events run in the middle of a document. They may print something else, so the current
// printer is put back afterwards.
void PumpKeepingPrinter();

// Knows whether any call is under way that lets events run and then goes on using the control.
class Activity {
public:
    class Scope {
    public:
        explicit Scope(Activity& activity);
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope();

    private:
        Activity& activity_;
    };

    explicit Activity(std::function<void()> on_idle) : on_idle_(std::move(on_idle)) {}

    bool Busy() const { return depth_ > 0; }
    static bool AnyBusy() { return depth_of_all_ > 0; }

    // For the control's entry points, from which no error may escape: the user is shown it.
    void Run(const std::function<void()>& work);

private:
    static inline int depth_of_all_ = 0;
    int depth_ = 0;
    std::function<void()> on_idle_;
};

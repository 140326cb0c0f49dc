#pragma once

#include <functional>
#include <memory>

#include "basics/output_ending.h"
#include "preview/attempt.h"

// What became of the job's document over all its renders, faxes and e-mails; it decides the fate of
// the job's file. An output that ends later keeps it alive, so that it still learns how that output
// ended once the window is gone.
class JobOutcome : public std::enable_shared_from_this<JobOutcome> {
public:
    const Shortfall& Failure() const { return failure_; }

    void Printed(const Shortfall& shortfall);
    // `interrupted`: the user closed the window meanwhile.
    void Shown(const Shortfall& shortfall, bool interrupted);
    // A fax or e-mail could not be made. That fails the job only in its first render, which is the
    // one it was started for.
    void NotDelivered(const QString& reason);

    // For a fax that is being queued or an e-mail that is being handed over; `if_dropped` is the
    // reason when it is dropped untold. One that came out whole counts as a Print that came out
    // whole; one that failed fails the job unless a Print or later output that came out whole ended
    // after it began; one that the user gave up counts for nothing.
    OutputEnding LaterOutput(const QString& if_dropped);
    // Runs once no later output is still to end, which may be now.
    void WhenSettled(std::function<void(const Shortfall&)> then);

    // Every Print that fails is reported, but a document that fails on the screen only once,
    // however often it is zoomed.
    void Tell(const QString& reason, bool printing);

private:
    void OutputEnded(int wholes_when_begun, const Shortfall& failure, bool given_up);

    Shortfall failure_;
    bool printed_whole_ = false;
    bool shown_whole_ = false;
    int whole_outputs_ = 0;  // of Prints and later outputs
    int outputs_waited_for_ = 0;
    std::function<void(const Shortfall&)> settled_;
    QString told_;
};

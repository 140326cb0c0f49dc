#pragma once

#include "preview/attempt.h"

// What became of the job's document over all its renders; it decides the fate of the job's file.
class JobOutcome {
public:
    const Shortfall& Failure() const { return failure_; }

    void Printed(const Shortfall& shortfall);
    // `interrupted`: the user closed the window meanwhile.
    void Shown(const Shortfall& shortfall, bool interrupted);
    // A fax or e-mail could not be made. That fails the job only in its first render, which is the
    // one it was started for.
    void NotDelivered(const QString& reason);

    // Every Print that fails is reported, but a document that fails on the screen only once,
    // however often it is zoomed.
    void Tell(const QString& reason, bool printing);

private:
    Shortfall failure_;
    bool printed_whole_ = false;
    bool shown_whole_ = false;
    QString told_;
};

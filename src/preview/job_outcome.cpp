#include "preview/job_outcome.h"

#include "platform/messages.h"

void JobOutcome::Printed(const Shortfall& shortfall) {
    failure_ = shortfall;
    printed_whole_ = !shortfall;
    if (printed_whole_) ++whole_outputs_;
}

void JobOutcome::Shown(const Shortfall& shortfall, bool interrupted) {
    if (!shortfall) {
        shown_whole_ = true;
    } else if (!failure_ && !printed_whole_ && !(interrupted && shown_whole_)) {
        failure_ = shortfall;
    }
}

void JobOutcome::NotDelivered(const QString& reason) {
    if (!failure_ && !shown_whole_) failure_ = reason;
}

OutputEnding JobOutcome::LaterOutput(const QString& if_dropped) {
    ++outputs_waited_for_;
    return OutputEnding([self = shared_from_this(), wholes = whole_outputs_](
                            const Shortfall& failure,
                            bool given_up) { self->OutputEnded(wholes, failure, given_up); },
                        if_dropped);
}

void JobOutcome::WhenSettled(std::function<void(const Shortfall&)> then) {
    if (outputs_waited_for_ == 0) return then(failure_);
    settled_ = std::move(then);
}

void JobOutcome::OutputEnded(int wholes_when_begun, const Shortfall& failure, bool given_up) {
    if (given_up) {
        // It counts neither way.
    } else if (!failure) {
        failure_.reset();
        ++whole_outputs_;
    } else if (whole_outputs_ == wholes_when_begun) {
        failure_ = failure;
    }
    if (--outputs_waited_for_ == 0 && settled_) std::exchange(settled_, {})(failure_);
}

void JobOutcome::Tell(const QString& reason, bool printing) {
    if (!printing && std::exchange(told_, reason) == reason) return;
    const QString what =
        printing ? "The document was not printed in full." : "The document is not complete.";
    messages::Show(what + "\r\n\r\n" + reason, messages::Icon::Exclamation);
}

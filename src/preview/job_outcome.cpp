#include "preview/job_outcome.h"

#include "platform/messages.h"

void JobOutcome::Printed(const Shortfall& shortfall) {
    failure_ = shortfall;
    printed_whole_ = !shortfall;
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

void JobOutcome::Tell(const QString& reason, bool printing) {
    if (!printing && std::exchange(told_, reason) == reason) return;
    const QString what =
        printing ? "The document was not printed in full." : "The document is not complete.";
    messages::Show(what + "\r\n\r\n" + reason, messages::Icon::Exclamation);
}

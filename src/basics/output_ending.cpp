#include "basics/output_ending.h"

OutputEnding& OutputEnding::operator=(OutputEnding&& other) noexcept {
    if (this != &other) {
        Tell(if_dropped_);
        listener_ = std::exchange(other.listener_, {});
        if_dropped_ = std::move(other.if_dropped_);
    }
    return *this;
}

OutputEnding::~OutputEnding() { Tell(if_dropped_); }

void OutputEnding::Tell(const std::optional<QString>& failure) {
    if (const Listener listener = std::exchange(listener_, {})) listener(failure, false);
}

void OutputEnding::GiveUp() {
    if (const Listener listener = std::exchange(listener_, {})) listener(std::nullopt, true);
}

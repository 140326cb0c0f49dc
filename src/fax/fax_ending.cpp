#include "fax/fax_ending.h"

FaxEnding& FaxEnding::operator=(FaxEnding&& other) noexcept {
    if (this != &other) {
        Tell("the fax was not sent");
        listener_ = std::exchange(other.listener_, {});
    }
    return *this;
}

FaxEnding::~FaxEnding() { Tell("the fax was not sent"); }

void FaxEnding::Tell(const std::optional<QString>& failure) {
    if (const Listener listener = std::exchange(listener_, {})) listener(failure);
}

#pragma once

#include <functional>
#include <optional>
#include <utility>

#include <QString>

// How an output that ends after its render ended: a queued fax, an e-mail on its way to a server or
// in a mail program. Whoever carries the output out keeps this until then and tells it once. One
// that is dropped untold tells that its output failed, for the reason given at its making, so that
// no document waits for ever on an output that nobody will end.
class OutputEnding {
public:
    // `failure` is empty for an output that came out whole; `given_up` is for one that the user
    // called off before it was tried, which counts neither way.
    using Listener = std::function<void(const std::optional<QString>& failure, bool given_up)>;

    OutputEnding() = default;
    OutputEnding(Listener listener, QString if_dropped)
        : listener_(std::move(listener)), if_dropped_(std::move(if_dropped)) {}
    OutputEnding(OutputEnding&& other) noexcept
        : listener_(std::exchange(other.listener_, {})),
          if_dropped_(std::move(other.if_dropped_)) {}
    OutputEnding& operator=(OutputEnding&& other) noexcept;
    ~OutputEnding();

    // Only the first call of these two counts.
    void Tell(const std::optional<QString>& failure);
    void GiveUp();

    bool Pending() const { return bool(listener_); }

private:
    Listener listener_;
    QString if_dropped_;
};

#pragma once

#include <functional>
#include <optional>
#include <utility>

#include <QString>

// Whoever waits for a queued fax learns through this how it ended: sent, or why not. The queue
// keeps it until then and tells it once; one that is dropped untold tells that its fax was not
// sent, so that no document waits for ever on a fax that nobody will send.
class FaxEnding {
public:
    using Listener = std::function<void(const std::optional<QString>& failure)>;

    FaxEnding() = default;
    explicit FaxEnding(Listener listener) : listener_(std::move(listener)) {}
    FaxEnding(FaxEnding&& other) noexcept : listener_(std::exchange(other.listener_, {})) {}
    FaxEnding& operator=(FaxEnding&& other) noexcept;
    ~FaxEnding();

    // Only the first call counts.
    void Tell(const std::optional<QString>& failure);

private:
    Listener listener_;
};

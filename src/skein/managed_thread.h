#pragma once

#include <cstdint>

#include <QUuid>
#include <QVariant>

// In spite of the names there are no threads: a job is an object, usually in another process, that
// runs on its own once started. Members report a failure by throwing RunError.

// What a job sees of its manager: any number of pulses, then one clean-up.
class ThreadManagerInterface {
public:
    virtual void ThreadPulse(const QVariant& data, std::int32_t thread_id) = 0;
    virtual void CleanupThread(std::int32_t thread_id, bool success, const QVariant& custom) = 0;

protected:
    ~ThreadManagerInterface() = default;
};

class ManagedThread {
public:
    virtual ~ManagedThread() = default;

    // The manager finds the job by it.
    virtual std::int32_t ThreadID() { return 0; }
    virtual void SetThreadManager(ThreadManagerInterface* /*manager*/) {}
    virtual void ReleaseThreadManager() {}
    virtual void StopThread(bool /*silent*/ = false) {}
    // With async the call returns at once and the job runs later.
    virtual void Execute(bool /*async*/, const QVariant& /*custom*/) {}

protected:
    ManagedThread() = default;
};

// The fixed identifiers. Every call between two processes carries that of its interface.
namespace skein_ids {

constexpr QUuid Identifier(uint first) {
    return {first, 0xCFEC, 0x11D4, 0x86, 0x53, 0x00, 0x60, 0x97, 0xDB, 0xB2, 0xB1};
}

inline constexpr QUuid kLibrary = Identifier(0x8A6684CF);
inline constexpr QUuid kThreadManagerInterface = Identifier(0x8A6684D0);
inline constexpr QUuid kThreadManagerClass = Identifier(0x8A6684D1);
inline constexpr QUuid kThreadManagerEvents = Identifier(0x8A6684D2);
inline constexpr QUuid kManagedThreadInterface = Identifier(0x8A6684D3);
inline constexpr QUuid kManagedThreadClass = Identifier(0x8A6684D4);

}  // namespace skein_ids

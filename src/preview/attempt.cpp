#include "preview/attempt.h"

#include "basics/run_error.h"
#include "platform/messages.h"

Shortfall Attempt(const std::function<void()>& step) {
    try {
        step();
        return {};
    } catch (const RunError& error) {
        return error.description();
    } catch (const std::bad_alloc&) {
        return "Out of memory";
    }
}

void AttemptOrTell(const std::function<void()>& step) {
    if (const Shortfall error = Attempt(step)) messages::Show(*error, messages::Icon::Exclamation);
}

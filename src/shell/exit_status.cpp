#include "shell/exit_status.h"

#include "platform/messages.h"
#include "shell/start_up.h"

namespace exit_status {
namespace {

int status = 0;

}  // namespace

void ReportFailure(const QString& text) {
    messages::ReportError(text);
    if (!shell_state::resident) Fail();
}

void Fail() { status = 1; }

int Value() { return status; }

}  // namespace exit_status

#include "shell/acceptable.h"

#include <sys/utsname.h>

#include <string_view>

#include "platform/messages.h"

bool acceptable::SystemTooOld() {
    utsname system{};
    if (uname(&system) != 0) {
        messages::Show("Error Getting Version Information");
        return true;
    }
    const std::string_view processor = system.machine;
    if (processor != "i386" && processor != "i486") return false;

    messages::Show(
        "Your running a 486.\r\n\r\nThis machine is too old to run this program.\r\n"
        "Program terminated.",
        messages::Icon::Critical);
    return true;
}

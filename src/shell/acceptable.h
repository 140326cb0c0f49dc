#pragma once

namespace acceptable {

// True, after telling the user, when the program must not run on this machine.
bool SystemTooOld();

}  // namespace acceptable

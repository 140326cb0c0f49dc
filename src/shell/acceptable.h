#pragma once

namespace mAcceptable {

// True, after telling the user, when the program must not run on this machine.
bool SystemTooOld();

}  // namespace mAcceptable

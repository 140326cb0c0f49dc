#pragma once

namespace start_up {

// The icon of a resident instance in the notification area; a click with either button opens its
// menu. On a desktop without such an area nothing shows.
void AddTrayIcon();
void RemoveTrayIcon();

}  // namespace start_up

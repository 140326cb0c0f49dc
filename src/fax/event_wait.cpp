#include "fax/event_wait.h"

#include <QCoreApplication>
#include <QTimer>

void HandleEventsUntil(const std::function<bool()>& done, QEventLoop::ProcessEventsFlags flags) {
    QTimer alarm;
    alarm.start(std::chrono::milliseconds(200));
    while (!done()) QCoreApplication::processEvents(flags | QEventLoop::WaitForMoreEvents);
}

#pragma once

#include <functional>
#include <memory>

#include "skein/managed_thread.h"

// The whole life of a server program: serves a job of its class to the ThreadManager that started
// it, until that releases the job or is gone. A job still running then is stopped. False at once
// when the program was started in any other way.
bool ServeManagedThread(const QUuid& class_id,
                        const std::function<std::shared_ptr<ManagedThread>()>& create);

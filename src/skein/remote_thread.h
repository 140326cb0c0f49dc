#pragma once

#include <memory>

#include "skein/managed_thread.h"

// Starts the server of a programmatic identifier and gives a stand-in for the job object in it; the
// server ends with the stand-in. If the server dies, the stand-in reports the job as failed.
std::shared_ptr<ManagedThread> CreateRemoteThread(const QString& prog_id);

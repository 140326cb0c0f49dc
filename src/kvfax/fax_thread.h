#pragma once

#include <memory>

#include "fax/fax_session.h"
#include "skein/managed_thread.h"

// One fax job. Its data is the list of the fields of a complete fax job string.
class FaxThread : public ManagedThread, public std::enable_shared_from_this<FaxThread> {
public:
    static constexpr QUuid kClassId{0x2B6A1EA1, 0x0943, 0x11D5, 0x86, 0x87, 0x00,
                                    0x60,       0x97,   0xDB,   0xB2, 0xB1};

    std::int32_t ThreadID() override;
    void SetThreadManager(ThreadManagerInterface* manager) override { manager_ = manager; }
    void ReleaseThreadManager() override { manager_ = nullptr; }
    void StopThread(bool silent = false) override;
    // Without async the job runs on the data of the last call with it.
    void Execute(bool async, const QVariant& custom) override;

private:
    void RunFax();
    void ReportEnd(bool sent, const QString& text);

    ThreadManagerInterface* manager_ = nullptr;
    QVariant custom_;
    // Another print manager's fax may be on the line.
    FaxSession fax_{FaxSession::BusyPort::Wait};
};

#include "skein/job_server.h"

#include <QCoreApplication>

#include "basics/run_error.h"
#include "platform/automation.h"

namespace {

using automation::Connection;

class RemoteManager final : public ThreadManagerInterface {
public:
    explicit RemoteManager(Connection& connection) : connection_(connection) {}

    void ThreadPulse(const QVariant& data, std::int32_t id) override {
        Call("ThreadPulse", {data, id});
    }

    void CleanupThread(std::int32_t id, bool success, const QVariant& custom) override {
        Call("CleanupThread", {id, success, custom});
    }

private:
    // The client's handlers may print or ask the user, so there is no limit to the wait.
    void Call(const QString& member, const QVariantList& arguments) {
        try {
            connection_.Call({skein_ids::kThreadManagerInterface, member, arguments},
                             Connection::kForever);
        } catch (const RunError&) {
            if (connection_.IsOpen()) throw;  // otherwise nobody is left to tell
        }
    }

    Connection& connection_;
};

QVariant Invoke(ManagedThread& job, ThreadManagerInterface& manager, const QString& member,
                const QVariantList& given) {
    if (member == "ThreadID") return job.ThreadID();
    if (member == "SetThreadManager") {
        job.SetThreadManager(&manager);
    } else if (member == "ReleaseThreadManager") {
        job.ReleaseThreadManager();
    } else if (member == "StopThread") {
        job.StopThread(given.value(0).toBool());
    } else if (member == "Execute") {
        job.Execute(given.value(0).toBool(), given.value(1));
    } else {
        throw RunError(RunError::kInvalidCall);
    }
    return {};
}

}  // namespace

bool ServeManagedThread(const QUuid& class_id,
                        const std::function<std::shared_ptr<ManagedThread>()>& create) {
    const auto connection = Connection::Accept();
    if (!connection) return false;
    RemoteManager manager(*connection);
    std::shared_ptr<ManagedThread> job;

    connection->on_request = [&](const automation::Request& request) -> QVariant {
        if (job && request.interface_id == skein_ids::kManagedThreadInterface) {
            return Invoke(*job, manager, request.member, request.arguments);
        }
        if (job || request.interface_id != class_id || request.member != "CreateInstance") {
            throw RunError(RunError::kCannotCreateObject);
        }
        job = create();
        return {};
    };
    connection->on_closed = [&] {
        QCoreApplication::exit();
        if (!job) return;
        try {
            job->ReleaseThreadManager();
            job->StopThread(true);
        } catch (const RunError&) {
        }
    };
    QCoreApplication::exec();
    return true;
}

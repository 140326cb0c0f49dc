#include "skein/remote_thread.h"

#include "basics/run_error.h"
#include "platform/automation.h"

namespace {

using automation::Connection;

class RemoteThread : public ManagedThread, public std::enable_shared_from_this<RemoteThread> {
public:
    explicit RemoteThread(const automation::ServerClass& server)
        : connection_(Connection::Launch(server.program)) {
        connection_->Call({server.class_id, "CreateInstance", {}});
        id_ = Call("ThreadID").toInt();
        connection_->on_request = [this](const auto& request) { return Serve(request); };
        connection_->on_closed = [this] { ReportLoss(); };
    }

    ~RemoteThread() override {
        connection_->on_request = nullptr;
        connection_->on_closed = nullptr;
    }

    std::int32_t ThreadID() override { return id_; }

    void SetThreadManager(ThreadManagerInterface* manager) override {
        Call("SetThreadManager");
        manager_ = manager;
    }

    void ReleaseThreadManager() override {
        manager_ = nullptr;
        try {
            Call("ReleaseThreadManager");
        } catch (const RunError&) {
            if (connection_->IsOpen()) throw;  // a server that has gone holds nothing
        }
    }

    void StopThread(bool silent) override { Call("StopThread", {silent}); }

    void Execute(bool async, const QVariant& custom) override {
        Call("Execute", {async, custom}, async ? Connection::kUsualPatience : Connection::kForever);
        started_ = async;
    }

private:
    QVariant Call(const QString& member, const QVariantList& arguments = {},
                  int patience = Connection::kUsualPatience) {
        return connection_->Call({skein_ids::kManagedThreadInterface, member, arguments}, patience);
    }

    QVariant Serve(const automation::Request& request) {
        if (!manager_ || request.interface_id != skein_ids::kThreadManagerInterface) {
            throw RunError(RunError::kInvalidCall);
        }
        const auto self = shared_from_this();
        const QVariantList& given = request.arguments;
        if (request.member == "ThreadPulse") {
            manager_->ThreadPulse(given.value(0), given.value(1).toInt());
        } else if (request.member == "CleanupThread") {
            manager_->CleanupThread(given.value(0).toInt(), given.value(1).toBool(),
                                    given.value(2));
        } else {
            throw RunError(RunError::kInvalidCall);
        }
        return {};
    }

    // A job that has reported its end no longer has a manager.
    void ReportLoss() {
        const auto self = shared_from_this();
        if (started_ && manager_) {
            manager_->CleanupThread(id_, false, "The server ended before its job did.");
        }
    }

    std::shared_ptr<Connection> connection_;
    std::int32_t id_ = 0;
    ThreadManagerInterface* manager_ = nullptr;
    bool started_ = false;
};

}  // namespace

std::shared_ptr<ManagedThread> CreateRemoteThread(const QString& prog_id) {
    return std::make_shared<RemoteThread>(automation::Resolve(prog_id));
}

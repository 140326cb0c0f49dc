#include "platform/automation.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include <QCoreApplication>
#include <QDataStream>
#include <QProcess>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>

#include "basics/run_error.h"

namespace automation {
namespace {

constexpr struct {
    const char* prog_id;
    const char* class_id;
    const char* program;
} kServerClasses[] = {
    {"KVFax.FaxThread", "{2B6A1EA1-0943-11D5-8687-006097DBB2B1}", "KVFax"},
};

// A message is one packet, a list that starts with its kind and the number of its call.
enum Kind {
    kCall,     // interface, member, arguments
    kResult,   // value
    kFailure,  // number, description, source
};

constexpr int kServerExitPatience = 10'000;

QString FindServer(const QString& program) {
    const QString beside =
        QStandardPaths::findExecutable(program, {QCoreApplication::applicationDirPath()});
    return beside.isEmpty() ? QStandardPaths::findExecutable(program) : beside;
}

RunError PeerGone() { return {Connection::kPeerGone, "The other program no longer answers"}; }

}  // namespace

ServerClass Resolve(const QString& prog_id) {
    for (const auto& entry : kServerClasses) {
        if (prog_id.compare(entry.prog_id, Qt::CaseInsensitive) == 0) {
            return {entry.prog_id, QUuid(entry.class_id), entry.program};
        }
    }
    throw RunError(RunError::kCannotCreateObject);
}

std::shared_ptr<Connection> Connection::Launch(const QString& program) {
    const QString path = FindServer(program);
    int ends[2];
    if (path.isEmpty() || socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) {
        throw RunError(RunError::kCannotCreateObject);
    }
    auto connection = std::make_shared<Connection>(ends[0]);
    connection->server_ = std::make_unique<QProcess>();
    QProcess& server = *connection->server_;
    server.setProcessChannelMode(QProcess::ForwardedChannels);
    server.setChildProcessModifier([end = ends[1]] { dup2(end, STDIN_FILENO); });
    server.start(path, {});
    const bool started = server.waitForStarted(kUsualPatience);
    close(ends[1]);
    if (!started) throw RunError(RunError::kCannotCreateObject);
    return connection;
}

std::shared_ptr<Connection> Connection::Accept() {
    int type = 0;
    socklen_t size = sizeof type;
    if (getsockopt(STDIN_FILENO, SOL_SOCKET, SO_TYPE, &type, &size) != 0) return nullptr;
    if (type != SOCK_SEQPACKET) return nullptr;
    // Programs that the server starts must not keep the connection open.
    const int socket = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    const int nothing = open("/dev/null", O_RDONLY);
    dup2(nothing, STDIN_FILENO);
    close(nothing);
    return std::make_shared<Connection>(socket);
}

Connection::Connection(int socket)
    : socket_(socket), notifier_(std::make_unique<QSocketNotifier>(socket, QSocketNotifier::Read)) {
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Receive(); });
}

Connection::~Connection() {
    notifier_.reset();
    if (IsOpen()) close(socket_);
    if (!server_ || server_->state() == QProcess::NotRunning) return;
    if (IsOpen() && server_->waitForFinished(kServerExitPatience)) return;
    server_->kill();
    server_->waitForFinished(kServerExitPatience);
}

QVariant Connection::Call(const Request& request, int patience) {
    const auto self = shared_from_this();
    const quint32 call = ++last_call_;
    if (!Send({kCall, call, request.interface_id, request.member, request.arguments})) {
        throw PeerGone();
    }
    while (!replies_.contains(call)) {
        if (!IsOpen()) throw PeerGone();
        pollfd wait{socket_, POLLIN, 0};
        if (poll(&wait, 1, patience) == 0) {
            Close();
        } else {
            Receive();
        }
    }
    const QVariantList reply = replies_.extract(call).mapped();
    if (reply.value(0).toInt() == kResult) return reply.value(2);
    throw RunError(reply.value(2).toInt(), reply.value(3).toString(), reply.value(4).toString());
}

bool Connection::Send(const QVariantList& message) {
    if (!IsOpen()) return false;
    QByteArray packet;
    QDataStream stream(&packet, QIODevice::WriteOnly);
    stream << message;
    if (TEMP_FAILURE_RETRY(send(socket_, packet.data(), packet.size(), MSG_NOSIGNAL)) < 0) Close();
    return IsOpen();
}

void Connection::Receive() {
    const auto self = shared_from_this();
    if (!IsOpen()) return;
    const auto size = recv(socket_, nullptr, 0, MSG_PEEK | MSG_TRUNC | MSG_DONTWAIT);
    if (size < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (size <= 0) return Close();
    QByteArray packet(size, '\0');
    if (recv(socket_, packet.data(), packet.size(), 0) != size) return Close();

    QVariantList message;
    QDataStream stream(packet);
    stream >> message;
    if (stream.status() != QDataStream::Ok) return Close();
    const quint32 call = message.value(1).toUInt();
    if (message.value(0).toInt() == kCall) {
        Answer(call,
               {message.value(2).toUuid(), message.value(3).toString(), message.value(4).toList()});
    } else {
        replies_[call] = message;
    }
}

void Connection::Answer(quint32 call, const Request& request) {
    try {
        const auto handler = on_request;  // it may replace itself
        if (!handler) throw RunError(RunError::kInvalidCall);
        Send({kResult, call, handler(request)});
    } catch (const RunError& error) {
        Send({kFailure, call, error.number(), error.description(), error.source()});
    }
}

void Connection::Close() {
    notifier_->setEnabled(false);
    close(std::exchange(socket_, -1));
    QTimer::singleShot(0, notifier_.get(), [this] {
        const auto self = shared_from_this();
        if (const auto handler = std::exchange(on_closed, nullptr)) handler();
    });
}

}  // namespace automation

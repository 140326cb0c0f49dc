#pragma once

#include <functional>
#include <map>
#include <memory>

#include <QUuid>
#include <QVariant>

class QProcess;
class QSocketNotifier;

// Objects that live in another of our programs. Every object gets a server process of its own,
// which is handed one end of a socket pair as its standard input: nobody else can reach either
// side.
namespace automation {

struct ServerClass {
    QString prog_id;
    QUuid class_id;
    QString program;
};

// Without regard to case. Throws RunError::kCannotCreateObject for an unknown identifier.
ServerClass Resolve(const QString& prog_id);

struct Request {
    QUuid interface_id;
    QString member;
    QVariantList arguments;
};

// Calls go both ways and are synchronous. While a side waits for a result it serves the other
// side's calls, and nothing else.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    static constexpr int kPeerGone = 462;  // the number of the RunError
    static constexpr int kForever = -1;
    static constexpr int kUsualPatience = 60'000;

    // The client's side. Throws RunError::kCannotCreateObject when the program does not start.
    static std::shared_ptr<Connection> Launch(const QString& program);
    // The server's side; null when this process was not started by Launch.
    static std::shared_ptr<Connection> Accept();

    explicit Connection(int socket);
    // The client's side waits for the server to end.
    ~Connection();

    // A RunError thrown by the other side's handler is thrown here. A peer that stays silent for
    // longer than the patience, in milliseconds, counts as gone.
    QVariant Call(const Request& request, int patience = kUsualPatience);
    bool IsOpen() const { return socket_ >= 0; }

    std::function<QVariant(const Request&)> on_request;
    // Called once, from the event loop, when the other side has gone.
    std::function<void()> on_closed;

private:
    bool Send(const QVariantList& message);
    void Receive();
    void Answer(quint32 call, const Request& request);
    void Close();

    int socket_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::unique_ptr<QProcess> server_;
    quint32 last_call_ = 0;
    // An outer call's reply can arrive while an inner call waits for its own.
    std::map<quint32, QVariantList> replies_;
};

}  // namespace automation

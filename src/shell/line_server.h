#pragma once

#include <functional>
#include <list>
#include <memory>
#include <optional>

#include <QSocketNotifier>
#include <QTemporaryDir>

#include "platform/files.h"

// A Unix socket that only its user can open. It passes on every UTF-8 line written to it, in the
// order written, also when each line comes over a connection of its own.
class LineServer {
public:
    // Throws RunError when no socket can be made.
    explicit LineServer(std::function<void(const QString&)> receiver);
    ~LineServer();

    // On the host.
    const QString& Path() const { return path_; }

    // Passes on what has arrived without waiting for the event loop.
    void Poll();

private:
    struct Peer {
        Descriptor socket;
        std::unique_ptr<QSocketNotifier> notifier;
        QByteArray unfinished;
    };

    void Listen();
    std::unique_ptr<QSocketNotifier> Watch(const Descriptor& socket);
    bool Accept();
    // False when the connection has ended.
    bool Read(Peer& peer);
    void Deliver(QByteArray line);

    std::function<void(const QString&)> receiver_;
    std::optional<QTemporaryDir> short_folder_;
    QString path_;
    Descriptor listener_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::list<Peer> peers_;
};

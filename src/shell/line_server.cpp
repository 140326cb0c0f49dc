#include "shell/line_server.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include <QDir>
#include <QFile>

#include "basics/ansi.h"
#include "basics/run_error.h"
#include "platform/messages.h"
#include "platform/paths.h"

namespace {

constexpr qsizetype kLongestLine = 64 * 1024;
// Where the socket goes when the runtime folder's path is too long for an address.
const QString kShortFolders = QStringLiteral("/tmp");
const QString kShortFolderName = QStringLiteral("pellmark-??????");
// Leaves room for the socket's name in an address.
constexpr qsizetype kLongestFolder = sizeof(sockaddr_un::sun_path) - 24;

class Address {
public:
    explicit Address(const QString& path) {
        address_.sun_family = AF_UNIX;
        qstrncpy(address_.sun_path, QFile::encodeName(path), sizeof address_.sun_path);
    }

    bool Bind(const Descriptor& socket) const {
        return bind(socket.get(), Generic(), sizeof address_) == 0;
    }
    bool Connect(const Descriptor& socket) const {
        return connect(socket.get(), Generic(), sizeof address_) == 0;
    }

private:
    const sockaddr* Generic() const { return reinterpret_cast<const sockaddr*>(&address_); }

    sockaddr_un address_{};
};

Descriptor NewSocket() {
    return Descriptor(socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
}

bool IsAbandoned(const QString& path) {
    const Descriptor probe = NewSocket();
    return !Address(path).Connect(probe) && errno == ECONNREFUSED;
}

bool IsOwnUser(const Descriptor& socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(socket.get(), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == geteuid();
}

// What instances that were killed left in folders of their own: sockets that nobody listens at. A
// folder that holds anything else, or nothing yet, may be another program's, or in the making.
void ClearAbandonedFolders() {
    const QDir shared(kShortFolders);
    for (const QString& name : shared.entryList({kShortFolderName}, QDir::Dirs | QDir::Hidden)) {
        const QString folder = shared.filePath(name);
        struct stat status;
        if (lstat(QFile::encodeName(folder), &status) != 0 || !S_ISDIR(status.st_mode) ||
            status.st_uid != geteuid() || (status.st_mode & 077) != 0) {
            continue;
        }
        const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                           QDir::System | QDir::NoDotAndDotDot);
        const auto abandoned = [&](const QString& entry) {
            const QString path = folder + '/' + entry;
            return entry.startsWith("hand-off-") && lstat(QFile::encodeName(path), &status) == 0 &&
                   S_ISSOCK(status.st_mode) && IsAbandoned(path);
        };
        if (entries.isEmpty() || !std::ranges::all_of(entries, abandoned)) continue;
        for (const QString& entry : entries) QFile::remove(folder + '/' + entry);
        rmdir(QFile::encodeName(folder));
    }
}

}  // namespace

LineServer::LineServer(std::function<void(const QString&)> receiver)
    : receiver_(std::move(receiver)), listener_(NewSocket()) {
    Listen();
    notifier_ = Watch(listener_);
}

LineServer::~LineServer() { QFile::remove(path_); }

// Takes the first name that no living instance holds.
void LineServer::Listen() {
    QString folder;
    try {
        folder = paths::ToHost(paths::RuntimeFolder());
    } catch (const RunError&) {
        // The path is published, so any folder that is ours alone will do.
    }
    ClearAbandonedFolders();
    if (folder.isEmpty() || QFile::encodeName(folder).size() > kLongestFolder) {
        if (!short_folder_.emplace(kShortFolders + "/pellmark-XXXXXX").isValid()) {
            throw RunError(RunError::kFileAccess);
        }
        folder = short_folder_->path();
    }
    for (int number = 1;; ++number) {
        path_ = folder + QString("/hand-off-%1").arg(number);
        if (IsAbandoned(path_)) QFile::remove(path_);
        if (Address(path_).Bind(listener_)) break;
        if (errno != EADDRINUSE) throw RunError::FromErrno(errno);
    }
    if (chmod(QFile::encodeName(path_), S_IRUSR | S_IWUSR) != 0 ||
        listen(listener_.get(), SOMAXCONN) != 0) {
        throw RunError::FromErrno(errno);
    }
}

std::unique_ptr<QSocketNotifier> LineServer::Watch(const Descriptor& socket) {
    auto notifier = std::make_unique<QSocketNotifier>(socket.get(), QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, [this] { Poll(); });
    return notifier;
}

// Older connections are read first: what they wrote before a newer one was opened is there by then.
void LineServer::Poll() {
    for (bool accepted = true; accepted;) {
        accepted = Accept();
        peers_.remove_if([this](Peer& peer) { return !Read(peer); });
    }
}

bool LineServer::Accept() {
    Descriptor socket(accept4(listener_.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (!socket) return false;
    if (IsOwnUser(socket)) {
        std::unique_ptr<QSocketNotifier> notifier = Watch(socket);
        peers_.push_back({std::move(socket), std::move(notifier), {}});
    }
    return true;
}

bool LineServer::Read(Peer& peer) {
    char buffer[4096];
    ssize_t size = 0;
    while ((size = read(peer.socket.get(), buffer, sizeof buffer)) > 0) {
        QByteArrayList lines = peer.unfinished.append(buffer, size).split('\n');
        peer.unfinished = lines.takeLast();
        for (const QByteArray& line : lines) Deliver(line);
        if (peer.unfinished.size() > kLongestLine) {
            messages::ReportError("a command line that was handed over is too long");
            return false;
        }
    }
    if (size < 0) return errno == EAGAIN || errno == EINTR;
    Deliver(peer.unfinished);
    return false;
}

void LineServer::Deliver(QByteArray line) {
    if (line.endsWith('\r')) line.chop(1);
    if (!line.isEmpty()) receiver_(FromUtf8OrAnsi(line));
}

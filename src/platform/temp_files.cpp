#include "platform/temp_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <map>
#include <mutex>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>

#include "basics/run_error.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace temp_files {
namespace {

// A process marks its files with a token of its own: the name of a file that it holds locked for as
// long as it lives. The lock goes with the process, however it ends.
const QString kOwnerPrefix = QStringLiteral(".owner-");

QString OwnerPath(const QString& folder, const QString& token) {
    return folder + '/' + kOwnerPrefix + token;
}

bool SameFile(const Descriptor& file, const QString& path) {
    struct stat held, named;
    return fstat(file.get(), &held) == 0 && lstat(QFile::encodeName(path), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

class Owner {
public:
    explicit Owner(const QString& folder) : folder_(folder) {
        for (;;) {
            token_ = QString::number(QRandomGenerator::system()->generate() | 0x1000'0000u, 16)
                         .toUpper();
            const QString path = OwnerPath(folder_, token_);
            file_ = Descriptor(
                open(QFile::encodeName(path), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
            if (!file_ && errno == EEXIST) continue;
            if (!file_) throw RunError::FromErrno(errno);
            // A start that clears leftovers may have taken the new file for a dead process's before
            // the lock was ours. It deletes the file while it holds the lock, and then we try
            // again. Where there are no locks, the file is all the mark there is.
            if (!file_.Lock() || SameFile(file_, path)) return;
        }
    }
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;
    // Not in a child that was forked from us and ends before it runs another program.
    ~Owner() {
        if (file_ && getpid() == pid_) unlink(QFile::encodeName(OwnerPath(folder_, token_)));
    }

    const QString& Token() const { return token_; }

private:
    QString folder_;
    QString token_;
    Descriptor file_;
    pid_t pid_ = getpid();
};

std::mutex owners_guard;
// By host folder, since the temporary folder may change with TMPDIR.
std::map<QString, Owner> owners;
std::atomic<quint32> last_number;

// The token of a name that ends in the token and a number, each of 8 hexadecimal digits, and one
// of the extensions.
QString TokenOf(const QString& name, const QStringList& extensions) {
    for (const QString& extension : extensions) {
        static const QRegularExpression kMarked("([0-9A-F]{8})[0-9A-F]{8}$");
        if (!name.endsWith(extension)) continue;
        const QRegularExpressionMatch match = kMarked.match(name.chopped(extension.size()));
        if (match.hasMatch()) return match.captured(1);
    }
    return {};
}

}  // namespace

QString NewName(const QString& prefix, const QString& extension) {
    const QString folder = paths::TempFolder();
    const QString host_folder = paths::ToHost(folder);
    QString token;
    {
        const std::lock_guard guard(owners_guard);
        auto owner = owners.find(host_folder);
        if (owner == owners.end()) owner = owners.try_emplace(host_folder, host_folder).first;
        token = owner->second.Token();
    }
    const QString number = QString::number(++last_number, 16).toUpper().rightJustified(8, u'0');
    return folder + '\\' + prefix + token + number + extension;
}

void ClearLeftovers(const QStringList& extensions) {
    const QString folder = paths::ToHost(paths::TempFolder());
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);

    QHash<QString, QStringList> by_token;
    for (const QString& name : names) {
        if (name.startsWith(kOwnerPrefix)) {
            by_token[name.mid(kOwnerPrefix.size())];
        } else if (const QString token = TokenOf(name, extensions); !token.isEmpty()) {
            by_token[token].append(name);
        }
    }
    for (auto token = by_token.cbegin(); token != by_token.cend(); ++token) {
        const QString owner_path = OwnerPath(folder, token.key());
        const Descriptor owner(open(QFile::encodeName(owner_path), O_RDONLY | O_CLOEXEC));
        if (!owner && errno != ENOENT) continue;
        if (owner && flock(owner.get(), LOCK_EX | LOCK_NB) != 0) continue;  // alive
        for (const QString& name : token.value()) unlink(QFile::encodeName(folder + '/' + name));
        // Still under the lock, so that no new owner of the name loses it.
        if (owner) unlink(QFile::encodeName(owner_path));
    }
}

}  // namespace temp_files

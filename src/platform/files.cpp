#include "platform/files.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/vfs.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <utility>
#include <vector>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>

#include "basics/ansi.h"
#include "basics/run_error.h"
#include "platform/paths.h"

namespace {

constexpr qsizetype kBlockSize = 64 * 1024;

QByteArray HostName(const QString& path) { return paths::HostBytes(paths::ToHost(path)); }

[[noreturn]] void ThrowErrno() { throw RunError::FromErrno(errno); }

// The entries of /proc pass for regular files, but some of them have no end.
bool IsKernelReport(const Descriptor& file) {
    struct statfs system;
    return fstatfs(file.get(), &system) == 0 && system.f_type == PROC_SUPER_MAGIC;
}

// What is made in the temporary folder is the user's alone, whatever the umask allows.
mode_t CreationMode(int folder, const QByteArray& name) {
    return folder == AT_FDCWD && paths::InTempFolder(name) ? 0600 : 0666;
}

// O_NONBLOCK keeps the open of a pipe from waiting; it means nothing to a regular file.
Descriptor OpenRegular(int folder, const QByteArray& name, int flags) {
    const mode_t mode = (flags & O_CREAT) ? CreationMode(folder, name) : 0;
    Descriptor file(openat(folder, name, flags | O_CLOEXEC | O_NONBLOCK, mode));
    if (!file && errno == ENOENT && (flags & O_CREAT)) throw RunError(RunError::kPathNotFound);
    struct stat status;
    if (!file || fstat(file.get(), &status) != 0) ThrowErrno();
    if (!S_ISREG(status.st_mode) || IsKernelReport(file)) {
        throw RunError(RunError::kFileAccess, "not a plain file");
    }
    return file;
}

Descriptor OpenRegular(const QByteArray& name, int flags) {
    return OpenRegular(AT_FDCWD, name, flags);
}

files::Version VersionFrom(const struct stat& status) {
    const auto nanoseconds = [](const timespec& time) {
        return qint64{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
    };
    return {.device = status.st_dev,
            .inode = status.st_ino,
            .size = status.st_size,
            .modified_ns = nanoseconds(status.st_mtim),
            .changed_ns = nanoseconds(status.st_ctim)};
}

// Empty at the end of the file.
QByteArray ReadBlock(const Descriptor& file) {
    QByteArray block(kBlockSize, Qt::Uninitialized);
    const ssize_t count = TEMP_FAILURE_RETRY(read(file.get(), block.data(), block.size()));
    if (count < 0) ThrowErrno();
    block.truncate(count);
    return block;
}

void WriteAll(const Descriptor& file, QByteArrayView bytes) {
    while (!bytes.isEmpty()) {
        const ssize_t count = TEMP_FAILURE_RETRY(write(file.get(), bytes.data(), bytes.size()));
        if (count < 0) ThrowErrno();
        bytes = bytes.sliced(count);
    }
}

// By content, because a file server may move the time stamp long after the last write.
std::size_t Fingerprint(const Descriptor& file) {
    QByteArray block(kBlockSize, Qt::Uninitialized);
    std::size_t hash = 0;
    for (off_t at = 0;;) {
        const ssize_t count = TEMP_FAILURE_RETRY(pread(file.get(), block.data(), block.size(), at));
        if (count <= 0) return hash;
        hash = qHashBits(block.constData(), count, hash);
        at += count;
    }
}

bool IsOnLocalDisk(const Descriptor& file) {
    constexpr std::uint32_t kLocal[] = {EXT4_SUPER_MAGIC, XFS_SUPER_MAGIC, BTRFS_SUPER_MAGIC,
                                        F2FS_SUPER_MAGIC, TMPFS_MAGIC,     OVERLAYFS_SUPER_MAGIC};
    struct statfs system;
    return fstatfs(file.get(), &system) == 0 &&
           std::ranges::count(kLocal, static_cast<std::uint32_t>(system.f_type)) > 0;
}

bool RenameOnHost(const QByteArray& source, const QByteArray& target) {
    if (renameat2(AT_FDCWD, source, AT_FDCWD, target, RENAME_NOREPLACE) == 0) return true;
    // Some network file systems do not know the flag.
    return errno == EINVAL && access(target, F_OK) != 0 && std::rename(source, target) == 0;
}

constexpr int kMostLinks = 40;  // as many as the kernel follows

enum class Links {
    OfOwnersOrFolders,  // this user's, root's, or the owner's of the folder that holds the link
    OfOwners,           // this user's or root's
};

// Where a walk ended. Without a refusal or an error, `file` is what the path leads to.
struct Walked {
    Descriptor folder;  // that holds the last name met
    QByteArray name;
    Descriptor file;
    // What the path's own last name was, in the folder that held it: a link or the file.
    Descriptor entry_folder;
    QByteArray entry_name;
    struct stat entry {};
    bool linked = false;  // that name is a link
    // A link that is not followed, and whether it is the path's own last name.
    QByteArray refused;
    bool refused_entry = false;
    int error = 0;
};

// Whether another user could go there too: that user's own, or open to anyone.
bool MayReach(const struct stat& status, uid_t reader, mode_t own, mode_t anyone) {
    return (status.st_uid == reader && (status.st_mode & own) != 0) ||
           (status.st_mode & anyone) != 0;
}

// Follows the names one at a time from an open folder, so that what each name is cannot change
// between its look-up and its use. `flags` open the last one; with O_PATH nothing is opened that
// could have an effect.
void Follow(Walked& walked, Descriptor at, const QByteArray& path, int flags, Links links,
            std::optional<uid_t> reader) {
    std::vector<QByteArray> names;
    const auto push = [&names](const QByteArray& more) {
        const QList<QByteArray> parts = more.split('/');
        for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
            if (!part->isEmpty() && *part != ".") names.push_back(*part);
        }
    };
    push(path);
    QByteArray shown;
    bool top = true;
    int followed = 0;
    const uid_t user = geteuid();
    const auto fail = [&walked](int error) { walked.error = error; };
    while (!names.empty()) {
        const QByteArray name = names.back();
        names.pop_back();
        const bool last = names.empty();
        // The first time that the names run out, this is the path's own last one.
        const bool entry_name = std::exchange(top, top && !last) && last;
        struct stat holder;
        if (fstat(at.get(), &holder) != 0) return fail(errno);
        if (reader && !MayReach(holder, *reader, S_IXUSR, S_IXOTH)) return fail(EACCES);
        Descriptor entry;
        if (last && (flags & O_PATH) == 0) {
            entry = Descriptor(openat(at.get(), name, flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
            if (!entry && errno != ELOOP) return fail(errno);
        }
        if (!entry) entry = Descriptor(openat(at.get(), name, O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat status;
        if (!entry || fstat(entry.get(), &status) != 0) return fail(errno);
        if (entry_name) {
            walked.entry_folder = Descriptor(fcntl(at.get(), F_DUPFD_CLOEXEC, 0));
            walked.entry_name = name;
            walked.entry = status;
            walked.linked = S_ISLNK(status.st_mode);
        }
        if (S_ISLNK(status.st_mode)) {
            const bool trusted =
                status.st_uid == user || status.st_uid == 0 ||
                (links == Links::OfOwnersOrFolders && status.st_uid == holder.st_uid);
            if (!trusted) {
                walked.refused = shown + '/' + name;
                walked.refused_entry = entry_name;
                return;
            }
            if (++followed > kMostLinks) return fail(ELOOP);
            QByteArray target(PATH_MAX, Qt::Uninitialized);
            const ssize_t size = readlinkat(entry.get(), "", target.data(), target.size());
            if (size < 0) return fail(errno);
            target.truncate(size);
            if (target.startsWith('/')) {
                at = Descriptor(open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
                shown.clear();
            }
            push(target);
            // A link to a folder where a file was asked for.
            if (names.empty()) return fail(EISDIR);
            continue;
        }
        if (last) {
            if (reader && !MayReach(status, *reader, S_IRUSR, S_IROTH)) return fail(EACCES);
            walked.folder = std::move(at);
            walked.name = name;
            walked.file = std::move(entry);
            return;
        }
        if (!S_ISDIR(status.st_mode)) return fail(ENOTDIR);
        at = std::move(entry);
        shown += '/' + name;
    }
    fail(EISDIR);
}

// Walks a host path a name at a time, from the host's root.
Walked Walk(QByteArray path, int flags, Links links = Links::OfOwnersOrFolders,
            std::optional<uid_t> reader = {}) {
    Walked walked;
    if (path.isEmpty()) {
        walked.error = ENOENT;
        return walked;
    }
    if (!path.startsWith('/')) path = QFile::encodeName(QDir::currentPath()) + '/' + path;
    Follow(walked, Descriptor(open("/", O_PATH | O_DIRECTORY | O_CLOEXEC)), path, flags, links,
           reader);
    return walked;
}

// Why the walk led to nothing that may be claimed. Empty when there is plainly nothing of that
// name, or something that the open tells about.
QString Obstacle(const Walked& walked) {
    if (!walked.refused.isEmpty()) {
        constexpr char kNotFollowed[] = "a symbolic link of another user's, which is not followed";
        if (walked.refused_entry) return kNotFollowed;
        return QString("reached through %1, %2")
            .arg(QFile::decodeName(walked.refused), kNotFollowed);
    }
    if (walked.error == ELOOP) return "a loop of symbolic links";
    if (walked.linked && (walked.error == ENOENT || walked.error == ENOTDIR)) {
        return "a symbolic link that leads to no file";
    }
    if (walked.error != 0) return {};
    struct stat status;
    if (fstat(walked.file.get(), &status) != 0 || S_ISREG(status.st_mode)) return {};
    return walked.linked ? "a symbolic link to something other than a plain file"
                         : "not a plain file";
}

// The beginning of a host name that leaves room for the ending.
QString Shortened(QString name, const QString& ending, qsizetype longest) {
    const qsizetype room = longest - paths::HostBytes(ending).size();
    while (!name.isEmpty() && paths::HostBytes(name).size() > room) {
        const bool pair = name.size() > 1 && name.back().isLowSurrogate() &&
                          name.at(name.size() - 2).isHighSurrogate();
        name.chop(pair ? 2 : 1);
    }
    return name;
}

bool HasCapability(int capability) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    return syscall(SYS_capget, &header, data) == 0 &&
           (data[capability / 32].effective >> (capability % 32) & 1) != 0;
}

// Writes beside the target and renames. The target's name is taken in the folder, when there is
// one, or else as a host path.
template <typename Fill>
void ReplaceWith(int folder, const QByteArray& target, Fill fill) {
    if (target.isEmpty()) throw RunError(RunError::kPathNotFound);

    // A rename would go through where writing the file itself is not allowed.
    struct stat old;
    const bool replacing =
        fstatat(folder, target, &old, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISLNK(old.st_mode);
    if (replacing && !S_ISREG(old.st_mode)) throw RunError(RunError::kFileAccess);
    if (replacing && faccessat(folder, target, W_OK, 0) != 0) ThrowErrno();

    const QByteArray draft = target.left(target.lastIndexOf('/') + 1) + ".draft-" +
                             QByteArray::number(QRandomGenerator::system()->generate64(), 36);
    const Descriptor file = OpenRegular(folder, draft, O_WRONLY | O_CREAT | O_EXCL);
    auto discard = qScopeGuard([&] { unlinkat(folder, draft, 0); });
    if (replacing) fchmod(file.get(), old.st_mode & 0777);
    fill(file);
    // To the nanosecond, where the system would stamp it to the clock's last tick: two versions of
    // one length could then have one time, and one inode number too, as the old is freed.
    timespec times[2] = {{0, UTIME_OMIT}, {}};
    clock_gettime(CLOCK_REALTIME, &times[1]);
    futimens(file.get(), times);
    if (fdatasync(file.get()) != 0 || renameat(folder, draft, folder, target) != 0) ThrowErrno();
    discard.dismiss();
}

void CopyFrom(const Descriptor& source, const Descriptor& file) {
    QByteArray block(kBlockSize, Qt::Uninitialized);
    for (off_t at = 0;;) {
        const ssize_t count =
            TEMP_FAILURE_RETRY(pread(source.get(), block.data(), block.size(), at));
        if (count < 0) ThrowErrno();
        if (count == 0) return;
        WriteAll(file, QByteArrayView(block).first(count));
        at += count;
    }
}

}  // namespace

namespace files {

std::optional<Version> VersionOf(const QString& path) {
    struct stat status;
    if (stat(HostName(path), &status) != 0) return std::nullopt;
    return VersionFrom(status);
}

QString Unreachable(const QString& path) {
    const QByteArray name = HostName(path);
    struct stat status;
    if (stat(name, &status) == 0) return {};
    const int error = errno;
    if (lstat(name, &status) == 0 && S_ISLNK(status.st_mode)) return "a link that leads nowhere";
    if (error == ENOENT || error == ENOTDIR) return {};
    return RunError::FromErrno(error).description();
}

Descriptor OpenToRead(const QString& path) { return OpenRegular(HostName(path), O_RDONLY); }

QByteArray Read(const QString& path, qint64 limit, Version* version) {
    const Descriptor file = OpenRegular(HostName(path), O_RDONLY);
    struct stat status;
    if (fstat(file.get(), &status) != 0) ThrowErrno();
    if (version) *version = VersionFrom(status);

    const auto too_large = [&](qint64 size) {
        if (size <= limit) return;
        throw RunError(RunError::kFileAccess,
                       QString("larger than %1 MB").arg(std::max<qint64>(limit >> 20, 1)));
    };
    too_large(status.st_size);
    QByteArray bytes;
    bytes.reserve(status.st_size);
    // It may grow while it is read.
    for (QByteArray block; !(block = ReadBlock(file)).isEmpty();) {
        too_large(bytes.size() + block.size());
        bytes += block;
    }
    return bytes;
}

QString FirstLine(const QString& path) {
    // Asked first, because an exception on every start would cost more than the whole look-up.
    if (!paths::IsFile(path)) return {};
    try {
        return FromAnsi(LineReader(path, LineReader::HandEdited).ReadLine().value_or(""));
    } catch (const RunError&) {
        return {};
    }
}

QString OwnFirstLine(const QString& path, QString& distrust) {
    const QString host = paths::ToHost(path);
    if (host.isEmpty()) return {};
    // Every link on the way, of a folder or of the file, in a chain or not, must be trusted too.
    Walked walked = Walk(paths::HostBytes(host), O_RDONLY, Links::OfOwners);
    if (!walked.refused.isEmpty()) {
        distrust = "it is reached through another user's link";
        return {};
    }
    struct stat status;
    if (walked.error != 0 || fstat(walked.file.get(), &status) != 0 || S_ISDIR(status.st_mode)) {
        return {};
    }
    if (!S_ISREG(status.st_mode) || IsKernelReport(walked.file)) {
        distrust = "it is not a plain file";
    } else if (status.st_uid != geteuid() && status.st_uid != 0) {
        distrust = "another user owns it";
    } else if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        distrust = "other users may write to it";
    }
    if (!distrust.isEmpty()) return {};
    try {
        return FromAnsi(
            LineReader(std::move(walked.file), LineReader::HandEdited).ReadLine().value_or(""));
    } catch (const RunError& error) {
        distrust = error.number() == RunError::kOverflow
                       ? QString("its first line is longer than %1 MB")
                             .arg(LineReader::kLongestLine / (1024 * 1024))
                       : error.description();
        return {};
    }
}

namespace {

// The file that the walk reached, when it was not refused and is a plain file; none otherwise.
Descriptor PlainFileOf(Walked walked) {
    struct stat status;
    if (!walked.refused.isEmpty() || walked.error != 0 || fstat(walked.file.get(), &status) != 0 ||
        !S_ISREG(status.st_mode) || IsKernelReport(walked.file)) {
        return Descriptor();
    }
    return std::move(walked.file);
}

}  // namespace

Descriptor OpenNamed(const QString& path, std::optional<uid_t> named_by) {
    const QString host = paths::ToHost(path);
    if (host.isEmpty()) return Descriptor();
    if (!named_by || *named_by == geteuid() || *named_by == 0) {
        try {
            return OpenRegular(paths::HostBytes(host), O_RDONLY);
        } catch (const RunError&) {
            return Descriptor();
        }
    }
    return PlainFileOf(Walk(paths::HostBytes(host), O_RDONLY, Links::OfOwnersOrFolders, named_by));
}

Descriptor OpenThroughTrustedLinks(const QString& path) {
    return PlainFileOf(Walk(HostName(path), O_RDONLY));
}

QString HeldPath(const Descriptor& file) {
    return QStringLiteral("/proc/self/fd/%1").arg(file.get());
}

void Replace(const QString& path, QByteArrayView bytes) {
    ReplaceWith(AT_FDCWD, HostName(path), [&](const Descriptor& file) { WriteAll(file, bytes); });
}

void ReplaceFrom(const QString& path, const Descriptor& source) {
    ReplaceWith(AT_FDCWD, HostName(path), [&](const Descriptor& file) { CopyFrom(source, file); });
}

void Replace(const Descriptor& folder, const QString& name, QByteArrayView bytes) {
    ReplaceWith(folder.get(), QFile::encodeName(name),
                [&](const Descriptor& file) { WriteAll(file, bytes); });
}

void ReplaceFrom(const Descriptor& folder, const QString& name, const Descriptor& source) {
    ReplaceWith(folder.get(), QFile::encodeName(name),
                [&](const Descriptor& file) { CopyFrom(source, file); });
}

bool CreateNew(const QString& path, const QString& model) {
    const QByteArray name = HostName(path);
    mode_t mode = CreationMode(AT_FDCWD, name);
    struct stat modelled;
    if (!model.isEmpty() && stat(HostName(model), &modelled) == 0) mode &= modelled.st_mode;
    const Descriptor file(open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (!file && errno != EEXIST) ThrowErrno();
    return bool{file};
}

bool MakeFolder(const QString& path) {
    const QString folder = paths::ToHost(path);
    return !folder.isEmpty() && QDir().mkpath(folder);
}

bool Remove(const QString& path) { return unlink(HostName(path)) == 0 || errno == ENOENT; }

bool Rename(const QString& from, const QString& to) {
    return RenameOnHost(HostName(from), HostName(to));
}

QString RenameAside(const QString& path, const QString& suffix) {
    const QString host = paths::ToHost(path);
    if (host.isEmpty()) return {};
    const QString folder = host.left(host.lastIndexOf('/') + 1);
    const QString name = host.mid(folder.size());
    const long longest = pathconf(paths::HostBytes(folder.isEmpty() ? "." : folder), _PC_NAME_MAX);
    for (int number = 1;; ++number) {
        const QString ending = number == 1 ? suffix : suffix + QString(".%1").arg(number);
        const QString target =
            folder + Shortened(name, ending, longest > 0 ? longest : 255) + ending;
        const QByteArray bytes = paths::HostBytes(target);
        struct stat status;
        if (lstat(bytes, &status) == 0) continue;
        if (RenameOnHost(paths::HostBytes(host), bytes)) return paths::FromHost(target);
        if (lstat(bytes, &status) != 0) return {};
    }
}

}  // namespace files

Descriptor::Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    const Descriptor old(std::exchange(fd_, std::exchange(other.fd_, -1)));
    return *this;
}

Descriptor::~Descriptor() {
    if (fd_ >= 0) close(fd_);
}

bool Descriptor::Close() { return fd_ < 0 || close(std::exchange(fd_, -1)) == 0; }

bool Descriptor::Lock() const { return TEMP_FAILURE_RETRY(flock(fd_, LOCK_EX)) == 0; }

LineReader::LineReader(const QString& path, Origin origin)
    : LineReader(OpenRegular(HostName(path), O_RDONLY), origin) {}

LineReader::LineReader(Descriptor file, Origin origin) : file_(std::move(file)) {
    if (origin == Program) return;
    line_end_ = '\n';
    while (line_end_ == '\n' && Fill()) {
        if (buffer_.contains('\r')) line_end_ = '\r';
    }
    buffer_.clear();
    if (lseek(file_.get(), 0, SEEK_SET) != 0) ThrowErrno();
}

bool LineReader::Fill() {
    buffer_ = ReadBlock(file_);
    at_ = 0;
    return !buffer_.isEmpty();
}

std::optional<QByteArray> LineReader::ReadLine() {
    const auto overlong = [] {
        return RunError(RunError::kOverflow,
                        QString("The line is longer than %1 MB").arg(kLongestLine / (1024 * 1024)));
    };
    // What follows is the rest of that line, not a line of its own.
    if (overlong_) throw overlong();
    const auto more = [this] { return at_ < buffer_.size() || Fill(); };
    if (!more()) return std::nullopt;

    QByteArray line;
    qsizetype end = -1;
    while (end < 0 && more()) {
        end = buffer_.indexOf(line_end_, at_);
        const qsizetype stop = end < 0 ? buffer_.size() : end;
        if (line.size() + (stop - at_) > kLongestLine) {
            ++line_number_;
            overlong_ = true;
            throw overlong();
        }
        line.append(buffer_.constData() + at_, stop - at_);
        at_ = stop + 1;
    }
    if (line_end_ == '\r' && more() && buffer_.at(at_) == '\n') ++at_;
    ++line_number_;
    line_ended_ = end >= 0;
    return line;
}

FileWriter::FileWriter(const QString& path)
    : file_(OpenRegular(HostName(path), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW)) {}

void FileWriter::Write(QByteArrayView bytes) {
    buffer_.append(bytes);
    if (buffer_.size() >= kBlockSize) Flush();
}

void FileWriter::WriteLine(QByteArrayView bytes) {
    Write(bytes);
    Write("\r\n");
}

void FileWriter::Flush() { WriteAll(file_, std::exchange(buffer_, {})); }

void FileWriter::Close() {
    Flush();
    // A network share may report a full disk only now.
    if (!file_.Close()) ThrowErrno();
}

FileClaim::FileClaim(Descriptor file, Descriptor folder, QByteArray name, QString host_path)
    : file_(std::move(file)),
      folder_(std::move(folder)),
      name_(std::move(name)),
      host_path_(std::move(host_path)),
      fingerprint_(Fingerprint(file_)) {}

std::optional<FileClaim> FileClaim::TryTake(const QString& path) {
    const QString host = paths::ToHost(path);
    Walked walked = Walk(paths::HostBytes(host), O_RDONLY);
    if (const QString obstacle = Obstacle(walked); !obstacle.isEmpty()) {
        throw RunError(RunError::kFileAccess, obstacle);
    }
    if (walked.error != 0) throw RunError::FromErrno(walked.error);
    Descriptor file = std::move(walked.file);
    if (IsKernelReport(file)) throw RunError(RunError::kFileAccess, "not a plain file");
    // Network file systems grant an exclusive lock only on a file that is open for writing. The
    // same file is opened again, not its name.
    if (flock(file.get(), LOCK_EX | LOCK_NB) != 0 && errno == EBADF) {
        if (Descriptor writable(open(paths::HostBytes(files::HeldPath(file)), O_RDWR | O_CLOEXEC));
            writable) {
            file = std::move(writable);
        }
    }
    // Where there are no locks at all, printing matters more than the claim.
    if (flock(file.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) return std::nullopt;
    FileClaim claim(std::move(file), std::move(walked.entry_folder), walked.entry_name, host);
    claim.device_ = walked.entry.st_dev;
    claim.inode_ = walked.entry.st_ino;
    return claim;
}

QString FileClaim::WhyRefused(const QString& path) {
    return Obstacle(Walk(HostName(path), O_PATH));
}

bool FileClaim::ThroughRefusedLink(const QString& path) {
    return !Walk(HostName(path), O_PATH).refused.isEmpty();
}

bool FileClaim::StillThere() const {
    struct stat named;
    return fstatat(folder_.get(), name_, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           named.st_dev == device_ && named.st_ino == inode_;
}

bool FileClaim::Rewritten() const { return Fingerprint(file_) != fingerprint_; }

uid_t FileClaim::Owner() const {
    struct stat status;
    return fstat(file_.get(), &status) == 0 ? status.st_uid : geteuid();
}

QString FileClaim::WhyKept() const {
    if (faccessat(folder_.get(), ".", W_OK | X_OK, AT_EACCESS) != 0) {
        return RunError::FromErrno(errno).description();
    }
    // In a sticky folder, such as a shared spool folder, an entry is only its owner's to take away;
    // of a link, that is the link's owner.
    struct stat held, parent;
    if (fstatat(folder_.get(), name_, &held, AT_SYMLINK_NOFOLLOW) != 0 ||
        fstat(folder_.get(), &parent) != 0) {
        return RunError::FromErrno(errno).description();
    }
    const uid_t user = geteuid();
    if ((parent.st_mode & S_ISVTX) != 0 && held.st_uid != user && parent.st_uid != user &&
        !HasCapability(CAP_FOWNER)) {
        return RunError(RunError::kPermissionDenied).description();
    }
    return {};
}

bool FileClaim::Remove() const {
    if (!StillThere()) return true;
    return unlinkat(folder_.get(), name_, 0) == 0 || errno == ENOENT;
}

QString FileClaim::RenameAside(const QString& suffix) const {
    if (!StillThere()) return {};
    const QString folder = host_path_.left(host_path_.lastIndexOf('/') + 1);
    const QString name = host_path_.mid(folder.size());
    const long longest = fpathconf(folder_.get(), _PC_NAME_MAX);
    for (int number = 1;; ++number) {
        const QString ending = number == 1 ? suffix : suffix + QString(".%1").arg(number);
        const QString target = Shortened(name, ending, longest > 0 ? longest : 255) + ending;
        const QByteArray bytes = paths::HostBytes(target);
        struct stat status;
        if (fstatat(folder_.get(), bytes, &status, AT_SYMLINK_NOFOLLOW) == 0) continue;
        if (renameat2(folder_.get(), name_, folder_.get(), bytes, RENAME_NOREPLACE) == 0) {
            return paths::FromHost(folder + target);
        }
        // Some network file systems do not know the flag.
        if (errno == EINVAL && renameat(folder_.get(), name_, folder_.get(), bytes) == 0) {
            return paths::FromHost(folder + target);
        }
        if (fstatat(folder_.get(), bytes, &status, AT_SYMLINK_NOFOLLOW) != 0) return {};
    }
}

// A read lease is refused while there is a writer; a network file system refuses it without one
// too.
bool FileClaim::BeingWritten() const {
    if (!IsOnLocalDisk(file_)) return false;
    // A writer that comes during the lease is announced by a signal, and SIGIO would end us.
    if (fcntl(file_.get(), F_SETSIG, SIGURG) != 0) return false;
    if (fcntl(file_.get(), F_SETLEASE, F_RDLCK) != 0) return errno == EAGAIN;
    fcntl(file_.get(), F_SETLEASE, F_UNLCK);
    return false;
}

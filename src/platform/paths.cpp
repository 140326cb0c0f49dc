#include "platform/paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <mutex>

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include "basics/ansi.h"
#include "basics/run_error.h"
#include "platform/messages.h"

namespace paths {
namespace {

const QString kSystemTemp = QStringLiteral("/tmp");

// A host name is bytes, mostly UTF-8. One that is not comes from the business system and is
// written in its code page. In a host path each byte of such a name that is not ASCII stands as
// one of the low surrogates U+DC80 to U+DCFF, which no decoded UTF-8 can hold, so that the path
// leads back to the same bytes.
constexpr char16_t kByteEscape = 0xDC00;

bool IsEscapedByte(QChar character) {
    return character.unicode() >= kByteEscape + 0x80 && character.unicode() <= kByteEscape + 0xFF;
}

QString DecodeName(const QByteArray& bytes) {
    QString name = QString::fromUtf8(bytes);
    if (name.toUtf8() == bytes) return name;
    name.clear();
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        name += code < 0x80 ? QChar(code) : QChar(char16_t(kByteEscape + code));
    }
    return name;
}

// The name as the system knows it: a name that is not UTF-8 is read as Windows-1252.
QString WindowsName(const QString& host_name) {
    if (!std::ranges::any_of(host_name, IsEscapedByte)) return host_name;
    return FromAnsi(HostBytes(host_name));
}

QString DrivesFolder() {
    QString folder = qEnvironmentVariable("KARVANE_DRIVES");
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                 "/karvane/drives";
    }
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

bool HostExists(const QString& host_path) {
    struct stat status;
    return lstat(HostBytes(host_path), &status) == 0;
}

// The host names of a folder's entries.
QStringList Listing(const QString& folder) {
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(HostBytes(folder + '/')), closedir);
    QStringList names;
    while (const dirent* entry = listing ? readdir(listing.get()) : nullptr) {
        names.append(DecodeName(entry->d_name));
    }
    return names;
}

// The folder's own spelling of a name. Among several that differ only in case, always the same one.
QString RealName(const QString& folder, const QString& name) {
    if (HostExists(folder + '/' + name)) return name;
    QString found;
    bool found_exact = false;
    for (const QString& candidate : Listing(folder)) {
        const QString windows = WindowsName(candidate);
        if (windows.compare(name, Qt::CaseInsensitive) != 0) continue;
        const bool exact = windows == name;
        if (found.isEmpty() || exact > found_exact || (exact == found_exact && candidate < found)) {
            found = candidate;
            found_exact = exact;
        }
    }
    return found.isEmpty() ? name : found;
}

// `folder` has no "/" at its end, so the host's root is the empty text.
QString Walk(QString folder, const QStringList& components) {
    if (components.isEmpty()) return folder.isEmpty() ? "/" : folder;
    const QString as_given = folder + '/' + components.join('/');
    if (HostExists(as_given)) return as_given;
    for (const QString& name : components) folder += '/' + RealName(folder, name);
    return folder;
}

QStringList Components(QString path) {
    return path.replace('\\', '/').split('/', Qt::SkipEmptyParts);
}

// On a drive ".." goes by the names alone and stops at the drive's root.
QStringList ComponentsOnDrive(const QString& path) {
    QStringList kept;
    for (const QString& name : Components(path)) {
        if (name != "." && name != "..") kept.append(name);
        if (name == ".." && !kept.isEmpty()) kept.removeLast();
    }
    return kept;
}

bool IsDriveLetter(QChar letter) { return letter.unicode() < 0x80 && letter.isLetter(); }

QString OnDrive(QChar letter, const QString& path) {
    if (letter.toUpper() == 'Z') return Walk({}, ComponentsOnDrive(path));
    return Walk(DrivesFolder(), QStringList(letter.toLower()) + ComponentsOnDrive(path));
}

// Only this user can have made it or can change it: a folder, not a link, its own and closed to
// others.
// Checked and tightened through one descriptor, so that a link put in its place in between
// changes nothing outside.
bool IsPrivateFolder(const QString& folder) {
    const int file =
        open(QFile::encodeName(folder), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (file < 0) return false;
    struct stat status;
    const bool own = fstat(file, &status) == 0 && status.st_uid == geteuid() &&
                     ((status.st_mode & 077) == 0 || fchmod(file, 0700) == 0);
    close(file);
    return own;
}

bool MakePrivateFolder(const QString& folder) {
    return (mkdir(QFile::encodeName(folder), 0700) == 0 || errno == EEXIST) &&
           IsPrivateFolder(folder);
}

// Empty when there is none.
QString OwnStandIn(const QString& usual) {
    const QFileInfo name(usual);
    for (const QString& entry :
         QDir(name.path()).entryList({name.fileName() + "-??????"}, QDir::Dirs | QDir::Hidden)) {
        if (IsPrivateFolder(name.path() + '/' + entry)) return name.path() + '/' + entry;
    }
    return {};
}

QString MakeStandIn(const QString& usual) {
    QByteArray name = QFile::encodeName(usual + "-XXXXXX");
    if (!mkdtemp(name.data())) throw RunError::FromErrno(errno);
    return QFile::decodeName(name);
}

// The user's home: $HOME, or the user's entry's when a service was started without it.
QString Home() {
    const QString given = qEnvironmentVariable("HOME");
    if (!given.isEmpty()) return given;
    const passwd* entry = getpwuid(geteuid());
    return entry && entry->pw_dir && *entry->pw_dir ? QFile::decodeName(entry->pw_dir)
                                                    : QDir::rootPath();
}

// The folder that TMPDIR names, without links; /tmp when it is unset or names nothing.
QString NamedTemp() {
    QString named = qEnvironmentVariable("TMPDIR");
    struct stat status;
    if (named.isEmpty() || (stat(QFile::encodeName(named), &status) != 0 && errno == ENOENT)) {
        named = "/tmp";
    }
    const auto unusable = [&](int error) {
        const RunError reason = RunError::FromErrno(error);
        return RunError(reason.number(), named + ": " + reason.description());
    };
    const std::unique_ptr<char, void (*)(void*)> real(realpath(QFile::encodeName(named), nullptr),
                                                      free);
    if (!real) throw unusable(errno);
    if (stat(real.get(), &status) != 0) throw unusable(errno);
    if (!S_ISDIR(status.st_mode)) {
        throw RunError(RunError::FromErrno(ENOTDIR).number(), named + ": not a folder");
    }
    return QFile::decodeName(real.get());
}

// Nobody but the user and root can rename or replace what is in the folder, nor the folder itself:
// every folder on the way from the root is theirs, and open to others' writing only where it is
// sticky.
bool NobodyElseCanMove(const QString& folder) {
    const uid_t user = geteuid();
    for (QString path = folder;; path = QFileInfo(path).path()) {
        struct stat status;
        if (lstat(QFile::encodeName(path), &status) != 0 || !S_ISDIR(status.st_mode)) return false;
        if (status.st_uid != 0 && status.st_uid != user) return false;
        if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (status.st_mode & S_ISVTX) == 0) {
            return false;
        }
        if (path == "/") return true;
    }
}

// Where the temporary folder is made. Where others could swap it for a link of theirs while a
// document is in it, it is made under the user's cache folder instead.
QString TempBase() {
    const QString named = NamedTemp();
    if (NobodyElseCanMove(named)) return named;
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (cache.isEmpty()) cache = Home() + "/.cache";
    QDir().mkpath(cache);
    const QString real = QFileInfo(cache).canonicalFilePath();
    if (real.isEmpty() || !NobodyElseCanMove(real)) {
        throw RunError(RunError::kPermissionDenied,
                       named + ": other users can replace what is in it, and " + cache +
                           " cannot stand in for it");
    }
    return real;
}

std::mutex temp_folders_guard;
QSet<QByteArray> temp_folders;

void Remember(const QString& host_folder) {
    const std::lock_guard lock(temp_folders_guard);
    temp_folders.insert(QFile::encodeName(host_folder));
}

QString WindowsForm(const QString& host_folder) {
    return "Z:" + QFileInfo(host_folder).absoluteFilePath().replace('/', '\\');
}

// The user's own folder `karvane-`uid in the base, or, where another user took that name first,
// one of the user's own that stands in for it, the same one in every start, so that what a start
// leaves there is found again.
QString OwnFolderIn(const QString& base) {
    const QString usual = base + "/karvane-" + QString::number(geteuid());
    try {
        if (MakePrivateFolder(usual)) return usual;
        static std::mutex guard;
        static QHash<QString, QString> stand_ins;
        const std::lock_guard lock(guard);
        QString& stand_in = stand_ins[usual];
        if (!stand_in.startsWith(usual + '-') || !IsPrivateFolder(stand_in)) {
            stand_in = OwnStandIn(usual);
            if (stand_in.isEmpty()) stand_in = MakeStandIn(usual);
        }
        return stand_in;
    } catch (const RunError& error) {
        throw RunError(error.number(), usual + ": " + error.description());
    }
}

}  // namespace

QString ToHost(const QString& path) {
    if (path.isEmpty() || path.contains(QChar::Null)) return {};
    if (path.startsWith('/')) return Walk({}, Components(path));
    if (path.startsWith("\\\\")) {
        return Walk(DrivesFolder(), QStringList("unc") + ComponentsOnDrive(path));
    }
    if (path.startsWith('\\')) return OnDrive('C', path);
    if (path.size() >= 2 && path[1] == ':' && IsDriveLetter(path[0])) {
        return OnDrive(path[0], path.mid(2));
    }
    const QString working = QDir::currentPath();
    return Walk(working == "/" ? QString() : working, Components(path));
}

QString FromHost(const QString& host_path) {
    if (host_path.isEmpty()) return {};
    const QString path = QDir::cleanPath(QFileInfo(host_path).absoluteFilePath());

    QString drive = "Z:";
    qsizetype root_length = 0;
    const QDir drives(DrivesFolder());
    for (const QFileInfo& entry : drives.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString name = entry.fileName().toUpper();
        const bool is_drive = name.size() == 1 && IsDriveLetter(name[0]) && name != "Z";
        if (!is_drive && name != "UNC") continue;
        // A drive may be a link, and the host may know a file by the link's target.
        for (const QString& root : {entry.absoluteFilePath(), entry.canonicalFilePath()}) {
            if (root.size() <= root_length || !(path + '/').startsWith(root + '/')) continue;
            drive = is_drive ? name + ':' : "\\";
            root_length = root.size();
        }
    }
    QStringList rest = path.mid(root_length).split('/');
    for (QString& name : rest) name = WindowsName(name);
    return drive + (rest.size() <= 1 ? "\\" : rest.join('\\'));
}

QString ProgramFolder() {
    const QString folder = "C:\\pellmark";
    QDir().mkpath(ToHost(folder));
    return folder;
}

QString TempFolder() {
    const QString folder = OwnFolderIn(TempBase());
    Remember(folder);
    return WindowsForm(folder);
}

bool InTempFolder(const QByteArray& host_path) {
    const qsizetype cut = host_path.lastIndexOf('/');
    if (cut <= 0) return false;
    const std::lock_guard lock(temp_folders_guard);
    return temp_folders.contains(host_path.left(cut));
}

QString RuntimeFolder() {
    // Said once a process, for each folder.
    static std::mutex guard;
    static QSet<QString> refused;
    const auto refuse = [](const QString& folder, const QString& reason) {
        const std::lock_guard lock(guard);
        if (refused.contains(folder)) return;
        refused.insert(folder);
        messages::ReportError(folder + ": not used for the start-up mutex, since " + reason);
    };

    // A start that was not given the variable (from a scheduler, say) still finds the session's
    // folder, so that every start of the user meets at one mutex.
    const uid_t user = geteuid();
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty()) runtime = "/run/user/" + QString::number(user);
    struct stat status;
    if (stat(QFile::encodeName(runtime), &status) == 0) {
        const bool own =
            S_ISDIR(status.st_mode) && status.st_uid == user && (status.st_mode & 022) == 0;
        const QString real = QFileInfo(runtime).canonicalFilePath();
        if (own && NobodyElseCanMove(real)) {
            if (MakePrivateFolder(real + "/karvane")) return WindowsForm(real + "/karvane");
            refuse(real + "/karvane", "it is not this user's own folder");
        } else {
            refuse(runtime, own ? "other users can replace what is in it"
                                : "it is not a folder of this user's alone");
        }
    }

    // Else under the user's own home, where no other user can make or replace a folder: the
    // home of the user's entry, not of the environment's, when a service was given none.
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty()) base = Home() + "/.local/state";
    if (QDir().mkpath(base)) {
        const QString real = QFileInfo(base).canonicalFilePath();
        const QString folder = real + "/karvane";
        if (!NobodyElseCanMove(real)) {
            refuse(base, "other users can replace what is in it");
        } else if (MakePrivateFolder(folder)) {
            return WindowsForm(folder);
        } else {
            refuse(folder, "it is not this user's own folder");
        }
    }
    // Last the system's temporary folder, whatever TMPDIR says: a start that is given another one
    // still meets the others there.
    if (!NobodyElseCanMove(kSystemTemp)) {
        refuse(kSystemTemp, "other users can replace what is in it");
        throw RunError(RunError::kPermissionDenied,
                       kSystemTemp + ": no folder for the start-up mutex can be had");
    }
    return WindowsForm(OwnFolderIn(kSystemTemp));
}

QString CurrentFolder() { return FromHost(QDir::currentPath()); }

bool SetCurrentFolder(const QString& path) {
    return IsFolder(path) && QDir::setCurrent(ToHost(path));
}

QString FileName(const QString& path) { return path.mid(path.lastIndexOf('\\') + 1); }

QString Folder(const QString& path) { return path.left(path.lastIndexOf('\\') + 1); }

QByteArray HostBytes(const QString& host_path) {
    if (!std::ranges::any_of(host_path, IsEscapedByte)) return host_path.toUtf8();
    QByteArray bytes;
    for (qsizetype at = 0; at < host_path.size();) {
        const qsizetype end = std::find_if(host_path.begin() + at, host_path.end(), IsEscapedByte) -
                              host_path.begin();
        bytes += QStringView(host_path).sliced(at, end - at).toUtf8();
        for (at = end; at < host_path.size() && IsEscapedByte(host_path[at]); ++at) {
            bytes += char(host_path[at].unicode() - kByteEscape);
        }
    }
    return bytes;
}

bool Exists(const QString& path) {
    struct stat status;
    return stat(HostBytes(ToHost(path)), &status) == 0;
}

bool IsFile(const QString& path) {
    struct stat status;
    return stat(HostBytes(ToHost(path)), &status) == 0 && S_ISREG(status.st_mode);
}

bool IsFolder(const QString& path) {
    struct stat status;
    return stat(HostBytes(ToHost(path)), &status) == 0 && S_ISDIR(status.st_mode);
}

bool SameFile(const QString& a, const QString& b) {
    struct stat first, second;
    return stat(HostBytes(ToHost(a)), &first) == 0 && stat(HostBytes(ToHost(b)), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

QStringList Find(const QString& pattern, QStringList* unusable, Listed listed) {
    const qsizetype cut = std::max(pattern.lastIndexOf('\\'), pattern.lastIndexOf('/')) + 1;
    const QString folder = ToHost(cut > 0 ? pattern.left(cut) : ".");
    if (folder.isEmpty()) return {};

    QString expression = QRegularExpression::escape(pattern.mid(cut));
    expression.replace("\\*", ".*").replace("\\?", ".");
    const QRegularExpression matching(
        QRegularExpression::anchoredPattern(expression),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto wanted = [listed](const QByteArray& entry) {
        struct stat status;
        if (stat(entry, &status) != 0) return listed == Listed::AllButFolders;
        return S_ISREG(status.st_mode) ||
               (listed == Listed::AllButFolders && !S_ISDIR(status.st_mode));
    };
    const auto control = [](QChar character) { return character.unicode() < 0x20; };
    QStringList found;
    for (const QString& name : Listing(folder)) {
        if (name.startsWith('.') || !wanted(HostBytes(folder + '/' + name))) continue;
        const QString windows = WindowsName(name);
        if (!matching.match(windows).hasMatch()) continue;
        // A "\\" would part the name, a control character has no place in one, and of two names
        // that read alike only one can be reached.
        if (windows.contains('\\') || std::ranges::any_of(windows, control) ||
            RealName(folder, windows) != name) {
            if (unusable) unusable->append(windows);
        } else {
            found.append(windows);
        }
    }
    const auto in_order = [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    };
    std::ranges::sort(found, in_order);
    if (unusable) std::ranges::sort(*unusable, in_order);
    return found;
}

}  // namespace paths

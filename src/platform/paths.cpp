#include "platform/paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <mutex>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include "basics/run_error.h"

namespace paths {
namespace {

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
    return lstat(QFile::encodeName(host_path), &status) == 0;
}

// The folder's own spelling of a name. Among several that differ only in case, always the same one.
QString RealName(const QString& folder, const QString& name) {
    if (HostExists(folder + '/' + name)) return name;
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(QFile::encodeName(folder + '/')),
                                                      closedir);
    QString found;
    while (const dirent* entry = listing ? readdir(listing.get()) : nullptr) {
        const QString candidate = QFile::decodeName(entry->d_name);
        if (candidate.compare(name, Qt::CaseInsensitive) != 0) continue;
        if (found.isEmpty() || candidate < found) found = candidate;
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
bool IsPrivateFolder(const QString& folder) {
    const QByteArray name = QFile::encodeName(folder);
    struct stat status;
    return lstat(name, &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == geteuid() &&
           ((status.st_mode & 077) == 0 || chmod(name, 0700) == 0);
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

QString WindowsForm(const QString& host_folder) {
    return "Z:" + QFileInfo(host_folder).absoluteFilePath().replace('/', '\\');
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
    const QString rest = path.mid(root_length).replace('/', '\\');
    return drive + (rest.isEmpty() ? "\\" : rest);
}

QString ProgramFolder() {
    const QString folder = "C:\\pellmark";
    QDir().mkpath(ToHost(folder));
    return folder;
}

QString TempFolder() {
    const QString shared = QDir::tempPath();
    const QString usual = shared + "/karvane-" + QString::number(geteuid());
    if (MakePrivateFolder(usual)) return WindowsForm(usual);

    // Anyone can make the usual name first in a shared folder. One of the user's own then stands in
    // for it, the same one in every start, so that what a start leaves there is found again.
    static std::mutex guard;
    static QString stand_in;
    const std::lock_guard lock(guard);
    if (!stand_in.startsWith(usual + '-') || !IsPrivateFolder(stand_in)) {
        stand_in = OwnStandIn(usual);
        if (stand_in.isEmpty()) stand_in = MakeStandIn(usual);
    }
    return WindowsForm(stand_in);
}

QString RuntimeFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    struct stat status;
    const bool session_has_one =
        !runtime.isEmpty() && stat(QFile::encodeName(runtime), &status) == 0 &&
        S_ISDIR(status.st_mode) && status.st_uid == geteuid() && (status.st_mode & 022) == 0;
    // Else under the user's own home, where no other user can make or replace a folder.
    QString base = session_has_one ? runtime : qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty()) base = QDir::homePath() + "/.local/state";
    QDir().mkpath(base);

    const QString folder = base + "/karvane";
    if (!MakePrivateFolder(folder)) {
        throw RunError(RunError::kPermissionDenied, folder + " is not this user's own folder");
    }
    return WindowsForm(folder);
}

QString CurrentFolder() { return FromHost(QDir::currentPath()); }

bool SetCurrentFolder(const QString& path) {
    return IsFolder(path) && QDir::setCurrent(ToHost(path));
}

QString FileName(const QString& path) { return path.mid(path.lastIndexOf('\\') + 1); }

QString Folder(const QString& path) { return path.left(path.lastIndexOf('\\') + 1); }

bool Exists(const QString& path) { return QFileInfo::exists(ToHost(path)); }

bool IsFile(const QString& path) { return QFileInfo(ToHost(path)).isFile(); }

bool IsFolder(const QString& path) { return QFileInfo(ToHost(path)).isDir(); }

bool SameFile(const QString& a, const QString& b) {
    struct stat first, second;
    return stat(QFile::encodeName(ToHost(a)), &first) == 0 &&
           stat(QFile::encodeName(ToHost(b)), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

QStringList Find(const QString& pattern) {
    const qsizetype cut = std::max(pattern.lastIndexOf('\\'), pattern.lastIndexOf('/')) + 1;
    const QString folder = ToHost(cut > 0 ? pattern.left(cut) : ".");
    if (folder.isEmpty()) return {};

    QString expression = QRegularExpression::escape(pattern.mid(cut));
    expression.replace("\\*", ".*").replace("\\?", ".");
    return QDir(folder)
        .entryList(QDir::Files, QDir::Name | QDir::IgnoreCase)
        .filter(QRegularExpression(QRegularExpression::anchoredPattern(expression),
                                   QRegularExpression::CaseInsensitiveOption));
}

}  // namespace paths

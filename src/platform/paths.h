#pragma once

#include <QString>
#include <QStringList>

// Inside the system every path has Windows form and is looked up without regard to case.
//
//   X:\a            the folder x under $KARVANE_DRIVES; Z: is the host's root
//   \a              on the current drive, C:
//   \\server\share  unc/server/share under $KARVANE_DRIVES
//   a\b             from the working directory
//   /a/b            a host path
namespace paths {

// Components that exist take their real spelling; the rest keep the one given. A host name that is
// not UTF-8 is read as Windows-1252, and its host path leads back to the same bytes.
QString ToHost(const QString& path);
QString FromHost(const QString& host_path);
// What the host's calls take.
QByteArray HostBytes(const QString& host_path);

// "C:\pellmark", made on demand.
QString ProgramFolder();
// On disk under $TMPDIR, private to the user and made on demand; a folder of the user's own stands
// in when another user has taken the usual name. Where others could replace it, it is under the
// user's cache folder instead. Throws RunError, which names the folder, when none can be had.
QString TempFolder();
// Whether the host path is a file's in a folder that TempFolder gave.
bool InTempFolder(const QByteArray& host_path);
// Private to the user, made on demand, and the same for all of the user's processes: in the
// session's runtime folder where there is one, else in the user's state folder, else in /tmp as the
// temporary folder would be, whatever TMPDIR says. A folder on the way that another user could
// have made or could replace is refused, and named once a process on standard error. Throws
// RunError, as TempFolder does, when none can be had.
QString RuntimeFolder();
QString CurrentFolder();
bool SetCurrentFolder(const QString& path);

// The text after the last "\", and the text up to and including it.
QString FileName(const QString& path);
QString Folder(const QString& path);

bool Exists(const QString& path);
bool IsFile(const QString& path);
bool IsFolder(const QString& path);
bool SameFile(const QString& a, const QString& b);

enum class Listed { Files, AllButFolders };

// The sorted names of the visible files matching a path whose last component may hold "*" and "?";
// with AllButFolders, also of the pipes, devices and links that lead nowhere. Names that match but
// lead to no entry, or to another one, or that Windows could not hold, are left out, and given in
// `unusable`.
QStringList Find(const QString& pattern, QStringList* unusable = nullptr,
                 Listed listed = Listed::Files);

}  // namespace paths

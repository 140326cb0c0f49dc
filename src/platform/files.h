#pragma once

#include <sys/types.h>

#include <limits>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QString>

class Descriptor;

// Files by their Windows-form paths. Unless it says otherwise, what fails throws RunError.
namespace files {

// What tells one state of a file from another: whatever rewrites it changes one of these.
struct Version {
    quint64 device = 0, inode = 0;
    qint64 size = 0, modified_ns = 0, changed_ns = 0;

    bool operator==(const Version&) const = default;
};

// Of the file that the path names in the end. Nothing when there is none.
std::optional<Version> VersionOf(const QString& path);
// Why the path leads to no file although there is something to find, such as a link that leads
// nowhere or a folder that may not be searched. Empty when it leads to a file, or plainly to none.
QString Unreachable(const QString& path);

// Only regular files are read, so a pipe or a device cannot hang a job, and none larger than the
// limit, so that nothing can make memory grow without end. The version, when asked for, is that
// of the bytes read.
QByteArray Read(const QString& path, qint64 limit = std::numeric_limits<qint64>::max(),
                Version* version = nullptr);
// The same file, for reading a piece at a time.
Descriptor OpenToRead(const QString& path);
// Of a file that people edit by hand. Empty when it is missing or cannot be read.
QString FirstLine(const QString& path);
// The same for a file that steers the program, which is read only when this user or root owns it,
// no other user may write to it, and no link of another user's leads to it. Otherwise `distrust`
// says why it was not read.
QString OwnFirstLine(const QString& path, QString& distrust);
// Writes beside the target and renames: the target is whole, old or new, whatever happens. Each
// version has a time of its own.
void Replace(const QString& path, QByteArrayView bytes);
// The same with what the file holds, from its start, a piece at a time.
void ReplaceFrom(const QString& path, const Descriptor& source);
// The same for a file of that name in the open folder, as the host spells it.
void Replace(const Descriptor& folder, const QString& name, QByteArrayView bytes);
void ReplaceFrom(const Descriptor& folder, const QString& name, const Descriptor& source);

// A file that a document of another user names, such as a picture or a raw file: it is opened
// only when that user could read it too, that is when it is that user's own or anyone may read
// it, on a way whose every folder is that user's own or one that anyone may search, and through
// no link that another user could have put there. Otherwise, and when it is missing, nothing.
// Without an owner, for the user's own documents, it is opened as any file is.
Descriptor OpenNamed(const QString& path, std::optional<uid_t> named_by);
// A plain file reached through no link that another user could have put there.
Descriptor OpenThroughTrustedLinks(const QString& path);
// A host path that leads to the open file itself, whatever has become of its name since, for
// what can only open files by their paths.
QString HeldPath(const Descriptor& file);

// Makes an empty file; false when the name is taken. Where `model` is a file, the new one is open
// to no one whom the model keeps out.
bool CreateNew(const QString& path, const QString& model = {});
// With every missing folder on the way.
bool MakeFolder(const QString& path);
// True also when the file was gone already.
bool Remove(const QString& path);
// Never over an existing file.
bool Rename(const QString& from, const QString& to);
// To the file's own name followed by the suffix, spelled as that name is on the host, under the
// first name that is free of the suffix, the suffix and ".2", ".3", and so on. A name that would
// grow too long for the folder is cut short before the suffix, at the end of a character. The new
// path; empty when the file could not be renamed.
QString RenameAside(const QString& path, const QString& suffix);

}  // namespace files

// An open file descriptor.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept;
    Descriptor& operator=(Descriptor&& other) noexcept;
    ~Descriptor();

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

    bool Close();
    // Waits for the file's advisory lock, which lasts until the descriptor is closed.
    bool Lock() const;

private:
    int fd_;
};

// Reads a file a line at a time. A line ends at CR or CR LF. A line longer than kLongestLine throws
// RunError, then and at every later read, and LineNumber() is its number: a file that a dying
// process left behind can be a single line as long as the disk allows.
class LineReader {
public:
    static constexpr qsizetype kLongestLine = 4 * 1024 * 1024;

    enum Origin {
        Program,     // a lone LF is part of the line
        HandEdited,  // in a file without any CR, LF ends a line
    };

    explicit LineReader(const QString& path, Origin origin = Program);
    explicit LineReader(Descriptor file, Origin origin = Program);

    // Nothing at the end of the file.
    std::optional<QByteArray> ReadLine();
    // Of the line last read, from 1.
    int LineNumber() const { return line_number_; }
    // False when the file ran out before that line's end.
    bool LineEnded() const { return line_ended_; }

private:
    bool Fill();

    Descriptor file_;
    QByteArray buffer_;
    qsizetype at_ = 0;
    char line_end_ = '\r';
    int line_number_ = 0;
    bool line_ended_ = false;
    bool overlong_ = false;
};

// Buffered output to a new or emptied file, never through a symbolic link at the path's end.
class FileWriter {
public:
    explicit FileWriter(const QString& path);

    void Write(QByteArrayView bytes);
    // Adds CR LF.
    void WriteLine(QByteArrayView bytes = {});
    // Only a file that was closed without an error is complete.
    void Close();

private:
    void Flush();

    Descriptor file_;
    QByteArray buffer_;
};

// Marks a job's file as in use, to other jobs of this process and to other processes. The path is
// walked a name at a time, and a symbolic link met anywhere on the way, at every step of a chain,
// is followed only when this user, root or the owner of the folder that holds it owns it. What was
// claimed is then all there is: the job reads it from the claim, and deletes or renames its name
// only while that name, in the folder that held it at the claim, is still the one claimed.
class FileClaim {
public:
    // Nothing when the file is in use; throws when it cannot be opened, or for what WhyRefused
    // tells.
    static std::optional<FileClaim> TryTake(const QString& path);
    // Why the path is not to be claimed, whoever asks: it is no plain file, or is reached through a
    // symbolic link that leads to none, or in a loop, or one that another user could have put
    // there. Empty when nothing stands in the way, and when there is nothing of that name.
    static QString WhyRefused(const QString& path);
    // Whether one of those reasons is a link that may not be followed.
    static bool ThroughRefusedLink(const QString& path);

    // False once the name no longer names what was claimed.
    bool StillThere() const;
    // True when it no longer holds the bytes that it held when it was claimed.
    bool Rewritten() const;
    // True while a program has it open for writing. Only the user's own files on a local disk tell.
    bool BeingWritten() const;
    // Empty when this process may delete the file's name, or rename it within its folder;
    // otherwise why it may not.
    QString WhyKept() const;
    // False when the name is still there and could not be deleted.
    bool Remove() const;
    // As files::RenameAside, but only while the name is still the one claimed. The new path.
    QString RenameAside(const QString& suffix) const;

    // Where the claimed file itself is read, by whatever reads files by their paths.
    QString ReadPath() const { return files::HeldPath(file_); }
    uid_t Owner() const;

private:
    FileClaim(Descriptor file, Descriptor folder, QByteArray name, QString host_path);

    Descriptor file_;
    Descriptor folder_;  // that holds the name
    QByteArray name_;
    QString host_path_;
    quint64 device_ = 0, inode_ = 0;  // of what the name was at the claim, a link or the file
    std::size_t fingerprint_;
};

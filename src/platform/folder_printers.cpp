#include "platform/folder_printers.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSet>

#include "basics/run_error.h"
#include "platform/files.h"
#include "platform/messages.h"

namespace {

QByteArray Ticket(const PrintJob& job) {
    const PrintSettings& settings = job.settings;
    return QJsonDocument(QJsonObject{
                             {"name", job.name},
                             {"raw", job.raw},
                             {"form", settings.form.name},
                             {"width_mm", settings.form.width / 1000.0},
                             {"height_mm", settings.form.height / 1000.0},
                             {"bin", settings.bin},
                             {"copies", settings.copies},
                             {"duplex", settings.duplex},
                             {"orientation", settings.orientation},
                             {"quality", settings.quality},
                         })
        .toJson();
}

class FolderPrinter : public PrintDevice {
public:
    FolderPrinter(const QJsonObject& entry, const QDir& base)
        : name_(entry["name"].toString()),
          port_(entry["port"].toString()),
          folder_(base.absoluteFilePath(entry["folder"].toString())),
          margin_(std::max(0.0, entry["margin_mm"].toDouble())),
          dpi_(std::clamp(entry["dpi"].toInt(600), 72, 4800)) {
        for (const QJsonValue bin : entry["bins"].toArray()) {
            bins_.push_back({bin[0].toInt(), bin[1].toString()});
        }
    }

    QString DeviceName() const override { return name_; }
    QString Port() const override { return port_; }
    QString DriverName() const override { return "PDF folder"; }
    bool IsResponding() const override { return true; }
    std::vector<PaperBin> Bins() const override { return bins_; }
    bool CanDuplex() const override { return true; }
    int DotsPerInch(const PrintSettings&) const override { return dpi_; }
    QMarginsF Margins(const PrintSettings&) const override { return QMarginsF() + margin_; }

    PrintSettings Defaults() const override {
        const bool automatic =
            bins_.empty() || std::ranges::count(bins_, kAutomaticBin, &PaperBin::code) > 0;
        return {.form = *paper_forms::Standard(kPaperA4),
                .bin = automatic ? kAutomaticBin : bins_.front().code};
    }

    void Submit(const PrintJob& job) override {
        const Descriptor folder = OpenFolder();
        // Only a shortcut: without it the folder is read. It is never waited for, since any user
        // who may read a shared folder can lock it, and hold it for ever.
        const bool locked = flock(folder.get(), LOCK_EX | LOCK_NB) == 0;
        const Descriptor source = job.file.isEmpty() ? Descriptor() : files::OpenToRead(job.file);
        for (qint64 number = FirstFree(folder, locked);; ++number) {
            if (number > kHighestNumber) {
                throw RunError(RunError::kOverflow,
                               QStringLiteral("%1: the printer folder has no job number left "
                                              "after %2")
                                   .arg(folder_)
                                   .arg(kHighestNumber));
            }
            if (locked) WriteLastNumber(folder, number);
            if (Write(folder, number, job, source)) return;
        }
    }

private:
    // Nine digits, far more than any folder holds, and a number that never comes near wrapping.
    static constexpr qint64 kHighestNumber = 999'999'999;
    static inline const QString kPending = QStringLiteral(".pending-");
    static inline const QString kDraft = QStringLiteral(".draft-");
    // The number that the last job took, written as it starts. The folder is read through only
    // where that says nothing sure: when that job has no ticket, cut short or taken away, or when
    // something else took the next number, or when the file is not this user's own.
    static inline const QByteArray kLastNumber = QByteArrayLiteral(".last-number");

    static QString Name(qint64 number, const QString& ending) {
        return QString::asprintf("%06lld", number) + ending;
    }

    static bool Has(const Descriptor& folder, const QString& name) {
        struct stat status;
        return fstatat(folder.get(), QFile::encodeName(name), &status, AT_SYMLINK_NOFOLLOW) == 0;
    }

    static bool Taken(const Descriptor& folder, qint64 number) {
        return Has(folder, Name(number, ".json")) || Has(folder, Name(number, ".pdf")) ||
               Has(folder, Name(number, ".raw"));
    }

    RunError InFolder(int error) const {
        const RunError reason = RunError::FromErrno(error);
        return RunError(reason.number(), folder_ + ": " + reason.description());
    }

    Descriptor OpenFolder() const {
        QDir().mkpath(folder_);
        Descriptor folder(open(QFile::encodeName(folder_), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!folder) throw InFolder(errno == ENOENT ? ENOTDIR : errno);
        return folder;
    }

    // The file, when it is this user's own plain file with one name, that no other user can
    // write to. Never waits, whatever else has that name.
    static Descriptor OwnLastNumber(const Descriptor& folder, int flags) {
        Descriptor file(
            openat(folder.get(), kLastNumber, flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
        struct stat status;
        if (!file || fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
            status.st_uid != geteuid() || status.st_nlink != 1 || (status.st_mode & 022) != 0) {
            if (file) errno = EPERM;
            return Descriptor();
        }
        return file;
    }

    qint64 FirstFree(const Descriptor& folder, bool locked) const {
        if (locked) {
            char text[24] = {};
            const Descriptor file = OwnLastNumber(folder, O_RDONLY);
            bool known = file && read(file.get(), text, sizeof text - 1) > 0;
            const qint64 last = known ? QByteArray(text).trimmed().toLongLong(&known) : 0;
            if (known && last > 0 && last < kHighestNumber && Has(folder, Name(last, ".json")) &&
                !Has(folder, kPending + Name(last, {})) && !Taken(folder, last + 1)) {
                return last + 1;
            }
            ClearUnfinished(folder);
        }
        return LastNumber() + 1;
    }

    // In place: a kill that tears it only sends the next job through the folder. Where it cannot
    // be written, the next job reads the folder.
    static void WriteLastNumber(const Descriptor& folder, qint64 number) {
        const QByteArray text = QByteArray::number(number) + '\n';
        Descriptor file = OwnLastNumber(folder, O_WRONLY);
        if (!file && errno == ENOENT) file = OwnLastNumber(folder, O_WRONLY | O_CREAT | O_EXCL);
        if (file && ftruncate(file.get(), 0) == 0) {
            [[maybe_unused]] const ssize_t written = write(file.get(), text.data(), text.size());
        }
    }

    // False when another job took the number first.
    bool Write(const Descriptor& folder, qint64 number, const PrintJob& job,
               const Descriptor& source) const {
        // Until the ticket is in place, so that a job cut short by a kill is known for one. It is
        // locked while the job is written, so that a job of another process is not taken for one.
        const QByteArray pending = QFile::encodeName(kPending + Name(number, {}));
        const Descriptor mark(openat(folder.get(), pending,
                                     O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (!mark) {
            if (errno == EEXIST) return false;
            throw InFolder(errno);
        }
        flock(mark.get(), LOCK_EX | LOCK_NB);
        const QString document = Name(number, job.raw ? ".raw" : ".pdf");
        bool made = false;
        auto clear = qScopeGuard([&] {
            if (made) unlinkat(folder.get(), QFile::encodeName(document), 0);
            unlinkat(folder.get(), pending, 0);
        });
        if (Taken(folder, number)) return false;

        const Descriptor file(openat(folder.get(), QFile::encodeName(document),
                                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (!file) {
            if (errno == EEXIST) return false;
            throw InFolder(errno);
        }
        made = true;
        if (source) {
            Copy(source, file);
        } else {
            WriteAll(file, job.data);
        }
        if (fdatasync(file.get()) != 0) throw InFolder(errno);

        // Whole or not at all, and never over one that is there already.
        const QByteArray draft = QFile::encodeName(kDraft + Name(number, ".json"));
        unlinkat(folder.get(), draft, 0);
        const Descriptor ticket(openat(folder.get(), draft,
                                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (!ticket) {
            if (errno == EEXIST) return false;
            throw InFolder(errno);
        }
        auto discard = qScopeGuard([&] { unlinkat(folder.get(), draft, 0); });
        WriteAll(ticket, Ticket(job));
        if (fdatasync(ticket.get()) != 0) throw InFolder(errno);
        const QByteArray name = QFile::encodeName(Name(number, ".json"));
        if (renameat2(folder.get(), draft, folder.get(), name, RENAME_NOREPLACE) != 0) {
            if (errno == EEXIST) return false;
            if (errno != EINVAL || linkat(folder.get(), draft, folder.get(), name, 0) != 0) {
                if (errno == EEXIST) return false;
                throw InFolder(errno);
            }
        }
        made = false;
        return true;
    }

    void WriteAll(const Descriptor& file, QByteArrayView bytes) const {
        while (!bytes.isEmpty()) {
            const ssize_t count = TEMP_FAILURE_RETRY(write(file.get(), bytes.data(), bytes.size()));
            if (count < 0) throw InFolder(errno);
            bytes = bytes.sliced(count);
        }
    }

    void Copy(const Descriptor& source, const Descriptor& file) const {
        QByteArray block(64 * 1024, Qt::Uninitialized);
        for (off_t at = 0;;) {
            const ssize_t count =
                TEMP_FAILURE_RETRY(pread(source.get(), block.data(), block.size(), at));
            if (count < 0) throw RunError::FromErrno(errno);
            if (count == 0) return;
            WriteAll(file, QByteArrayView(block).first(count));
            at += count;
        }
    }

    // What processes that died while they wrote a job left: drafts, and documents without their
    // ticket, which nobody would ever print. A job whose mark is still locked is being written, and
    // so may be one whose mark cannot be opened, another user's.
    void ClearUnfinished(const Descriptor& folder) const {
        const auto remove = [&](const QString& name) {
            unlinkat(folder.get(), QFile::encodeName(name), 0);
        };
        const auto alive = [&](const QString& stem) {
            const Descriptor mark(openat(folder.get(), QFile::encodeName(kPending + stem),
                                         O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
            if (!mark) return errno != ENOENT;
            return flock(mark.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        };
        const QDir listing(folder_);
        for (const QString& name :
             listing.entryList({kDraft + '*', kPending + '*'}, QDir::Files | QDir::Hidden)) {
            if (name.startsWith(kDraft)) {
                if (!alive(name.mid(kDraft.size()).section('.', 0, 0))) remove(name);
                continue;
            }
            const QString stem = name.mid(kPending.size());
            if (alive(stem)) continue;
            if (!Has(folder, stem + ".json")) {
                remove(stem + ".pdf");
                remove(stem + ".raw");
            }
            remove(name);
        }
    }

    // The highest number that a job has in the folder, of those that can be given.
    qint64 LastNumber() const {
        qint64 last = 0;
        for (QDirIterator entries(folder_, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
             entries.hasNext();) {
            bool number = false;
            const qint64 taken = entries.nextFileInfo().baseName().toLongLong(&number);
            if (number && taken <= kHighestNumber) last = std::max(last, taken);
        }
        return last;
    }

    QString name_;
    QString port_;
    QString folder_;
    double margin_;
    int dpi_;
    std::vector<PaperBin> bins_;
};

}  // namespace

namespace {

bool IsPrinter(const QJsonValue& entry) {
    return !entry["name"].toString().isEmpty() && !entry["folder"].toString().isEmpty();
}

// Empty, with the fault, when the file holds no list, or a list of which no entry is a printer.
QJsonArray ReadList(const QString& host_path, QString& fault) {
    // A list of a thousand printers is still far smaller.
    constexpr qint64 kLargestList = 4 << 20;
    const QString failed = host_path + ": cannot be read as a list of printers";
    try {
        QJsonParseError error;
        const QJsonDocument list =
            QJsonDocument::fromJson(files::Read(host_path, kLargestList), &error);
        const QJsonArray entries = list.array();
        if (list.isArray() && !entries.isEmpty() && std::ranges::none_of(entries, IsPrinter)) {
            fault = failed + ": no entry has both a name and a folder";
        } else if (list.isArray()) {
            return entries;
        } else {
            fault = error.error == QJsonParseError::NoError
                        ? failed
                        : failed + QStringLiteral(": %1 at byte %2")
                                       .arg(error.errorString())
                                       .arg(error.offset);
        }
    } catch (const RunError& error) {
        const QString unreachable = files::Unreachable(host_path);
        fault = failed + ": " + (unreachable.isEmpty() ? error.description() : unreachable);
    }
    return {};
}

// The list is read again for every document; what is wrong with it is said once a process.
void ReportOnce(const QString& text) {
    static QSet<QString> reported;
    if (reported.contains(text)) return;
    reported.insert(text);
    messages::ReportError(text);
}

}  // namespace

QString FolderPrintersFault(const QString& host_path) {
    QString fault;
    ReadList(host_path, fault);
    return fault;
}

InstalledPrinters FolderPrinters(const QString& host_path) {
    QString fault;
    const QJsonArray list = ReadList(host_path, fault);
    if (!fault.isEmpty()) ReportOnce(fault);

    InstalledPrinters printers;
    const QDir base = QFileInfo(host_path).absoluteDir();
    for (const QJsonValue entry : list) {
        if (IsPrinter(entry)) {
            printers.devices.push_back(std::make_shared<FolderPrinter>(entry.toObject(), base));
        }
    }
    // Or its documents would pass for printed, and land where nobody looks.
    if (const qsizetype left_out = list.size() - qsizetype(printers.devices.size()); left_out > 0) {
        ReportOnce(host_path +
                   (left_out == 1
                        ? QStringLiteral(": a printer without a name or folder is left out")
                        : QStringLiteral(": %1 printers without a name or folder are "
                                         "left out")
                              .arg(left_out)));
    }
    return printers;
}

#include "platform/folder_printers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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
        // The lock keeps two processes from taking the same number.
        QDir().mkpath(folder_);
        const Descriptor folder(open(QFile::encodeName(folder_), O_DIRECTORY | O_CLOEXEC));
        if (!folder) throw RunError::FromErrno(errno == ENOENT ? ENOTDIR : errno);
        const bool locked = folder.Lock();

        const qint64 next = NextNumber(folder, locked);
        const QString number = QString::asprintf("%06lld", next);
        const QString document = number + (job.raw ? ".raw" : ".pdf");
        if (locked) WriteLastNumber(folder, next);
        // Until the ticket is in place, so that a job cut short by a kill is known for one.
        const QByteArray pending = QFile::encodeName(kPending + number);
        const Descriptor mark(
            openat(folder.get(), pending, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        try {
            if (job.file.isEmpty()) {
                files::Replace(folder, document, job.data);
            } else {
                files::ReplaceFrom(folder, document, files::OpenToRead(job.file));
            }
            files::Replace(folder, number + ".json", Ticket(job));
        } catch (const RunError&) {
            unlinkat(folder.get(), QFile::encodeName(document), 0);
            unlinkat(folder.get(), pending, 0);
            throw;
        }
        unlinkat(folder.get(), pending, 0);
    }

private:
    static inline const QString kPending = QStringLiteral(".pending-");
    // The number that the last job took, written as it starts. The folder is read through only
    // where that says nothing sure: when that job has no ticket, cut short or taken away, or when
    // something else took the next number.
    static inline const QByteArray kLastNumber = QByteArrayLiteral(".last-number");

    static bool Has(const Descriptor& folder, qint64 number, const char* extension) {
        struct stat status;
        return fstatat(folder.get(), QString::asprintf("%06lld%s", number, extension).toLatin1(),
                       &status, AT_SYMLINK_NOFOLLOW) == 0;
    }

    qint64 NextNumber(const Descriptor& folder, bool locked) const {
        if (!locked) return LastNumber() + 1;
        char text[24] = {};
        const Descriptor file(openat(folder.get(), kLastNumber, O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        bool known = file && read(file.get(), text, sizeof text - 1) > 0;
        const qint64 last = known ? QByteArray(text).trimmed().toLongLong(&known) : 0;
        if (known && last > 0 && Has(folder, last, ".json") && !Has(folder, last + 1, ".json") &&
            !Has(folder, last + 1, ".pdf") && !Has(folder, last + 1, ".raw")) {
            return last + 1;
        }
        ClearUnfinished();
        return LastNumber() + 1;
    }

    // In place: a kill that tears it only sends the next job through the folder.
    static void WriteLastNumber(const Descriptor& folder, qint64 number) {
        const QByteArray text = QByteArray::number(number) + '\n';
        const Descriptor file(openat(folder.get(), kLastNumber,
                                     O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (!file || write(file.get(), text.data(), text.size()) != text.size()) {
            throw RunError::FromErrno(errno);
        }
    }

    // What processes that died while they held the lock left: drafts, and documents without their
    // ticket, which nobody would ever print.
    void ClearUnfinished() const {
        QDir folder(folder_);
        for (const QString& name :
             folder.entryList({".draft-*", kPending + '*'}, QDir::Files | QDir::Hidden)) {
            if (name.startsWith(kPending)) {
                const QString stem = name.mid(kPending.size());
                if (!folder.exists(stem + ".json")) {
                    folder.remove(stem + ".pdf");
                    folder.remove(stem + ".raw");
                }
            }
            folder.remove(name);
        }
    }

    qint64 LastNumber() const {
        qint64 last = 0;
        for (QDirIterator entries(folder_, QDir::Files); entries.hasNext();) {
            last = std::max<qint64>(last, entries.nextFileInfo().baseName().toUInt());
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

// Empty, with the fault, when the file holds no list.
QJsonArray ReadList(const QString& host_path, QString& fault) {
    // A list of a thousand printers is still far smaller.
    constexpr qint64 kLargestList = 4 << 20;
    const QString failed = host_path + ": cannot be read as a list of printers";
    try {
        QJsonParseError error;
        const QJsonDocument list =
            QJsonDocument::fromJson(files::Read(host_path, kLargestList), &error);
        if (list.isArray()) return list.array();
        fault =
            error.error == QJsonParseError::NoError
                ? failed
                : failed +
                      QStringLiteral(": %1 at byte %2").arg(error.errorString()).arg(error.offset);
    } catch (const RunError& error) {
        const QString unreachable = files::Unreachable(host_path);
        fault = failed + ": " + (unreachable.isEmpty() ? error.description() : unreachable);
    }
    return {};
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
    if (!fault.isEmpty()) messages::ReportError(fault);

    InstalledPrinters printers;
    const QDir base = QFileInfo(host_path).absoluteDir();
    for (const QJsonValue entry : list) {
        // Or its documents would pass for printed, and land where nobody looks.
        if (entry["name"].toString().isEmpty() || entry["folder"].toString().isEmpty()) {
            messages::ReportError(host_path + ": a printer without a name or folder is left out");
            continue;
        }
        printers.devices.push_back(std::make_shared<FolderPrinter>(entry.toObject(), base));
    }
    return printers;
}

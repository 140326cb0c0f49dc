#include "platform/folder_printers.h"

#include <fcntl.h>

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
        if (folder.Lock()) ClearUnfinished();

        const QString number = QString::asprintf("%06lld", LastNumber() + 1);
        const QString stem = folder_ + '/' + number;
        const QString document = stem + (job.raw ? ".raw" : ".pdf");
        // Until the ticket is in place, so that a job cut short by a kill is known for one.
        const QString pending = folder_ + '/' + kPending + number;
        files::CreateNew(pending);
        try {
            if (job.file.isEmpty()) {
                files::Replace(document, job.data);
            } else {
                files::ReplaceFrom(document, files::OpenToRead(job.file));
            }
            files::Replace(stem + ".json", Ticket(job));
        } catch (const RunError&) {
            files::Remove(document);
            files::Remove(pending);
            throw;
        }
        files::Remove(pending);
    }

private:
    static inline const QString kPending = QStringLiteral(".pending-");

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

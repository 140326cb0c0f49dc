#include "shell/job_file.h"

#include <vector>

#include <QSet>

#include "basics/globals.h"
#include "basics/run_error.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "shell/exit_status.h"

namespace {

// Command lines are upper-cased; a report and a ".failed" name show the file's own spelling.
QString RealSpelling(const QString& path) { return paths::FromHost(paths::ToHost(path)); }

bool InSpoolFolder(const QString& path) {
    return paths::SameFile(paths::Folder(path), mStartUp::gSpoolDir);
}

// The new path, empty when the file cannot be renamed.
QString SetAside(const QString& path) {
    for (int number = 1;; ++number) {
        QString suffix = ".failed";
        if (number > 1) suffix += QString(".%1").arg(number);
        const QString target = path + suffix;
        if (paths::Exists(target)) continue;
        if (files::RenameAdding(path, suffix)) return target;
        if (!paths::Exists(target)) return {};
    }
}

// False when the file was to be set aside and could not be.
bool Reject(const QString& path, const QString& reason, bool set_aside) {
    const QString kept_as = set_aside ? SetAside(path) : QString();
    QString report = path + ": " + reason.simplified();
    if (!kept_as.isEmpty()) report += " (kept as " + paths::FileName(kept_as) + ")";
    exit_status::ReportFailure(report);
    return !set_aside || !kept_as.isEmpty();
}

// A file that could not be deleted after its job would be printed again by every later start, and
// would hold up the files behind it. A file that was only found is reported once a process, so
// that a resident instance does not repeat itself at every sweep of the spool folder.
void Refuse(const QString& path, const QString& reason, JobFile::Origin origin) {
    static QSet<QString> refused;
    if (origin == JobFile::Origin::Found && refused.contains(path)) return;
    refused.insert(path);
    Reject(path, "not printed, since it could not be deleted afterwards: " + reason, false);
}

}  // namespace

std::shared_ptr<JobFile> JobFile::Claim(const QString& path, Origin origin, int documents) {
    if (process::EndSignal() != 0) return nullptr;
    const QString file = RealSpelling(path);
    QString obstacle = "the file is in use by another job";
    try {
        std::optional<FileClaim> claim = FileClaim::TryTake(file);
        if (claim && origin == Origin::Found && claim->BeingWritten()) return nullptr;
        if (claim && claim->StillAt(file)) {
            if (const QString reason = claim->WhyKept(file); !reason.isEmpty()) {
                Refuse(file, reason, origin);
                return nullptr;
            }
            return std::make_shared<JobFile>(file, std::move(*claim), documents);
        }
    } catch (const RunError& error) {
        if (paths::IsFile(file)) {
            Reject(file, error.description(), InSpoolFolder(file));
            return nullptr;
        }
        obstacle = error.description();
    }
    if (origin == Origin::Named) Reject(file, obstacle, false);
    return nullptr;
}

JobFile::JobFile(QString path, FileClaim claim, int documents)
    : path_(std::move(path)),
      claim_(std::move(claim)),
      in_spool_folder_(InSpoolFolder(path_)),
      documents_left_(documents) {}

JobFile::~JobFile() {
    // A file that could not be got out of the way stays in use, or a resident instance would print
    // it again with every later document.
    static std::vector<FileClaim> stuck;
    if (!Settle()) stuck.push_back(std::move(claim_));
}

void JobFile::DocumentEnded(const std::optional<QString>& failure) {
    --documents_left_;
    if (!failure_) failure_ = failure;
}

bool JobFile::Settle() const {
    // The business system may have put its next document under the same name by now.
    const bool still_there = claim_.StillAt(path_) && !claim_.Rewritten();
    if (failure_) return Reject(path_, *failure_, still_there && in_spool_folder_);
    if (documents_left_ > 0 || !still_there) return true;
    mStartUp::DebugTrace("ProcessCommandLine 2 - kill " + path_);
    if (files::Remove(path_)) return true;

    exit_status::ReportFailure(path_ + ": the job is done, but its file could not be deleted");
    return !in_spool_folder_;
}

#include "shell/job_file.h"

#include <unistd.h>

#include <vector>

#include <QSet>

#include "basics/run_error.h"
#include "basics/trace.h"
#include "platform/application.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "shell/exit_status.h"

namespace {

// Command lines are upper-cased; a report and a ".failed" name show the file's own spelling.
QString RealSpelling(const QString& path) { return paths::FromHost(paths::ToHost(path)); }

bool InSpoolFolder(const QString& path, const QString& spool_folder) {
    return paths::SameFile(paths::Folder(path), spool_folder);
}

void Report(const QString& path, const QString& reason, const QString& kept_as) {
    QString report = path + ": " + reason.simplified();
    if (!kept_as.isEmpty()) report += " (kept as " + paths::FileName(kept_as) + ")";
    exit_status::ReportFailure(report);
}

// False when the file was to be set aside and could not be.
bool Reject(const QString& path, const QString& reason, bool set_aside) {
    const QString kept_as = set_aside ? files::RenameAside(path, ".failed") : QString();
    Report(path, reason, kept_as);
    return !set_aside || !kept_as.isEmpty();
}

// A file that is left where it is would be found again by every later start. One that was only
// found is reported once a process, so that a resident instance does not repeat itself at every
// sweep of the spool folder.
void Leave(const QString& path, const QString& report, JobFile::Origin origin) {
    static QSet<QString> reported;
    if (origin == JobFile::Origin::Found && reported.contains(path)) return;
    reported.insert(path);
    Reject(path, report, false);
}

}  // namespace

// Jobs without a display run one after the other, so that one holder stands at a time.
class JobFile::HeldMessages : public messages::Presenter {
public:
    bool Present(const messages::Message& message) override {
        // A document of many lines not understood would otherwise hold them all in memory, and
        // say nothing until its end.
        constexpr int kMostHeld = 32;
        if (texts_.size() < kMostHeld && !overflowed_) {
            texts_.append(message.text);
        } else {
            Release(true);
            overflowed_ = true;
            messages::ReportError(message.text);
        }
        return false;
    }
    // Ends what the document held, ready for the job's next document.
    void Release(bool show) {
        if (show) {
            for (const QString& text : texts_) messages::ReportError(text);
        }
        texts_.clear();
        overflowed_ = false;
    }

private:
    QStringList texts_;
    bool overflowed_ = false;
};

std::shared_ptr<JobFile> JobFile::Claim(const QString& path, Origin origin,
                                        const QString& spool_folder, int documents,
                                        std::optional<RunError>* unopened) {
    if (process::EndSignal() != 0) return nullptr;
    const QString file = RealSpelling(path);
    if (const QString reason = FileClaim::WhyRefused(file); !reason.isEmpty()) {
        if (unopened) *unopened = RunError(RunError::kFileAccess, reason);
        Leave(file, "not printed, since it is " + reason, origin);
        return nullptr;
    }
    QString obstacle = "the file is in use by another job";
    try {
        std::optional<FileClaim> claim = FileClaim::TryTake(file);
        if (claim && origin == Origin::Found && claim->BeingWritten()) return nullptr;
        if (claim && claim->StillThere()) {
            if (const QString reason = claim->WhyKept(); !reason.isEmpty()) {
                // It would be printed again by every later start, and hold up the files behind
                // it.
                Leave(file, "not printed, since it could not be deleted afterwards: " + reason,
                      origin);
                return nullptr;
            }
            return std::make_shared<JobFile>(file, std::move(*claim), documents,
                                             InSpoolFolder(file, spool_folder));
        }
    } catch (const RunError& error) {
        if (unopened) *unopened = error;
        if (paths::IsFile(file)) {
            // Set aside by its name only where that name is the spool folder's own entry, as no
            // link on the way can then lead the rename elsewhere.
            const bool entry = paths::Folder(file).compare(RealSpelling(spool_folder) + u'\\',
                                                           Qt::CaseInsensitive) == 0;
            Reject(file, error.description(), entry && InSpoolFolder(file, spool_folder));
            return nullptr;
        }
        obstacle = error.description();
    }
    if (origin == Origin::Named) Reject(file, obstacle, false);
    return nullptr;
}

QStringList JobFile::Waiting(const QString& spool_folder) {
    // None would be claimed, and none is to be reported as left either.
    if (process::EndSignal() != 0) return {};
    QStringList unusable;
    QStringList names =
        paths::Find(spool_folder + "*.kvq", &unusable, paths::Listed::AllButFolders);
    // Named as a job's own file is named.
    const QString folder = RealSpelling(spool_folder) + u'\\';
    for (const QString& name : unusable) {
        Leave(folder + name,
              "not printed, since its name holds a \"\\\" or a control character, or another "
              "file's name reads the same",
              Origin::Found);
    }
    names.removeIf([&](const QString& name) {
        const QString path = folder + name;
        const QString reason = FileClaim::WhyRefused(path);
        if (!reason.isEmpty()) Leave(path, "not printed, since it is " + reason, Origin::Found);
        return !reason.isEmpty();
    });
    return names;
}

JobFile::JobFile(QString path, FileClaim claim, int documents, bool in_spool_folder)
    : path_(std::move(path)),
      claim_(std::move(claim)),
      in_spool_folder_(in_spool_folder),
      documents_left_(documents),
      held_(HasDisplay() ? nullptr : std::make_unique<HeldMessages>()) {}

JobFile::~JobFile() {
    // A file that could not be got out of the way stays in use, or a resident instance would print
    // it again with every later document.
    static std::vector<FileClaim> stuck;
    if (held_) held_->Release(!failure_);
    held_.reset();
    if (!Settle()) stuck.push_back(std::move(claim_));
}

DocumentSource JobFile::Source() const {
    const uid_t owner = claim_.Owner();
    const bool foreign = owner != geteuid() && owner != 0;
    return {claim_.ReadPath(), path_, foreign ? std::optional(owner) : std::nullopt};
}

void JobFile::DocumentEnded(const std::optional<QString>& failure) {
    --documents_left_;
    if (held_) held_->Release(!failure);
    if (!failure_) failure_ = failure;
}

bool JobFile::Settle() const {
    // The business system may have put its next document under the same name by now.
    const bool still_there = claim_.StillThere() && !claim_.Rewritten();
    if (failure_) {
        const QString kept_as =
            still_there && in_spool_folder_ ? claim_.RenameAside(".failed") : QString();
        Report(path_, *failure_, kept_as);
        return !(still_there && in_spool_folder_) || !kept_as.isEmpty();
    }
    if (documents_left_ > 0 || !still_there) return true;
    trace::Step("ProcessCommandLine 2 - kill " + path_);
    if (claim_.Remove()) return true;

    exit_status::ReportFailure(path_ + ": the job is done, but its file could not be deleted");
    return !in_spool_folder_;
}

#pragma once

#include <memory>

#include "basics/output_ending.h"
#include "basics/status_channel.h"
#include "preview/attempt.h"

class JobOutcome;
class FaxSession;

// Turns the pages of one screen render into a fax file.
class FaxOutput {
public:
    FaxOutput();
    ~FaxOutput();

    // For a fax job, which its window queues.
    void StartJobFax(const QString& header_file, bool show_progress, const QString& fax_file);
    // For the tool bar's fax, which is queued here. False when no modem is known.
    bool StartToolbarFax(const QString& phone_number);

    bool Faxing() const { return session_ != nullptr; }
    bool ToolbarFax() const { return Faxing() && toolbar_phone_; }
    void AddPage(const QString& bitmap);
    // Says why the file does not hold every page; the user then knows and the file is gone. A fax
    // of the tool bar is queued here, the queue reporting through `status` from then on, and the
    // outcome learns how it ends.
    Shortfall Finish(JobOutcome& outcome, const StatusChannel& status);
    // For a fax of the job that is being queued.
    static OutputEnding Queued(JobOutcome& outcome);
    void Discard();

    // Of the fax started by StartJobFax.
    bool JobFaxComplete() const { return job_fax_complete_; }

private:
    std::unique_ptr<FaxSession> session_;
    QString fax_file_;
    std::optional<QString> toolbar_phone_;
    bool job_fax_complete_ = false;
};

#include "preview/fax_output.h"

#include "fax/fax_job.h"
#include "fax/fax_queue.h"
#include "fax/fax_session.h"
#include "platform/files.h"
#include "preview/job_outcome.h"

FaxOutput::FaxOutput() = default;

FaxOutput::~FaxOutput() { Discard(); }

void FaxOutput::StartJobFax(const QString& header_file, bool show_progress,
                            const QString& fax_file) {
    Discard();
    toolbar_phone_.reset();
    job_fax_complete_ = false;
    fax_file_ = fax_file;
    session_ = std::make_unique<FaxSession>();
    if (show_progress) session_->ShowFaxing();
    session_->DeterminePort();  // no page is added while none is known
    session_->InitFaxFile(header_file, fax_file_);
}

bool FaxOutput::StartToolbarFax(const QString& phone_number) {
    auto session = std::make_unique<FaxSession>();
    std::int16_t port = session->DeterminePort();
    if (port == 0) return false;

    Discard();
    toolbar_phone_ = phone_number;
    fax_file_ = TakeFaxFileName();
    session_ = std::move(session);
    session_->InitFax(fax_file_, port);
    session_->ShowFaxing();
    return true;
}

void FaxOutput::AddPage(const QString& bitmap) { session_->AddPage(bitmap, fax_file_); }

Shortfall FaxOutput::Finish(JobOutcome& outcome, const StatusChannel& status) {
    // The session holds the modem's port, which the fax server is about to need.
    if (const auto session = std::move(session_); !session->FinishFaxFile(fax_file_)) {
        return "the fax was not made: " + session->ErrorMessage();
    }
    if (toolbar_phone_) {
        QString job = FaxJobString(fax_file_, *toolbar_phone_);
        FaxQueue& queue = FaxQueue::Instance();
        queue.ReportTo(status);
        queue.AddFaxToQueue(job, Queued(outcome));
    } else {
        job_fax_complete_ = true;
    }
    return {};
}

OutputEnding FaxOutput::Queued(JobOutcome& outcome) {
    return outcome.LaterOutput("the fax was not sent");
}

void FaxOutput::Discard() {
    if (!Faxing()) return;
    session_.reset();
    files::Remove(fax_file_);
}

#include "preview/fax_output.h"

#include "fax/fax_job.h"
#include "fax/fax_queue.h"
#include "fax/fax_session.h"
#include "platform/files.h"
#include "preview/job_outcome.h"

FaxOutput::FaxOutput() = default;

FaxOutput::~FaxOutput() { Discard(); }

void FaxOutput::FaxInit(const QString& headerFile, bool ShowFaxProgress,
                        const QString& faxFileName) {
    Discard();
    toolbar_phone_.reset();
    job_fax_complete_ = false;
    FaxFile_ = faxFileName;
    session_ = std::make_unique<FaxSession>();
    if (ShowFaxProgress) session_->ShowFaxing();
    session_->DeterminePort();  // no page is added while none is known
    session_->InitFaxFile(headerFile, FaxFile_);
}

bool FaxOutput::StartToolbarFax(const QString& phoneNum) {
    auto session = std::make_unique<FaxSession>();
    std::int16_t port = session->DeterminePort();
    if (port == 0) return false;

    Discard();
    toolbar_phone_ = phoneNum;
    FaxFile_ = TakeFaxFileName();
    session_ = std::move(session);
    session_->InitFax(FaxFile_, port);
    session_->ShowFaxing();
    return true;
}

void FaxOutput::AddPage(const QString& bitmap) { session_->AddPage(bitmap, FaxFile_); }

Shortfall FaxOutput::Finish(JobOutcome& outcome, const StatusChannel& status) {
    // The session holds the modem's port, which the fax server is about to need.
    if (const auto session = std::move(session_); !session->FinishFaxFile(FaxFile_)) {
        return "the fax was not made: " + session->ErrorMessage();
    }
    if (toolbar_phone_) {
        QString job = FaxJobString(FaxFile_, *toolbar_phone_);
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
    files::Remove(FaxFile_);
}

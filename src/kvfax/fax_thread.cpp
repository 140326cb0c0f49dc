#include "kvfax/fax_thread.h"

#include <unistd.h>

#include "basics/numbers.h"
#include "basics/run_error.h"
#include "fax/fax_job.h"
#include "kvfax/job_timer.h"
#include "platform/messages.h"

std::int32_t FaxThread::ThreadID() { return gettid(); }

void FaxThread::StopThread(bool) { fax_.CancelFax(); }

void FaxThread::Execute(bool async, const QVariant& custom) {
    if (async) {
        custom_ = custom;
        job_timer::StartAsync(shared_from_this());
        return;
    }
    try {
        RunFax();
    } catch (const RunError& error) {
        messages::Show(QString("(FaxThread.Execute) Error: %1,%2")
                           .arg(error.number())
                           .arg(error.description()));
        try {
            ReportEnd(false, error.description());
        } catch (const RunError&) {
            // The user has been told, and the manager takes no report.
        }
    }
}

void FaxThread::RunFax() {
    const QStringList fields = custom_.toStringList();
    if (fields.size() < fax_job::kFieldCount) throw RunError(RunError::kSubscriptOutOfRange);
    std::int16_t port = ToInteger(LeadingNumber(fields[fax_job::kPort]));

    fax_.ShowFaxing();
    fax_.InitFax(fields[fax_job::kFile], port);
    if (port != -1) fax_.SendFax(fields[fax_job::kPhone], fields[fax_job::kHeaderFile]);

    const QString error = fax_.ErrorMessage();
    if (error.isEmpty()) return ReportEnd(true, "ok");
    if (manager_) manager_->ThreadPulse(error, ThreadID());
    ReportEnd(false, error);
}

void FaxThread::ReportEnd(bool sent, const QString& text) {
    if (manager_) manager_->CleanupThread(ThreadID(), sent, text);
}

#include "kvfax/fax_thread.h"

#include <unistd.h>

#include "basics/numbers.h"
#include "basics/run_error.h"
#include "fax/fax_job.h"
#include "kvfax/timer.h"
#include "platform/messages.h"

std::int32_t FaxThread::ThreadID() { return gettid(); }

void FaxThread::StopThread(bool) { m_Fax.CancelFax(); }

void FaxThread::Execute(bool Async, const QVariant& Custom) {
    if (Async) {
        m_Custom = Custom;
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
    const QStringList fields = m_Custom.toStringList();
    if (fields.size() < fax_job::kFieldCount) throw RunError(RunError::kSubscriptOutOfRange);
    std::int16_t port = ToInteger(Val(fields[fax_job::kPort]));

    m_Fax.isVisible();
    m_Fax.InitFax(fields[fax_job::kFile], port);
    if (port != -1) m_Fax.SendFax(fields[fax_job::kPhone], fields[fax_job::kHeaderFile]);

    const QString error = m_Fax.ErrorMessage();
    if (error.isEmpty()) return ReportEnd(true, "ok");
    if (m_Manager) m_Manager->ThreadPulse(error, ThreadID());
    ReportEnd(false, error);
}

void FaxThread::ReportEnd(bool sent, const QString& text) {
    if (m_Manager) m_Manager->CleanupThread(ThreadID(), sent, text);
}

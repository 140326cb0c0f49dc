#include "fax/fax_queue.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>

#include "basics/numbers.h"
#include "fax/confirmation_page.h"
#include "fax/event_wait.h"
#include "fax/fax_job.h"
#include "fax/fax_session.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/settings.h"
#include "skein/thread_manager.h"
#include "winhelpers/internet_state.h"

namespace {

using messages::Icon;
using namespace std::chrono_literals;

constexpr auto kStartDelay = 100ms;
constexpr auto kPatienceAtExit = 20s;

std::unique_ptr<FaxQueue> the_queue;

// The modem cannot fax while it holds an internet connection.
QString ConnectionNote() {
    QString report;
    if (!internet_state::InternetConnectionReport(report)) return {};
    return " --- \"" + report.section('\r', 0, 0) + '"';
}

void Confirm(const QStringList& fields, const QString& time) {
    if (LeadingNumber(settings::Get(settings::kPrinting, "FaxPrintConfirmation")) == 0) return;
    try {
        PrintFaxConfirmation(fields[fax_job::kFile], fields[fax_job::kPhone], time);
    } catch (const RunError& error) {
        messages::ReportError("the fax confirmation was not printed: " + error.description());
    }
}

QString NotSent(const QStringList& fields, const QString& why) {
    return "the fax to " + fields.value(fax_job::kPhone) + " was not sent: " + why;
}

}  // namespace

FaxQueue& FaxQueue::Instance() {
    if (!the_queue) {
        the_queue = std::make_unique<FaxQueue>();
        qAddPostRoutine([] { the_queue.reset(); });
    }
    return *the_queue;
}

bool FaxQueue::Unload(bool ask) {
    if (ask && the_queue && !the_queue->MayUnload()) return false;
    the_queue.reset();
    return true;
}

FaxQueue::FaxQueue() : thread_manager_(std::make_unique<ThreadManager>()) {
    start_timer_.setSingleShot(true);
    start_timer_.setInterval(kStartDelay);
    connect(&start_timer_, &QTimer::timeout, this, &FaxQueue::StartNextJob);

    const ThreadManager* manager = thread_manager_.get();
    connect(manager, &ThreadManager::Started, this, [this](const QVariant&, const QString& job) {
        AmendJobLine(job, "Started... Faxing now...", JobStatus::InProgress);
    });
    connect(manager, &ThreadManager::Pulse, this, [this](const QVariant& data, const QString& job) {
        if (Entry* entry = EntryOfJob(job)) entry->trouble = data.toString().simplified();
        AmendJobLine(job, data.toString(), JobStatus::Failed);
    });
    connect(manager, &ThreadManager::Completed, this,
            [this](bool sent, const QVariant&, const QString& job) { OnCompleted(sent, job); });
    connect(manager, &ThreadManager::Error, this,
            [this](const RunError& error, const QVariant&, const QString& job) {
                OnError(error, job);
            });
}

FaxQueue::~FaxQueue() {
    start_timer_.disconnect();
    thread_manager_->StopAllThreads(false);
    const QDeadlineTimer deadline(kPatienceAtExit);
    HandleEventsUntil([&] { return sending_.isEmpty() || deadline.hasExpired(); });
    thread_manager_->disconnect();
    for (Entry& entry : fax_queue_) {
        if (entry.job.isEmpty()) continue;
        QString why = "the program ended before it was sent";
        if (!entry.trouble.isEmpty()) why += " (" + entry.trouble + ')';
        const QStringList fields = fax_job::Split(entry.job);
        FreeEntry(entry).Tell(NotSent(fields, why));
    }
}

void FaxQueue::AddFaxToQueue(QString& job, OutputEnding ending) {
    QStringList fields = fax_job::Split(job);
    fields.resize(fax_job::kListIndex);
    // Before the job gets its line and its entry: a probe handles events, which may change both.
    const QPointer<FaxQueue> alive(this);
    const std::int16_t port = FaxSession().DeterminePort();
    if (!alive) return;

    if (LeadingNumber(fields[fax_job::kVisible]) != 0) Tell({"SETFAXVISIBLE"});
    const int line = static_cast<int>(fax_list.lines.size());
    AddFaxListLine(fields[fax_job::kPhone], "Queued awaiting modem..");

    Entry* entry = EntryOfJob({});
    if (!entry) entry = &fax_queue_.emplace_back();
    fields << QString::number(line) << QString::number(entry - fax_queue_.data())
           << QString::number(port);
    job = fax_job::Join(fields);
    *entry = {};
    entry->job = job;
    entry->line = line;
    entry->ending = std::move(ending);
    if (sending_.isEmpty()) start_timer_.start();
}

void FaxQueue::OnListMenu(std::int16_t index) {
    if (index == kDeleteThisFax) DeleteSelectedFax();
    if (index == kClearCompletedFaxes) ClearCompletedFaxes();
}

bool FaxQueue::MayUnload() const {
    const auto waiting =
        std::ranges::count_if(fax_queue_, [](const Entry& entry) { return !entry.job.isEmpty(); });
    return waiting == 0 || messages::Ask(QString("You have %1 Faxes waiting to send!!\n"
                                                 "if you exit now they will not be sent.\n\n"
                                                 "are you sure you wish to exit?")
                                             .arg(waiting));
}

void FaxQueue::Tell(const QStringList& fields) const { status_.Send(StatusMessage(fields)); }

void FaxQueue::AddFaxListLine(const QString& phone, const QString& details) {
    fax_list.lines << phone + ' ' + details;
    Tell({"ADDFAXMESSAGE2", StatusTime(), StatusField(JobStatus::New), phone, details});
}

void FaxQueue::AmendFaxListLine(int index, const QString& details, JobStatus icon) {
    fax_list.lines[index] = details;
    Tell({"AMENDLISTVIEW1", StatusTime(), StatusField(icon), details + ConnectionNote(),
          QString::number(index + 1)});
}

FaxQueue::Entry* FaxQueue::EntryOfJob(const QString& job) {
    const auto found = std::ranges::find(fax_queue_, job, &Entry::job);
    return found == fax_queue_.end() ? nullptr : &*found;
}

FaxQueue::Entry* FaxQueue::EntryOfLine(int line) {
    const auto found = std::ranges::find(fax_queue_, line, &Entry::line);
    return found == fax_queue_.end() ? nullptr : &*found;
}

void FaxQueue::StartNextJob() {
    const auto next =
        std::ranges::find_if(fax_queue_, [](const Entry& entry) { return !entry.job.isEmpty(); });
    if (next != fax_queue_.end()) StartFaxJob(QString(next->job));
}

void FaxQueue::StartFaxJob(const QString& job) {
    sending_ = job;
    thread_manager_->Execute("KVFax.FaxThread", fax_job::Split(job), job);
}

void FaxQueue::AmendJobLine(const QString& job, const QString& details, JobStatus icon) {
    const Entry* entry = EntryOfJob(job);
    if (entry && entry->line >= 0) AmendFaxListLine(entry->line, details, icon);
}

void FaxQueue::OnCompleted(bool success, const QString& job) {
    if (job.isEmpty() || job != sending_) return;
    const QString time = StatusTime();
    if (success) {
        AmendJobLine(job, "Sent Successfully", JobStatus::Done);
    } else {
        AmendJobLine(job, "Sent Failed, check your modem.", JobStatus::Failed);
    }
    Entry& entry = *EntryOfJob(job);
    const QString why = entry.cancelled           ? "it was cancelled"
                        : entry.trouble.isEmpty() ? "the call failed"
                                                  : entry.trouble;
    OutputEnding ending = FreeEntry(entry);

    const QStringList fields = fax_job::Split(job);
    if (success) Confirm(fields, time);
    files::Remove(fields[fax_job::kFile]);
    sending_.clear();
    start_timer_.start();
    ending.Tell(success ? std::nullopt : std::optional(NotSent(fields, why)));
}

// The job keeps its entry and is tried again when the next fax is queued.
void FaxQueue::OnError(const RunError& error, const QString& job) {
    sending_.clear();
    if (Entry* entry = EntryOfJob(job)) entry->trouble = error.description().simplified();
    messages::Show(error.description() + '\n' + job + "\nFax thread failed!", Icon::Information);
}

OutputEnding FaxQueue::FreeEntry(Entry& entry) {
    OutputEnding ending = std::move(entry.ending);
    entry = {};
    return ending;
}

void FaxQueue::DeleteSelectedFax() {
    const int line = fax_list.selected;
    if (line < 0 || line >= fax_list.lines.size()) {
        return messages::Show("You must select a fax first!", Icon::Information);
    }
    Entry* entry = EntryOfLine(line);
    if (entry && entry->job == sending_) {
        entry->cancelled = true;
        AmendFaxListLine(line, "Cancelling... ", JobStatus::Failed);
        thread_manager_->StopAllThreads(false);
        return;
    }
    // A line whose job has ended changes too, but nobody is told a second time.
    AmendFaxListLine(line, "Aborted by user.", JobStatus::Failed);
    if (entry) {
        const QStringList fields = fax_job::Split(entry->job);
        FreeEntry(*entry).Tell(NotSent(fields, "it was cancelled"));
    }
}

void FaxQueue::ClearCompletedFaxes() {
    for (int line = 0; line < fax_list.lines.size();) {
        if (EntryOfLine(line)) {
            ++line;
            continue;
        }
        fax_list.lines.removeAt(line);
        for (Entry& entry : fax_queue_) {
            if (entry.line > line) --entry.line;
        }
        if (fax_list.selected == line) fax_list.selected = -1;
        if (fax_list.selected > line) --fax_list.selected;
        Tell({"FAXREMOVE", QString::number(line + 1)});
    }
}

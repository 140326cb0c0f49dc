#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QObject>
#include <QStringList>
#include <QTimer>

#include "basics/output_ending.h"
#include "basics/status_channel.h"

class RunError;
class ThreadManager;

// The fax queue. It hands one job at a time to the fax server, and keeps the main window's fax list
// up to date through the channel it was last given. No member throws.
class FaxQueue : public QObject {
public:
    // Mirrors the main window's fax list line for line.
    struct List {
        QStringList lines;
        int selected = -1;  // the selected line, from 0
    };
    enum MenuIndex { kDeleteThisFax = 0, kClearCompletedFaxes = 1 };

    // The one queue of the process, loaded on first use.
    static FaxQueue& Instance();
    // Closes that queue if it is loaded. While faxes wait the user is asked first, if `ask`: false
    // when the queue is to stay.
    static bool Unload(bool ask = true);

    FaxQueue();
    // Stops the fax being sent and drops the waiting ones, which are told that they were not sent.
    ~FaxQueue() override;

    // Where every later message about the faxes goes, those already queued included.
    void ReportTo(StatusChannel channel) { status_ = std::move(channel); }
    // Takes a FaxJobString and completes it. `ending` is told once the fax has been sent, or why it
    // was not: a failed call, a cancel, or the queue closing before its turn.
    void AddFaxToQueue(QString& job, OutputEnding ending = {});
    void OnListMenu(std::int16_t index);
    void OnListPressed(std::int16_t /*button*/, std::int16_t /*shift*/, float /*x*/, float /*y*/) {}
    // True when nothing waits, or the user agrees to lose it.
    bool MayUnload() const;

    List fax_list;

private:
    struct Entry {
        QString job;    // empty while the entry is free
        int line = -1;  // follows the job's line when lines above it are cleared
        OutputEnding ending;
        QString trouble;  // the last thing that went wrong with it
        bool cancelled = false;
    };

    void Tell(const QStringList& fields) const;
    void AddFaxListLine(const QString& phone, const QString& details);
    void AmendFaxListLine(int index, const QString& details, JobStatus icon);
    Entry* EntryOfJob(const QString& job);
    Entry* EntryOfLine(int line);

    void StartNextJob();
    void StartFaxJob(const QString& job);
    void AmendJobLine(const QString& job, const QString& details, JobStatus icon);
    // Whoever waits for the entry's fax is told only once the queue is in order again.
    static OutputEnding FreeEntry(Entry& entry);
    void OnCompleted(bool success, const QString& job);
    void OnError(const RunError& error, const QString& job);
    void DeleteSelectedFax();
    void ClearCompletedFaxes();

    StatusChannel status_;
    std::vector<Entry> fax_queue_;
    QString sending_;  // the job that is with the job manager
    QTimer start_timer_;
    std::unique_ptr<ThreadManager> thread_manager_;
};

#pragma once

#include <deque>
#include <optional>

#include <QHash>

#include "shell/line_server.h"
#include "shell/status_receiver.h"

struct StartSettings;

// The two ways into the running program: command lines handed over by other programs, and the
// status messages of its own fax and e-mail jobs.
class HandOff {
public:
    static HandOff& Instance();
    // Reports the lines that will now never run.
    static void Destroy();

    // The host path to which command lines are written; the first call opens it. They run one at a
    // time, in order, as tasks of the main loop, each amending `start`, which outlives this.
    QString NotifyPath(StartSettings& start);
    StatusBox& FaxStatusBox() { return fax_status_; }

    // True when a line that has not run yet names a file of this name.
    static bool IsAwaited(const QString& file_name);

    static void ShowFaxManager();
    static void ShowEmailManager();

private:
    void Enqueue(const QString& line);
    void RunNextLine();
    void CountNamedFiles(const QString& line, int change);

    StatusReceiver fax_status_;
    StartSettings* start_ = nullptr;
    std::optional<LineServer> line_server_;
    std::deque<QString> pending_lines_;
    QHash<QString, int> awaited_;
};

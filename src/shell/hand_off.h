#pragma once

#include <deque>
#include <memory>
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
    // Where fax and e-mail jobs report, for as long as this hand-off lives.
    StatusChannel Status() const { return StatusChannel(status_); }

    // True when a line that has not run yet names a file of this name.
    static bool IsAwaited(const QString& file_name);

    static void ShowFaxPane();
    static void ShowEmailPane();

private:
    void Enqueue(const QString& line);
    void RunNextLine();
    void CountNamedFiles(const QString& line, int change);

    std::shared_ptr<StatusReceiver> status_ = std::make_shared<StatusReceiver>();
    StartSettings* start_ = nullptr;
    std::optional<LineServer> line_server_;
    std::deque<QString> pending_lines_;
    QHash<QString, int> awaited_;
};

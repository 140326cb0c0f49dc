#include "shell/hand_off.h"

#include <algorithm>

#include "email/send_mail_window.h"
#include "platform/messages.h"
#include "platform/process.h"
#include "shell/command_line.h"
#include "shell/main_loop.h"
#include "shell/main_window.h"
#include "shell/run.h"
#include "shell/start_settings.h"
#include "shell/start_up.h"

namespace {

std::unique_ptr<HandOff> instance;

QString NameKey(const QString& path) {
    const qsizetype separator = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(separator + 1).toCaseFolded();
}

}  // namespace

HandOff& HandOff::Instance() {
    if (!instance) instance = std::make_unique<HandOff>();
    return *instance;
}

void HandOff::Destroy() {
    if (!instance) return;
    if (instance->line_server_) instance->line_server_->Poll();
    for (const QString& line : instance->pending_lines_) {
        messages::ReportError("ended before it could run \"" + line + u'"');
    }
    // The status channels that were handed out go nowhere from now on.
    instance.reset();
}

QString HandOff::NotifyPath(StartSettings& start) {
    start_ = &start;
    if (!line_server_) line_server_.emplace([this](const QString& line) { Enqueue(line); });
    return line_server_->Path();
}

bool HandOff::IsAwaited(const QString& file_name) {
    if (!instance || !instance->line_server_) return false;
    instance->line_server_->Poll();
    return instance->awaited_.contains(NameKey(file_name));
}

void HandOff::ShowFaxPane() { MainWindow::Instance().ShowFaxPane(true); }

void HandOff::ShowEmailPane() { MainWindow::Instance().ShowEmailPane(true); }

void HandOff::Enqueue(const QString& line) {
    pending_lines_.push_back(line);
    CountNamedFiles(line, 1);
    // The line runs only once the one before it has returned, which a form that edits a message
    // for the user's mail program would hold back until the user answered it. The end is under
    // way then, and the e-mail that it failed is its caller's, as at the end itself.
    const std::vector<Switch> switches = ParseCommandLine(line);
    if (std::ranges::any_of(switches, [](const Switch& given) { return given.letter == 'V'; }) &&
        SendMailWindow::LeaveEditing()) {
        shell_state::resident = false;
    }
    if (pending_lines_.size() == 1) main_loop::Post([this] { RunNextLine(); });
}

// The next line is posted only after this one has run, behind whatever it posted: no line gets
// ahead of the end that a /V has asked for.
void HandOff::RunNextLine() {
    // The line would start nothing, and stays to be reported as not run.
    if (process::EndSignal() != 0) return;
    const QString line = pending_lines_.front();
    CountNamedFiles(line, -1);
    start_up::ProcessCommandLine(line + start_up::ReadLocalOverride(*start_), *start_);

    pending_lines_.pop_front();
    if (!pending_lines_.empty()) main_loop::Post([this] { RunNextLine(); });
}

void HandOff::CountNamedFiles(const QString& line, int change) {
    JobOptions options;
    for (const Switch& given : ParseCommandLine(line)) options.Apply(given);
    for (const QString& file : {options.spool_file, options.merge_file}) {
        const QString key = NameKey(file);
        if ((awaited_[key] += change) == 0) awaited_.remove(key);
    }
}

#include "shell/start_up.h"

#include <optional>

#include <QFileInfo>
#include <QSet>

#include "basics/numbers.h"
#include "basics/trace.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "shell/acceptable.h"
#include "shell/command_line.h"
#include "shell/exit_status.h"
#include "shell/hand_off.h"
#include "shell/main_loop.h"
#include "shell/main_window.h"
#include "shell/run.h"
#include "shell/start_settings.h"
#include "winhelpers/temp_names.h"

namespace start_up {
namespace {

QString own_command_line;
std::optional<NamedMutex> startup_mutex;

// The launcher asks for this; programs that we start are not to inherit it.
bool TakeMinimisedRequest() {
    const bool minimised = qgetenv("KARVANE_SHOW") == "minimised";
    qunsetenv("KARVANE_SHOW");
    return minimised;
}

// In a shared working folder, such a file may not be the user's own. Every handed-over line reads
// it again, so the user hears of it once.
QString LocalFileLine(const QString& name) {
    static QSet<QString> told;
    QString distrust;
    const QString line = files::OwnFirstLine(name, distrust);
    if (!distrust.isEmpty() && !told.contains(name)) {
        told.insert(name);
        messages::ReportError(name + ": ignored, since " + distrust);
    }
    return line;
}

// True when the process is to live on.
bool RunOwnCommandLine(StartSettings& start) {
    files::Remove(paths::ProgramFolder() + "\\logfile.txt");
    temp_names::ClearLeftBitmaps();
    if (own_command_line.contains("/K")) start.debug_mode = true;
    const QString line = own_command_line + ReadLocalOverride(start);
    trace::Step("gDebugMode:" + FlagText(start.debug_mode));
    trace::Step("gNoNetwork:" + FlagText(start.no_network));

    trace::Step("Main ProcessCommandLine");
    trace::Step("ProcessCommandLine gNoNetwork:" + FlagText(start.no_network));
    ProcessCommandLine(line, start);
    return KeepsAlive(line) || shell_state::resident;
}

}  // namespace

int Main(const QStringList& arguments) {
    trace::Step("Main");
    // Honoured between jobs only, and JobFile claims no file after it: a document that a printer
    // has taken has lost its file by then, and the rest wait for the next start. Whatever waits
    // for the user lets go at once, unanswered, since the end runs from the outermost loop.
    process::CatchEndSignals([] {
        messages::LeaveEveryWait();
        main_loop::Post([] {
            MainWindow::ExitProgram(false);
            main_loop::Quit();
        });
    });
    own_command_line = arguments.join(u' ');
    MainWindow::start_minimised = TakeMinimisedRequest();
    if (acceptable::SystemTooOld()) return 1;

    // Outlives the main window and the hand-off, which run lines against it.
    StartSettings start;
    MainWindow::start_settings = &start;

    LockStartupMutex();
    // Asked while it waited for its turn: nothing has been started yet.
    const bool started = process::EndSignal() == 0;
    const bool lives_on = started && RunOwnCommandLine(start);
    ReleaseStartupMutex();
    MainWindow::start_minimised = false;
    trace::Step("Main Ends");

    // Asked while the command line ran: the end that it posted closes what was opened.
    if (lives_on || (started && process::EndSignal() != 0)) {
        main_loop::Run([] {
            if (!shell_state::resident) MainWindow::Unload();
        });
    }
    HandOff::Destroy();
    MainWindow::Destroy();
    MainWindow::start_settings = nullptr;
    trace::Step("End of Program");
    trace::Step("==============");
    if (const int signal = process::EndSignal()) return 128 + signal;
    return exit_status::Value();
}

QString ReadLocalOverride(StartSettings& start) {
    const QString path = "pellmark.1";
    if (own_command_line.contains("/@")) return {};
    // A pipe or a device of that name is named as ignored.
    if (!paths::Exists(path)) {
        if (QFileInfo(paths::ToHost(path)).isSymLink()) {
            messages::Show("could not access pellmark.1!", messages::Icon::Information);
        }
        return {};
    }

    const QString line = LocalFileLine(path);
    if (line.contains("/K")) start.debug_mode = true;
    if (line.contains("/L")) start.no_network = true;
    trace::Step("local Prefs:" + line);
    return u' ' + line;
}

QString ReadServerDrive() {
    const QString line = LocalFileLine("pellmark.cfg");
    return (line.isEmpty() ? paths::ProgramFolder() : line).left(2);
}

void LockStartupMutex() { startup_mutex.emplace("KVX_MUTEX1"); }

void ReleaseStartupMutex() { startup_mutex.reset(); }

}  // namespace start_up

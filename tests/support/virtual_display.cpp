#include "support/virtual_display.h"

namespace {

void Stop(QProcess& process) {
    process.terminate();
    if (!process.waitForFinished(5000)) process.kill();
    process.waitForFinished();
}

}  // namespace

VirtualDisplay::VirtualDisplay() {
    server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                           "-noreset"});
    EXPECT_TRUE(WaitUntil([this] { return server_.canReadLine(); })) << "Xvfb did not start";
    name_ = ':' + server_.readLine().trimmed();

    // The start-up command runs once the window manager is ready for windows.
    window_manager_.setProcessEnvironment(Environment());
    window_manager_.start("openbox", {"--sm-disable", "--startup", "echo ready"});
    QByteArray said;
    EXPECT_TRUE(WaitUntil([&] { return (said += window_manager_.readAll()).contains("ready"); }))
        << "openbox did not start";
}

VirtualDisplay::~VirtualDisplay() {
    Stop(window_manager_);
    Stop(server_);
}

QProcessEnvironment VirtualDisplay::Environment() const {
    QProcessEnvironment environment = Installation::HeadlessEnvironment();
    environment.insert("DISPLAY", name_);
    return environment;
}

Outcome VirtualDisplay::Xdotool(const QStringList& arguments) const {
    return RunProcess("xdotool", arguments, Environment());
}

QString VirtualDisplay::WaitForWindow(const QString& title) const {
    QString id;
    WaitUntil([&] {
        id = Xdotool({"search", "--onlyvisible", "--name", title}).out.split('\n').first();
        return !id.isEmpty();
    });
    return id;
}

QStringList VirtualDisplay::Stacking() const {
    const QString list =
        RunProcess("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"}, Environment()).out;
    QStringList titles;
    for (const QString& window :
         list.section('#', 1).simplified().split(", ", Qt::SkipEmptyParts)) {
        titles << QString(Xdotool({"getwindowname", window}).out).trimmed();
    }
    return titles;
}

QString VirtualDisplay::Property(const QString& window, const QString& name) const {
    return RunProcess("xprop", {"-id", window, name}, Environment()).out;
}

QStringList VirtualDisplay::AllowedActions(const QString& window) const {
    const QString list = Property(window, "_NET_WM_ALLOWED_ACTIONS");
    return list.section('=', 1).remove("_NET_WM_ACTION_").simplified().split(", ");
}

// Not by Alt+F4: the window manager can miss the first key that a new server is sent.
void VirtualDisplay::Close(const QString& window) const {
    EXPECT_EQ(RunProcess("wmctrl", {"-i", "-c", window}, Environment()).status, 0);
}

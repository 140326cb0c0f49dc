#include "platform/application.h"

#include <csignal>

#include <QLoggingCategory>

#include "basics/ansi.h"

#ifdef __SANITIZE_ADDRESS__
// On a display Qt looks for the session bus, and libdbus keeps a buffer when there is none.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

namespace {

// Qt keeps these for as long as the application lives.
int qt_argc = 1;
char* qt_argv[4] = {};

bool IsSet(const char* variable) { return !qEnvironmentVariableIsEmpty(variable); }

char** Prepare(char* program) {
    // A good run prints nothing. QT_LOGGING_RULES brings Qt's remarks back.
    QLoggingCategory::setFilterRules("*.debug=false\n*.info=false\n*.warning=false");

    // A write past a limit or into a closed pipe should fail, not end the process. Unlike SIG_IGN,
    // a handler is not handed down to the programs we start.
    for (const int signal : {SIGXFSZ, SIGPIPE}) std::signal(signal, [](int) {});

    qt_argv[0] = program;
    if (!IsSet("QT_QPA_PLATFORM")) {
        // Off screen comes last, so that a display that has gone away does not stop the printing.
        static QByteArray option = "-platform";
        static QByteArray platforms;
        if (IsSet("DISPLAY")) platforms += "xcb;";
        if (IsSet("WAYLAND_DISPLAY")) platforms += "wayland;";
        platforms += "offscreen";
        qt_argv[qt_argc++] = option.data();
        qt_argv[qt_argc++] = platforms.data();
    }
    return qt_argv;
}

}  // namespace

Application::Application(int argc, char** argv, const QString& name)
    : QApplication(qt_argc, Prepare(argv[0])) {
    setApplicationName(name);
    for (int i = 1; i < argc; ++i) arguments_.append(FromUtf8OrAnsi(argv[i]));
}

bool HasDisplay() {
    return IsSet("QT_QPA_PLATFORM") || QGuiApplication::platformName() != "offscreen";
}

void PumpEvents() { QCoreApplication::processEvents(); }

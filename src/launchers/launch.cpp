#include "launchers/launch.h"

#include <QCoreApplication>

#include "basics/ansi.h"
#include "platform/messages.h"
#include "platform/process.h"

int Launch(int argc, char** argv, const char* program, WindowState state) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << FromUtf8OrAnsi(argv[i]);
    // Qt would take the options it knows out of the command line.
    int name_only = 1;
    const QCoreApplication application(name_only, argv);

    if (state == WindowState::Minimised) {
        qputenv("KARVANE_SHOW", "minimised");
    } else {
        qunsetenv("KARVANE_SHOW");
    }
    if (process::Start(program, arguments)) return 0;
    messages::ReportError(QString("Cannot start %1").arg(program));
    return 1;
}

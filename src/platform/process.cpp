#include "platform/process.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QSocketNotifier>
#include <QStandardPaths>

#include "basics/run_error.h"
#include "platform/paths.h"

namespace {

std::atomic<int> end_signal = 0;
int wake_up = -1;

void OnEndSignal(int signal) {
    int expected = 0;
    end_signal.compare_exchange_strong(expected, signal);
    const int saved = errno;
    [[maybe_unused]] const ssize_t written = write(wake_up, "", 1);
    errno = saved;
}

}  // namespace

namespace process {

QString FindProgram(const QString& name) {
    if (name.contains('/') || name.contains('\\')) {
        const QFileInfo file(paths::ToHost(name));
        return file.isFile() && file.isExecutable() ? file.filePath() : QString();
    }
    const QString bare = name.endsWith(".exe", Qt::CaseInsensitive) ? name.chopped(4) : name;
    const QString beside_us =
        QStandardPaths::findExecutable(bare, {QCoreApplication::applicationDirPath()});
    if (!beside_us.isEmpty()) return beside_us;
    const QString on_path = QStandardPaths::findExecutable(bare);
    return on_path.isEmpty() ? QStandardPaths::findExecutable(name) : on_path;
}

bool Start(const QString& name, const QStringList& arguments) {
    const QString program = FindProgram(name);
    return !program.isEmpty() && QProcess::startDetached(program, arguments);
}

namespace {

void SetApart(QProcess& program, const QString& name, const QStringList& arguments) {
    program.setProgram(FindProgram(name));
    program.setArguments(arguments);
    program.setStandardInputFile(QProcess::nullDevice());
    program.setStandardOutputFile(QProcess::nullDevice());
    program.setStandardErrorFile(QProcess::nullDevice());
}

// A QProcess ends its program when it is destroyed, so one whose program may outlive us never is.
QSet<QProcess*>& Watched() {
    static auto* watched = new QSet<QProcess*>;
    return *watched;
}

bool StartWatched(const QString& name, const QStringList& arguments, Ended ended) {
    auto* program = new QProcess;
    SetApart(*program, name, arguments);
    // Out of our session, so that it keeps no hold on our terminal.
    program->setChildProcessModifier([] { setsid(); });
    QObject::connect(program, &QProcess::finished,
                     [program, ended = std::move(ended)](int status, QProcess::ExitStatus how) {
                         Watched().remove(program);
                         program->deleteLater();
                         ended(how == QProcess::NormalExit ? status : -1);
                     });
    if (!program->program().isEmpty()) {
        program->start();
        if (program->waitForStarted(-1)) {
            Watched().insert(program);
            return true;
        }
    }
    delete program;
    return false;
}

}  // namespace

bool StartApart(const QString& name, const QStringList& arguments, Ended ended) {
    if (ended) return StartWatched(name, arguments, std::move(ended));
    QProcess program;
    SetApart(program, name, arguments);
    return !program.program().isEmpty() && program.startDetached();
}

bool Open(const QString& path, Ended ended) {
    return StartApart("xdg-open", {paths::ToHost(path)}, std::move(ended));
}

void CatchEndSignals(std::function<void()> asked) {
    int ends[2];
    // Without a way to wake the event loop the signals keep their usual effect.
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
    wake_up = ends[1];
    auto* notifier = new QSocketNotifier(ends[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, [reader = ends[0], asked] {
        char drained[64];
        while (read(reader, drained, sizeof drained) > 0) {
        }
        asked();
    });
    // Restarted calls keep a signal from failing the write or the wait that it comes in.
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction before {};
        sigaction(signal, nullptr, &before);
        // A start under nohup is meant to outlive its terminal.
        if (signal == SIGHUP && before.sa_handler == SIG_IGN) continue;
        sigaction(signal, &action, nullptr);
    }
}

int EndSignal() { return end_signal; }

}  // namespace process

NamedMutex::NamedMutex(const QString& name) {
    try {
        const QString path = paths::ToHost(paths::RuntimeFolder() + '\\' + name);
        file_ = Descriptor(open(QFile::encodeName(path), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
        // In turns, since the holder may wait for its user for hours, and a signal that asks for
        // the end cuts the wait short: a sleep is never restarted after one.
        while (file_ && flock(file_.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            if (process::EndSignal() != 0) {
                file_ = Descriptor();
                return;
            }
            const timespec pause{0, 10'000'000};
            nanosleep(&pause, nullptr);
        }
    } catch (const RunError&) {
        // No folder for it, so no lock.
    }
}

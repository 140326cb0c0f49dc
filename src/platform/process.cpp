#include "platform/process.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>

#include "basics/run_error.h"
#include "platform/paths.h"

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

}  // namespace process

NamedMutex::NamedMutex(const QString& name) {
    try {
        const QString path = paths::ToHost(paths::RuntimeFolder() + '\\' + name);
        file_ = Descriptor(open(QFile::encodeName(path), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
        file_.Lock();
    } catch (const RunError&) {
        // No folder for it, so no lock.
    }
}

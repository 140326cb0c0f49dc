#include "platform/process.h"

#include <fcntl.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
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

bool StartApart(const QString& name, const QStringList& arguments) {
    QProcess program;
    program.setProgram(FindProgram(name));
    program.setArguments(arguments);
    program.setStandardInputFile(QProcess::nullDevice());
    program.setStandardOutputFile(QProcess::nullDevice());
    program.setStandardErrorFile(QProcess::nullDevice());
    return !program.program().isEmpty() && program.startDetached();
}

bool Open(const QString& path) { return StartApart("xdg-open", {paths::ToHost(path)}); }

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

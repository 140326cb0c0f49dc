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

// The viewer outlives us: it is to hold neither the terminal nor the pipes of whoever started us.
bool Open(const QString& path) {
    QProcess opener;
    opener.setProgram(FindProgram("xdg-open"));
    opener.setArguments({paths::ToHost(path)});
    opener.setStandardInputFile(QProcess::nullDevice());
    opener.setStandardOutputFile(QProcess::nullDevice());
    opener.setStandardErrorFile(QProcess::nullDevice());
    return !opener.program().isEmpty() && opener.startDetached();
}

}  // namespace process

NamedMutex::NamedMutex(const QString& name) {
    try {
        const QString path = paths::ToHost(paths::TempFolder() + '\\' + name);
        file_ = Descriptor(open(QFile::encodeName(path), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
        file_.Lock();
    } catch (const RunError&) {
        // No temporary folder, so no lock.
    }
}

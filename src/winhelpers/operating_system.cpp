#include "winhelpers/operating_system.h"

#include <algorithm>

#include <QDir>
#include <QLocale>

#include "basics/numbers.h"
#include "basics/run_error.h"
#include "kvtools/kvtools.h"
#include "platform/messages.h"
#include "platform/paths.h"

namespace {

QString ProcessFile(const QString& id, const char* name) { return "/proc/" + id + u'/' + name; }

// Empty when the process has ended or belongs to someone else.
QStringList ReadLines(const QString& id, const char* name) {
    QFile file(ProcessFile(id, name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromLocal8Bit(file.readAll()).split(u'\n');
}

int StatusNumber(const QString& id, const QString& label) {
    for (const QString& line : ReadLines(id, "status")) {
        if (line.startsWith(label))
            return ClampToLong(LeadingNumber(line.mid(label.size()).trimmed()));
    }
    return 0;
}

QString Executable(const QString& id) {
    const QString target = QFile::symLinkTarget(ProcessFile(id, "exe"));
    return target.isEmpty() ? target : paths::FromHost(target);
}

// The executable, then every other file mapped as code.
QStringList Modules(const QString& id) {
    QStringList modules{Executable(id)};
    if (modules.first().isEmpty()) return {};
    for (const QString& line : ReadLines(id, "maps")) {
        const qsizetype path = line.indexOf(u'/');
        if (path > 0 && line.section(u' ', 1, 1).contains(u'x')) {
            modules << paths::FromHost(line.mid(path));
        }
    }
    modules.removeDuplicates();
    return modules;
}

}  // namespace

OperatingSystem::OperatingSystem()
    : name_(OSClass() == kOSClassNT              ? "Windows NT"
            : qgetenv("KARVANE_WINDOWS") == "95" ? "Windows 95"
                                                 : "Windows 98") {}

QString OperatingSystem::GetSystemPath() { return GetWindowsPath() + "\\system"; }
QString OperatingSystem::GetWindowsPath() { return "C:\\windows"; }

void OperatingSystem::GetTaskList() {
    processes_.clear();
    QStringList ids = QDir("/proc").entryList({"[0-9]*"}, QDir::Dirs);
    if (ids.isEmpty()) messages::Show("Failed to get process list.", messages::Icon::Critical);
    std::ranges::sort(ids, {}, [](const QString& id) { return id.toInt(); });
    for (const QString& id : ids) WindowsNT() ? AddProcessEntry(id) : AddSnapshotEntry(id);
}

void OperatingSystem::AddSnapshotEntry(const QString& id) {
    const QString path = Executable(id);
    processes_.push_back({id, path.mid(path.indexOf(u'\\') + 1), "???", path,
                          QString::number(StatusNumber(id, "Threads:"))});
}

void OperatingSystem::AddProcessEntry(const QString& id) {
    QStringList modules = Modules(id);
    if (modules.isEmpty()) return processes_.push_back({id});

    const QString count = QString::number(modules.size());
    const QString memory = QLocale(QLocale::English).toString(StatusNumber(id, "VmRSS:")) + "KB";
    const QString executable = modules.takeFirst();
    processes_.push_back({id, paths::FileName(executable), memory, executable, count});
    if (show_modules_ != 1) return;
    for (const QString& module : modules) {
        processes_.push_back({QString(), paths::FileName(module), QString(), module});
    }
}

QString OperatingSystem::GetProcessDetail(int row, int column) const {
    if (row < 0 || row >= GetMaxProcesses() || column < kId || column > kCount) {
        throw RunError(RunError::kSubscriptOutOfRange);
    }
    return processes_[row][column];
}

bool OperatingSystem::Search(const QString& name) const {
    return std::ranges::any_of(processes_, [&](const Row& row) {
        return row[kName].compare(name, Qt::CaseInsensitive) == 0;
    });
}

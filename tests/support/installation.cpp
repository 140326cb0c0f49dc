#include "support/installation.h"

#include <csignal>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QJsonDocument>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/printer.h"

namespace {

QJsonObject Entry(const QString& name, const QString& port, const QString& folder, double margin,
                  int dpi, const QJsonArray& bins) {
    return {{"name", name},        {"port", port}, {"folder", folder},
            {"margin_mm", margin}, {"dpi", dpi},   {"bins", bins}};
}

}  // namespace

void PrintTo(const QString& text, std::ostream* out) {
    *out << testing::PrintToString(text.toStdString());
}

void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << testing::PrintToString(bytes.toStdString());
}

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit tight{bytes, before_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &tight);
}

FileSizeLimit::~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &before_); }

bool WaitUntil(const std::function<bool()>& condition, int seconds) {
    return QTest::qWaitFor(condition, seconds * 1000);
}

QString ProgramPath(const QString& name) {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../../bin/" + name);
}

QString SourcePath(const QString& relative_path) {
    return files::Read(QCoreApplication::applicationDirPath() + "/../source-dir") + '/' +
           relative_path;
}

std::vector<SpooledJob> PrinterOutput::Jobs() const {
    std::vector<SpooledJob> jobs;
    for (const QFileInfo& file : QDir(folder).entryInfoList({"*.json"}, QDir::Files, QDir::Name)) {
        const QJsonObject ticket = QJsonDocument::fromJson(files::Read(file.filePath())).object();
        const QString extension = ticket["raw"].toBool() ? ".raw" : ".pdf";
        jobs.push_back({ticket, folder + '/' + file.baseName() + extension});
    }
    return jobs;
}

std::vector<int> PrinterOutput::Bins() const {
    std::vector<int> bins;
    for (const SpooledJob& job : Jobs()) bins.push_back(job.ticket["bin"].toInt());
    return bins;
}

Outcome RunProcess(const QString& program, const QStringList& arguments,
                   const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        ADD_FAILURE() << "cannot start " << program.toStdString();
        return {};
    }

    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(std::chrono::minutes(3), &process, &QProcess::kill);
    loop.exec();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

QStringList MessageLog::Texts() const {
    QStringList texts;
    for (const messages::Message& message : shown) texts.append(message.text);
    return texts;
}

bool MessageLog::Present(const messages::Message& message) {
    shown.push_back(message);
    if (!message.question || answers.empty()) return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

Installation::Installation()
    : root_(QDir::tempPath() + "/pellmark-XXXXXX"),
      outer_environment_(QProcessEnvironment::systemEnvironment()),
      outer_folder_(QDir::currentPath()),
      office{HostPath("out/office")},
      labels{HostPath("out/labels")} {
    const std::pair<const char*, const char*> kFolders[] = {
        {"KARVANE_DRIVES", "drives"}, {"XDG_CONFIG_HOME", "config"},
        {"XDG_DATA_HOME", "data"},    {"TMPDIR", "tmp"},
        {"XDG_RUNTIME_DIR", "run"},   {"XDG_STATE_HOME", "state"},
        {"XDG_CACHE_HOME", "cache"},
    };
    for (const auto& [variable, folder] : kFolders) {
        QDir().mkpath(HostPath(folder));
        qputenv(variable, HostPath(folder).toUtf8());
    }
    QFile::setPermissions(HostPath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qunsetenv("KARVANE_WINDOWS");
    // A search for the modem must not reach the machine's own serial ports.
    for (int port = 1; port <= 9; ++port) {
        qputenv(qPrintable(QString("KARVANE_COM%1").arg(port)), "/dev/null");
    }
    qputenv("KARVANE_PRINTERS", HostPath("printers.json").toUtf8());
    qputenv("PATH", HostPath("bin").toUtf8() + ':' + qgetenv("PATH"));

    files::MakeFolder(kSpool);
    files::MakeFolder(HostPath("work"));
    QDir::setCurrent(HostPath("work"));
    SetPrinters({
        Entry("Office Laser", "LPT1:", "out/office", 5, 600,
              {QJsonArray{1, "Upper"}, QJsonArray{2, "Lower"}, QJsonArray{7, "Auto"}}),
        Entry("Label Printer", "COM2:", "out/labels", 0, 300,
              {QJsonArray{1, "Roll"}, QJsonArray{7, "Auto"}}),
    });
}

Installation::~Installation() {
    ReloadPrinters();
    QDir::setCurrent(outer_folder_);
    for (const QString& name : QProcessEnvironment::systemEnvironment().keys()) {
        if (!outer_environment_.contains(name)) qunsetenv(name.toUtf8());
    }
    for (const QString& name : outer_environment_.keys()) {
        qputenv(name.toUtf8(), outer_environment_.value(name).toUtf8());
    }
}

QString Installation::HostPath(const QString& relative_path) const {
    return root_.filePath(relative_path);
}

void Installation::WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(paths::ToHost(path)).path());
    FileWriter file(path);
    file.Write(bytes);
    file.Close();
}

QByteArray Installation::ReadFile(const QString& path) { return files::Read(path); }

void Installation::SetPrinters(const QJsonArray& printers) {
    WriteFile(HostPath("printers.json"), QJsonDocument(printers).toJson());
    ReloadPrinters();
}

void Installation::InstallRecorder(const QString& name) {
    // Each call is one write: its arguments, each ended by NUL, and then the code 1.
    const QString program = HostPath("bin/" + name);
    WriteFile(program,
              "#!/bin/sh\n"
              "{ for a do printf '%s\\0' \"$a\"; done; printf '\\1'; } >\"$0.$$\"\n"
              "cat \"$0.$$\" >>\"$0.calls\"\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

std::vector<QStringList> Installation::RecordedCalls(const QString& name) const {
    const QString log = HostPath("bin/" + name + ".calls");
    if (!paths::IsFile(log)) return {};

    const auto ended_by = [](char end, const QString& text) {
        QStringList pieces = text.split(QChar(end));
        pieces.removeLast();
        return pieces;
    };
    std::vector<QStringList> calls;
    for (const QString& call : ended_by(1, QString::fromUtf8(QByteArrayView(ReadFile(log))))) {
        calls.push_back(ended_by(0, call));
    }
    return calls;
}

QProcessEnvironment Installation::HeadlessEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(name);
    }
    return environment;
}

Outcome Installation::RunProgram(const QString& name, const QStringList& arguments) {
    return RunProcess(ProgramPath(name), arguments, HeadlessEnvironment());
}

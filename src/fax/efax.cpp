#include "fax/efax.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <vector>

#include <QFile>
#include <QRegularExpression>

#include "platform/process.h"

Efax::Efax() {
    process_.setReadChannel(QProcess::StandardError);
    process_.setStandardInputFile(QProcess::nullDevice());
    process_.setStandardOutputFile(QProcess::nullDevice());
    QObject::connect(&process_, &QProcess::readyReadStandardError, [this] { ReadMessages(); });
    QObject::connect(&process_, &QProcess::finished, [this](int code, QProcess::ExitStatus how) {
        grace_.stop();
        ReadMessages();
        on_ended(how == QProcess::NormalExit && code <= kTerminated ? Status(code) : kBroken);
    });

    grace_.setSingleShot(true);
    grace_.setInterval(std::chrono::seconds(1));
    QObject::connect(&grace_, &QTimer::timeout, &process_, &QProcess::kill);
}

Efax::~Efax() {
    process_.disconnect();
    process_.kill();
    process_.waitForFinished();
}

bool Efax::Start(const QString& device, const QByteArrayList& arguments) {
    const QString program = process::FindProgram("efax");
    if (program.isEmpty()) return false;

    const QByteArrayList words =
        QByteArrayList{QFile::encodeName(program), "-d", QFile::encodeName(device), "-v", "ewin"} +
        arguments;
    std::vector<char*> argv;
    for (const QByteArray& word : words) argv.push_back(const_cast<char*>(word.constData()));
    argv.push_back(nullptr);
    // QProcess would pass the arguments as UTF-8, and efax's font is Latin-1.
    process_.setChildProcessModifier([&argv] {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        execv(argv[0], argv.data());
        _exit(kBroken);
    });
    process_.start(program, {});
    return process_.waitForStarted();
}

void Efax::Stop() {
    if (!IsRunning() || grace_.isActive()) return;
    process_.terminate();
    grace_.start();
}

void Efax::ReadMessages() {
    static const QRegularExpression kLine(R"(^.*?: \d\d:\d\d (.*))");
    while (process_.canReadLine()) {
        const auto line = kLine.match(QString::fromLatin1(process_.readLine()));
        if (line.hasMatch()) on_message(line.captured(1));
    }
}

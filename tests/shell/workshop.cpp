#include "workshop.h"

#include <QDir>
#include <QLocalSocket>

#include "platform/paths.h"
#include "platform/settings.h"

Pellrun::Pellrun(const QStringList& arguments, const QProcessEnvironment& environment,
                 const QStringList& launcher) {
    process_.setProcessEnvironment(environment);
    if (launcher.isEmpty()) {
        process_.start(ProgramPath("pellrun"), arguments);
    } else {
        process_.start(launcher.first(), launcher.mid(1) << ProgramPath("pellrun") << arguments);
    }
    EXPECT_TRUE(process_.waitForStarted(-1));
}

Pellrun::~Pellrun() { Kill(); }

Outcome Pellrun::Wait() {
    const bool ended = WaitUntil([this] { return !IsRunning(); }, 240);
    const bool by_itself = ended && process_.exitStatus() == QProcess::NormalExit;
    return {by_itself ? process_.exitCode() : -1, process_.readAllStandardOutput(),
            process_.readAllStandardError()};
}

void Pellrun::Kill() {
    process_.kill();
    process_.waitForFinished(-1);
}

Outcome Workshop::Start(const QString& line) {
    return RunProgram("pellrun", line.split(u' ', Qt::SkipEmptyParts));
}

void Workshop::Print(const CaptureFile& file) {
    Spool("job.kvq", file);
    const Outcome run = Start();
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out + run.err, "");
}

void Workshop::Spool(const QString& name, const CaptureFile& file) {
    WriteFile(kSpool + name, file.Bytes());
}

void Workshop::Spool(const QString& name, const QByteArray& word) {
    Spool(name, CaptureFile().Text(word));
}

void Workshop::SpoolInvoice(const QString& name, const QByteArray& number) {
    WriteFile(kSpool + name, "[REPORT]\r\ndefault.rpt\r\n[STATIC]\r\nINV_NO~" + number +
                                 "\r\n[STREAM]\r\nINVPART_PARTNUM~GASKET\r\n*BREAK*\r\n");
}

QStringList Workshop::SpoolFolder() { return paths::Find(kSpool + "*"); }

QStringList Workshop::Printed() const {
    QStringList texts;
    for (const SpooledJob& job : office.Jobs()) texts.append(Pdf(job.path).Text());
    return texts;
}

Pdf Workshop::LastJob() const {
    const std::vector<SpooledJob> jobs = office.Jobs();
    return Pdf(jobs.at(jobs.size() - 1).path);
}

// A file where its folder should be stops root too.
void Workshop::BreakPrinter() const { WriteFile(paths::FromHost(office.folder), ""); }

void Workshop::MendPrinter() const { QFile::remove(office.folder); }

void Workshop::HandOver(const QByteArray& lines) {
    QLocalSocket socket;
    ASSERT_TRUE(WaitUntil([&] {
        const QString path = settings::Get(settings::kKvx, "NotificationWindow");
        if (!path.isEmpty()) socket.connectToServer(path);
        return socket.state() == QLocalSocket::ConnectedState;
    }));
    socket.write(lines);
    while (socket.bytesToWrite() > 0) ASSERT_TRUE(socket.waitForBytesWritten(-1));
}

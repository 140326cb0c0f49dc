#include "support/mail_peers.h"

#include <QJsonDocument>
#include <QRandomGenerator>

#include "platform/files.h"
#include "platform/settings.h"

namespace {

// The system's own, which has the packaged modules.
const QString kPython = "/usr/bin/python3";

}  // namespace

ParsedMail::ParsedMail(const QString& host_path) {
    const Outcome run = RunProcess(kPython, {SourcePath("tests/support/read_mail.py"), host_path});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonDocument mail = QJsonDocument::fromJson(run.out);
    EXPECT_THAT(mail["defects"].toVariant().toStringList(), testing::IsEmpty());
    headers = mail["headers"].toVariant().toStringList();
    for (const QJsonValue part : mail["parts"].toArray()) {
        part_names << part["name"].toString();
        parts << QByteArray::fromBase64(part["content"].toString().toLatin1());
    }
}

QByteArrayList UUDecoded(const QByteArray& text) {
    const QTemporaryDir folder;
    const QByteArray saved = '\n' + QByteArray(text).replace("\r\n", "\n");
    QByteArrayList decoded;
    for (qsizetype at = 0; (at = saved.indexOf("\nbegin 664 ", at) + 1) > 0;) {
        files::Replace(folder.filePath("block"), saved.mid(at));
        decoded << RunProcess("uudecode", {"-o", "-", folder.filePath("block")}).out;
    }
    return decoded;
}

QByteArray SampleBytes(int size) {
    QRandomGenerator random(size);
    QByteArray bytes(size, 0);
    for (char& byte : bytes) byte = static_cast<char>(random.bounded(256));
    return bytes;
}

MailServer::MailServer() {
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(kPython, {SourcePath("tests/support/mail_server.py"), folder_.path()});
    EXPECT_TRUE(WaitUntil([this] { return process_.canReadLine(); })) << "aiosmtpd did not start";
    qputenv("KARVANE_SMTP_PORT", process_.readLine().trimmed());
    settings::Save(settings::kEmail, "SMTPServer", " 127.0.0.1 ");
    settings::Save(settings::kEmail, "EmailFrom", "workshop@example.com");
}

MailServer::~MailServer() {
    process_.kill();
    process_.waitForFinished(-1);
}

int MailServer::Count() const { return QDir(folder_.path()).entryList({"*.eml"}).size(); }

int MailServer::Refusals() const {
    QFile refused(folder_.filePath("refused"));
    return refused.open(QIODevice::ReadOnly) ? refused.readAll().count('\n') : 0;
}

int MailServer::Connections() const {
    QFile connections(folder_.filePath("connections"));
    return connections.open(QIODevice::ReadOnly) ? connections.readAll().count('\n') : 0;
}

ParsedMail MailServer::Message(int number) const {
    EXPECT_TRUE(WaitUntil([&] { return Count() >= number; })) << "no message arrived";
    return ParsedMail(folder_.filePath(QString("%1.eml").arg(number)));
}

QByteArray MailServer::Envelope(int number) const {
    return files::Read(folder_.filePath(QString("%1.envelope").arg(number)));
}

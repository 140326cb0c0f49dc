#include "email/smtp_session.h"

#include <utility>

#include <QCoreApplication>
#include <QNetworkProxy>
#include <QTcpSocket>

#include "basics/ansi.h"
#include "email/encoders.h"
#include "platform/mail.h"

namespace {

constexpr qsizetype kLongestReply = 64 * 1024;

// The status line speaks of Winsock errors, so it gives their numbers and not Qt's.
int ErrorNumber(QAbstractSocket::SocketError error) {
    constexpr std::pair<QAbstractSocket::SocketError, int> kNumbers[] = {
        {QAbstractSocket::SocketAccessError, 10013},
        {QAbstractSocket::NetworkError, 10051},
        {QAbstractSocket::RemoteHostClosedError, 10054},
        {QAbstractSocket::SocketResourceError, 10055},
        {QAbstractSocket::SocketTimeoutError, 10060},
        {QAbstractSocket::ConnectionRefusedError, 10061},
        {QAbstractSocket::HostNotFoundError, 11001},
    };
    constexpr int kConnectionAborted = 10053;
    for (const auto& [known, number] : kNumbers) {
        if (known == error) return number;
    }
    return kConnectionAborted;
}

QString Refusal(const QByteArray& reply) {
    return "SMTP Error: " + OneLine(FromAnsi(reply.trimmed()).replace("\r\n", " "));
}

QString NotOneAddress(const QString& address) {
    return OneLine(address) + " is not one e-mail address";
}

}  // namespace

SmtpSession::SmtpSession(QObject* parent, SmtpTimeouts timeouts)
    : QObject(parent), timeouts_(timeouts) {
    reply_timer_.setSingleShot(true);
    connect(&reply_timer_, &QTimer::timeout, this, &SmtpSession::TimedOut);
}

SmtpSession::~SmtpSession() { Close(); }

void SmtpSession::Send(const QString& host, quint16 port, SmtpMessage message) {
    Close();
    message_ = std::move(message);
    state_ = State::Greeting;
    reply_.clear();

    socket_ = new QTcpSocket(this);
    socket_->setProxy(QNetworkProxy::NoProxy);
    connect(socket_, &QTcpSocket::connected, this, &SmtpSession::Connected);
    connect(socket_, &QTcpSocket::readyRead, this, &SmtpSession::ReadReplies);
    connect(socket_, &QTcpSocket::errorOccurred, this, &SmtpSession::SocketFailed);
    connect(socket_, &QTcpSocket::bytesWritten, this, [this] {
        const qint64 waiting = socket_->bytesToWrite();
        if (state_ == State::Content) {
            Wait(waiting > 0 ? timeouts_.data_block : timeouts_.data_termination);
        }
        emit Progress(waiting);
    });
    Wait(timeouts_.greeting);
    socket_->connectToHost(host.trimmed(), port);
}

void SmtpSession::ReadReplies() {
    while (socket_ && socket_->canReadLine() && reply_.size() <= kLongestReply) {
        const QByteArray line = socket_->readLine();
        reply_ += line;
        const bool continued = line.mid(3, 1) == "-";
        if (continued) continue;

        const QByteArray reply = std::exchange(reply_, {});
        if (!Accepts(reply.left(3)) || !Accepts(line.left(3))) return Fail(Refusal(reply));
        Advance();
    }
    if (socket_ && reply_.size() + socket_->bytesAvailable() > kLongestReply) {
        Fail(Refusal("The server's reply is too long."));
    }
}

bool SmtpSession::Accepts(const QByteArray& code) const {
    // A server that is not waiting for the content would run its lines as commands, and one that
    // has not had all of it cannot have taken the message.
    if (state_ == State::Data) return code == "354";
    if (state_ == State::Content) return code == "250" && socket_->bytesToWrite() == 0;
    return code == "220" || code == "250" || code == "354";
}

void SmtpSession::Advance() {
    const QString sender = message_.sender.trimmed();
    switch (state_) {
        case State::Greeting:
            if (!mail::IsOneAddress(sender, mail::Domain::Needed)) {
                return Fail(NotOneAddress(sender));
            }
            return Command("HELO " + sender.section(u'@', 0, 0), State::Helo);
        case State::Helo:
            return Command("MAIL FROM:<" + sender + '>', State::MailFrom);
        case State::MailFrom: {
            const QString recipient = message_.recipient.trimmed();
            if (!mail::IsOneAddress(recipient)) return Fail(NotOneAddress(recipient));
            return Command("RCPT TO:<" + recipient + '>', State::RcptTo);
        }
        case State::RcptTo:
            return Command("DATA", State::Data);
        case State::Data:
            state_ = State::Content;
            Wait(timeouts_.data_block);
            socket_->write(std::exchange(message_, {}).Content(QDateTime::currentDateTime()));
            return;
        case State::Content:
            Quit();
            emit Sent();
            return;
    }
}

void SmtpSession::Command(const QString& line, State next) {
    state_ = next;
    Wait(next == State::RcptTo ? timeouts_.recipient
         : next == State::Data ? timeouts_.data_initiation
                               : timeouts_.mail);
    socket_->write(ToAnsi(OneLine(line)) + "\r\n");
}

// Nothing depends on the answer, so the socket waits for it alone and may outlive the session.
void SmtpSession::Quit() {
    reply_timer_.stop();
    QTcpSocket* socket = std::exchange(socket_, nullptr);
    socket->disconnect(this);
    socket->setParent(QCoreApplication::instance());
    connect(socket, &QTcpSocket::readyRead, socket, &QTcpSocket::disconnectFromHost);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(timeouts_.mail, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    socket->write("QUIT\r\n");
    socket->flush();
}

void SmtpSession::SocketFailed() {
    Fail(QString("Winsock Error number %1 %2")
             .arg(ErrorNumber(socket_->error()))
             .arg(socket_->errorString()));
}

void SmtpSession::Fail(const QString& reason) {
    Close();
    emit Failed(reason);
}

void SmtpSession::Wait(SmtpTimeouts::Span span) { reply_timer_.start(span); }

void SmtpSession::TimedOut() {
    constexpr const char* kAwaited[] = {"greeting", "HELO", "MAIL", "RCPT", "DATA", "message"};
    Fail(QString("SMTP Error: the server did not answer in time (%1)")
             .arg(kAwaited[static_cast<int>(state_)]));
}

void SmtpSession::Close() {
    reply_timer_.stop();
    message_ = {};
    QTcpSocket* socket = std::exchange(socket_, nullptr);
    if (!socket) return;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

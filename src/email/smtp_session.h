#pragma once

#include <chrono>

#include <QObject>
#include <QTimer>

#include "email/smtp_message.h"

class QTcpSocket;

// How long the server may take over each step, as RFC 5321 recommends.
struct SmtpTimeouts {
    using Span = std::chrono::milliseconds;
    Span greeting = std::chrono::minutes(5);
    Span mail = std::chrono::minutes(5);  // HELO and MAIL
    Span recipient = std::chrono::minutes(5);
    Span data_initiation = std::chrono::minutes(2);
    Span data_block = std::chrono::minutes(3);  // for each piece of the message to go out
    Span data_termination = std::chrono::minutes(10);
};

// Hands one message at a time to an SMTP server. Every Send ends in exactly one Sent or Failed,
// unless it is given up; a server that falls silent fails it once its step's time is over.
class SmtpSession : public QObject {
    Q_OBJECT

public:
    explicit SmtpSession(QObject* parent = nullptr, SmtpTimeouts timeouts = {});
    ~SmtpSession() override;

    // Returns at once. A send that is still under way is given up.
    void Send(const QString& host, quint16 port, SmtpMessage message);
    bool Sending() const { return socket_ != nullptr; }
    // Gives up a send that is under way, which then ends in neither Sent nor Failed.
    void Close();

signals:
    void Connected();
    void Progress(qint64 bytes_waiting);
    void Sent();
    void Failed(const QString& reason);

private:
    // What the next reply answers.
    enum class State { Greeting, Helo, MailFrom, RcptTo, Data, Content };

    void ReadReplies();
    bool Accepts(const QByteArray& code) const;
    void Advance();
    void Command(const QString& line, State next);
    void Quit();
    void SocketFailed();
    void Fail(const QString& reason);
    void Wait(SmtpTimeouts::Span span);
    void TimedOut();

    const SmtpTimeouts timeouts_;
    QTimer reply_timer_;
    QTcpSocket* socket_ = nullptr;  // only during a send
    State state_ = State::Greeting;
    SmtpMessage message_;
    QByteArray reply_;  // the lines so far
};

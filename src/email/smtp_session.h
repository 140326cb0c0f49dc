#pragma once

#include <QObject>

#include "email/smtp_message.h"

class QTcpSocket;

// Hands one message at a time to an SMTP server. Every Send ends in exactly one Sent or Failed,
// unless the server never answers.
class SmtpSession : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~SmtpSession() override;

    // Returns at once. A send that is still under way is given up.
    void Send(const QString& host, quint16 port, SmtpMessage message);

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
    void Close();

    QTcpSocket* Winsock1_ = nullptr;  // only during a send
    State state_ = State::Greeting;
    SmtpMessage message_;
    QByteArray reply_;  // the lines so far
};

#pragma once

#include <QProcess>

#include "support/installation.h"

// A message as Python's parser sees it; a defect fails the test.
struct ParsedMail {
    explicit ParsedMail(const QString& host_path);

    QStringList headers;     // "Name: value"
    QStringList part_names;  // a part's file name, or else its type
    QByteArrayList parts;
};

// The files that uudecode finds in a text.
QByteArrayList UUDecoded(const QByteArray& text);

// Every byte value, in no short cycle.
QByteArray SampleBytes(int size);

// A real SMTP server, which the settings and the environment name for as long as it lives.
class MailServer {
public:
    MailServer();
    ~MailServer();

    int Count() const;
    // Of the recipients, so far.
    int Refusals() const;
    // That the server took, so far.
    int Connections() const;
    // Waits for the message, counted from 1.
    ParsedMail Message(int number = 1) const;
    // The sender and the recipients, between blanks.
    QByteArray Envelope(int number = 1) const;

private:
    QTemporaryDir folder_;
    QProcess process_;
};

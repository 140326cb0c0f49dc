#pragma once

#include <QDateTime>
#include <QString>

struct SmtpMessage {
    QString sender;
    QString recipient;
    QString subject;
    QString text;
    QByteArray attachments;  // UU blocks, each followed by an empty line

    // What follows the DATA command, up to and including the line with the single dot.
    QByteArray Content(const QDateTime& now) const;
};

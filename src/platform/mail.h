#pragma once

#include <QStringList>

namespace mail {

// 25, unless $KARVANE_SMTP_PORT names another.
quint16 SmtpPort();

struct Draft {
    QString recipient;
    QString subject;
    QString body;
    QStringList attachments;
};

// Opens a new message in the user's mail program and does not wait for it. False when the opener
// did not start.
bool OpenDraft(const Draft& draft);

}  // namespace mail

#pragma once

#include <QStringList>

#include "platform/process.h"

namespace mail {

// 25, unless $KARVANE_SMTP_PORT names another.
quint16 SmtpPort();

// A local part, quoted or not, and a domain: nothing that a reader could take for a second
// address, a display name or a line of its own. A recipient may be a local user, without a domain;
// a sender may not, as the server would have no way of answering it.
enum class Domain { Optional, Needed };
bool IsOneAddress(const QString& text, Domain domain = Domain::Optional);

struct Draft {
    QString recipient;
    QString subject;
    QString body;
    QStringList attachments;
};

// Opens a new message in the user's mail program and does not wait for it; `ended` learns how the
// opener ended. False when it did not start.
bool OpenDraft(const Draft& draft, process::Ended ended = {});

}  // namespace mail

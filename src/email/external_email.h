#pragma once

#include <optional>

#include <QStringList>

namespace mDEGraphics {

// Hands a message to the user's mail program in the way the settings choose, without waiting for
// that program, which needs the attached files to stay. An empty body stands for the standard text.
//
// When the message could not be handed over the user has been told, and the result says why. A
// message that the user gave up is no failure.
std::optional<QString> SendExternalEmail(const QString& subject, const QString& body,
                                         const QString& sendTo, const QStringList& attachments);

}  // namespace mDEGraphics

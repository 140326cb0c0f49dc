#pragma once

#include <functional>
#include <optional>

#include <QStringList>

#include "basics/status_channel.h"

namespace external_email {

// Hands a message to the user's mail program in the way the settings choose, without waiting for
// that program, which needs the attached files to stay. An empty body stands for the standard text.
//
// When the message could not be handed over the user has been told, and the result says why. A
// message that the user gave up is no failure.
//
// Once a mail program has been started, `ended` learns from the event loop whether it took the
// message: one that ends with a status other than 0 did not, which the user is told as well. It
// learns nothing of a program that is still running when we end. A message that the user gave up
// before any program was started tells it so at once.
//
// A form that lets the user edit the message first reports through `status`.
using HandedOver = std::function<void(const std::optional<QString>& failure, bool given_up)>;
std::optional<QString> SendExternalEmail(const QString& subject, const QString& body,
                                         const QString& recipient, const QStringList& attachments,
                                         HandedOver ended = {}, const StatusChannel& status = {});

}  // namespace external_email

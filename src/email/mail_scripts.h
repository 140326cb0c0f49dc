#pragma once

#include <QByteArray>

#include "platform/mail.h"

// The values of the setting "ExternalEmailMethod".
enum class MailProgram { Default = 0, Outlook = 1, GroupWise = 2, MessageFile = 3 };

// The script that makes a script host hand the draft to that program; empty when there is none.
QByteArray MailScript(MailProgram program, const mail::Draft& draft);

#include "email/external_email.h"

#include "basics/numbers.h"
#include "basics/run_error.h"
#include "email/client_mail.h"
#include "email/encoders.h"
#include "email/mail_scripts.h"
#include "email/send_mail_window.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/settings.h"

namespace {

using Failure = std::optional<QString>;

const QString kStandardBody =
    "Please find the requested karvane document attached as one JPG image file per printed page.";
const QString kScript = "sendMail.vbs";
const QString kScriptHost = "WScript.exe";

Failure UnlessStarted(bool started) {
    return started ? Failure() : "the mail program could not be started";
}

// What learns of the program's end; nothing when nobody is to learn.
process::Ended Watching(const QString& program, const external_email::HandedOver& ended) {
    if (!ended) return {};
    return [program, ended](int status) {
        if (status == 0) return ended(std::nullopt, false);
        const QString failure =
            status < 0
                ? "the mail program " + program + " crashed"
                : QString("the mail program %1 ended with status %2").arg(program).arg(status);
        messages::Show("The email was not made: " + failure + '.', messages::Icon::Exclamation);
        ended(failure, false);
    };
}

Failure MissingAttachment(const mail::Draft& draft) {
    for (const QString& path : draft.attachments) {
        if (!paths::IsFile(path)) return "the attachment " + path + " is missing";
    }
    return {};
}

// Where the recipient becomes an address header, whatever it holds must stay one address. A
// script hands it to a program that may also take a name from its address list.
Failure NotOneAddress(const mail::Draft& draft) {
    if (draft.recipient.isEmpty() || mail::IsOneAddress(draft.recipient)) return {};
    return "the recipient " + OneLine(draft.recipient) + " is not one e-mail address";
}

Failure OpenMessageFile(const mail::Draft& draft, const external_email::HandedOver& ended) {
    if (const Failure refused = NotOneAddress(draft)) return refused;
    try {
        return UnlessStarted(ClientMail::OpenWithAssociatedProgram(
            ClientMail::ComposeDraft(draft.recipient, draft.recipient, {}, {}, {}, {}, {}, {},
                                     draft.subject, draft.body, draft.body,
                                     draft.attachments.join(';'), false),
            Watching("xdg-open", ended)));
    } catch (const RunError& error) {
        return "the draft could not be written (" + error.description() + ')';
    }
}

Failure WriteScript(MailProgram program, const mail::Draft& draft) {
    try {
        files::Remove(kScript);
        files::Replace(kScript, MailScript(program, draft));
        return {};
    } catch (const RunError& error) {
        return kScript + " could not be written (" + error.description() + ')';
    }
}

bool IsKnown(MailProgram program) {
    return program == MailProgram::Default || program == MailProgram::Outlook ||
           program == MailProgram::GroupWise;
}

Failure RunScript(MailProgram program, const mail::Draft& draft,
                  const external_email::HandedOver& ended) {
    const Failure unwritten = WriteScript(program, draft);
    if (process::FindProgram(kScriptHost).isEmpty()) {
        // An unknown method has an empty script, which would send nothing: that is no success.
        if (!IsKnown(program)) {
            return QString("the e-mail method %1 names no mail program").arg(int(program));
        }
        if (const Failure refused = NotOneAddress(draft)) return refused;
        return UnlessStarted(mail::OpenDraft(
            {OneLine(draft.recipient), OneLine(draft.subject), draft.body, draft.attachments},
            Watching("xdg-email", ended)));
    }
    if (unwritten) return unwritten;
    return UnlessStarted(process::StartApart(kScriptHost, {kScript}, Watching(kScriptHost, ended)));
}

}  // namespace

Failure external_email::SendExternalEmail(const QString& subject, const QString& body,
                                          const QString& recipient, const QStringList& attachments,
                                          HandedOver ended, const StatusChannel& status) {
    const auto program = static_cast<MailProgram>(
        ClampToLong(LeadingNumber(settings::Get(settings::kKvx, "ExternalEmailMethod", "0"))));
    mail::Draft draft{recipient.trimmed(), subject, body.isEmpty() ? kStandardBody : body,
                      attachments};
    draft.attachments.removeAll(QString());

    if (program == MailProgram::GroupWise) {
        SendMailWindow form(status);
        if (!form.ExternalSend(draft.subject, draft.body, draft.recipient, draft.attachments)) {
            // Only the user gives it up; the end of the program is no answer.
            const bool given_up = !form.EndedUnsent();
            if (ended) ended(given_up ? Failure() : kEndedWithFormOpen, given_up);
            return {};
        }
    }

    Failure failure = MissingAttachment(draft);
    if (!failure) {
        failure = program == MailProgram::MessageFile ? OpenMessageFile(draft, ended)
                                                      : RunScript(program, draft, ended);
    }
    if (failure) {
        messages::Show("The email was not made: " + *failure + '.', messages::Icon::Exclamation);
    }
    return failure;
}

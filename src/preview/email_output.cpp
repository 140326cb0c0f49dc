#include "preview/email_output.h"

#include "platform/files.h"
#include "platform/messages.h"
#include "winhelpers/dib_section.h"

void EmailOutput::DoEmail(const QString& emailAddr, const QString& subject) {
    Discard();
    emailing_ = true;
    EmailAddress_ = emailAddr;
    EmailSubject_ = subject;
}

void EmailOutput::AttachPageAsJpeg(const QString& bitmap) {
    if (page_missing_) return;
    const QString jpeg = bitmap.chopped(3) + "jpg";
    cDIBSection picture;
    if (picture.Load(bitmap) && mJpegHelpers::SaveJPG(picture, jpeg)) {
        EmailAttachments_.append(jpeg);
    } else {
        page_missing_ = true;
    }
}

Shortfall EmailOutput::Finish() {
    if (page_missing_) {
        const QString reason =
            QString("page %1 could not be attached").arg(EmailAttachments_.size() + 1);
        Discard();
        messages::Show("The email was not made: " + reason + '.', messages::Icon::Exclamation);
        return reason;
    }
    Discard();
    return "e-mail cannot be sent yet";
}

void EmailOutput::Discard() {
    emailing_ = false;
    page_missing_ = false;
    for (const QString& jpeg : std::exchange(EmailAttachments_, {})) files::Remove(jpeg);
}

#include "preview/email_output.h"

#include <algorithm>

#include "basics/numbers.h"
#include "email/external_email.h"
#include "email/send_mail_window.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/settings.h"
#include "preview/job_outcome.h"
#include "winhelpers/bitmap.h"

namespace {

bool ExternalEmail() { return LeadingNumber(settings::Get(settings::kKvx, "EmailMethod")) != 0; }

const QString kNotSent = "the e-mail was not sent";

}  // namespace

EmailOutput::~EmailOutput() {
    Discard();
    for (const auto& ending : in_mail_programs_) ending->Tell(std::nullopt);
}

void EmailOutput::Start(const QString& address, const QString& subject) {
    Discard();
    emailing_ = true;
    address_ = address;
    subject_ = subject;
}

void EmailOutput::AttachPageAsJpeg(const QString& bitmap) {
    if (page_missing_) return;
    const QString jpeg = bitmap.chopped(3) + "jpg";
    Bitmap picture;
    if (picture.Load(bitmap) && bitmap_files::SaveJpeg(picture, jpeg)) {
        attachments_.append(jpeg);
    } else {
        page_missing_ = true;
    }
}

Shortfall EmailOutput::Finish(JobOutcome& outcome, const StatusChannel& status) {
    if (page_missing_) {
        const QString reason =
            QString("page %1 could not be attached").arg(attachments_.size() + 1);
        Discard();
        messages::Show("The email was not made: " + reason + '.', messages::Icon::Exclamation);
        return reason;
    }
    emailing_ = false;
    const QStringList pages = std::exchange(attachments_, {});
    if (ExternalEmail()) {
        // Made first, for the user may give the message up before the call returns.
        auto ending = std::make_shared<OutputEnding>(outcome.LaterOutput(kNotSent));
        const Shortfall failure = external_email::SendExternalEmail(
            subject_, {}, address_, pages,
            [ending, pages](const Shortfall& failure, bool given_up) {
                if (given_up) return ending->GiveUp();
                // A program that did not take the message leaves its pages to nobody.
                if (failure) std::ranges::for_each(pages, files::Remove);
                ending->Tell(failure);
            },
            status);
        if (failure) {
            // The render reports it.
            ending->GiveUp();
            std::ranges::for_each(pages, files::Remove);
            return failure;
        }
        std::erase_if(in_mail_programs_, [](const auto& earlier) { return !earlier->Pending(); });
        if (ending->Pending()) in_mail_programs_.push_back(std::move(ending));
        return {};
    }
    SendMailWindow& form = *SendMailWindow::Create(status);
    form.SetEnding(outcome.LaterOutput(kNotSent));
    form.Disable();
    form.recipient_box->setText(address_);
    form.subject_box->setText(subject_);
    for (const QString& page : pages) form.AddAttachment(page);
    form.show();
    form.Enable(true);
    return {};
}

void EmailOutput::Discard() {
    emailing_ = false;
    page_missing_ = false;
    for (const QString& jpeg : std::exchange(attachments_, {})) files::Remove(jpeg);
}

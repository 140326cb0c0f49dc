#pragma once

#include <memory>
#include <vector>

#include <QStringList>

#include "basics/output_ending.h"
#include "basics/status_channel.h"
#include "preview/attempt.h"

class JobOutcome;

// Turns the pages of one screen render into the attachments of an e-mail.
class EmailOutput {
public:
    EmailOutput() = default;
    EmailOutput(const EmailOutput&) = delete;
    EmailOutput& operator=(const EmailOutput&) = delete;
    // A mail program that is still running by now has the message.
    ~EmailOutput();

    void Start(const QString& address, const QString& subject);

    bool Emailing() const { return emailing_; }
    void AttachPageAsJpeg(const QString& bitmap);
    // Hands the pages to the SMTP form or the user's mail program, whose files they then are. With
    // a page missing nothing is handed on, the user is told, and the result says why. Once handed
    // over, the e-mail's end reaches `outcome` later: from the form once the server has taken the
    // message or the form has closed, and from the mail program once it has ended, or when this
    // output goes while it still runs. A form reports through `status`.
    Shortfall Finish(JobOutcome& outcome, const StatusChannel& status);
    void Discard();

private:
    bool emailing_ = false;
    bool page_missing_ = false;
    QString address_;
    QString subject_;
    QStringList attachments_;
    std::vector<std::shared_ptr<OutputEnding>> in_mail_programs_;
};

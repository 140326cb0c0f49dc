#pragma once

#include <QStringList>

#include "preview/attempt.h"

// Turns the pages of one screen render into the attachments of an e-mail.
class EmailOutput {
public:
    EmailOutput() = default;
    EmailOutput(const EmailOutput&) = delete;
    EmailOutput& operator=(const EmailOutput&) = delete;
    ~EmailOutput() { Discard(); }

    void DoEmail(const QString& emailAddr, const QString& subject);

    bool Emailing() const { return emailing_; }
    void AttachPageAsJpeg(const QString& bitmap);
    // Hands the pages to the SMTP form or the user's mail program, whose files they then are. With
    // a page missing nothing is handed on, the user is told, and the result says why.
    Shortfall Finish();
    void Discard();

private:
    bool emailing_ = false;
    bool page_missing_ = false;
    QString EmailAddress_;
    QString EmailSubject_;
    QStringList EmailAttachments_;
};

#include "email/smtp_message.h"

#include <QLocale>

#include "basics/ansi.h"
#include "email/encoders.h"

namespace {

QByteArray WithCrLf(QByteArray text) {
    return text.replace("\r\n", "\n").replace('\r', '\n').replace('\n', "\r\n");
}

}  // namespace

QByteArray SmtpMessage::Content(const QDateTime& now) const {
    const int minutes = std::abs(now.offsetFromUtc()) / 60;
    const QString zone = QString::asprintf("%c%02d%02d", now.offsetFromUtc() < 0 ? '-' : '+',
                                           minutes / 60, minutes % 60);
    const QString headers[] = {
        "Date: " + QLocale::c().toString(now, "ddd, dd MMM yyyy HH:mm:ss ") + zone,
        "From: <" + sender + '>',
        "To: <" + recipient + '>',
        "Subject:" + subject,
    };

    QByteArray content;
    for (const QString& header : headers) content += ToAnsi(OneLine(header)) + "\r\n";
    content += "\r\n" + WithCrLf(ToAnsi(text)) + "\r\n\r\n" + attachments + "\r\n";
    content.replace("\n.", "\n..");
    return content += ".\r\n";
}

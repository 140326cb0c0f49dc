#include "basics/status_channel.h"

#include <QDateTime>
#include <QLocale>

QString StatusMessage(QStringList fields) { return fields.replaceInStrings("|", " ").join('|'); }

QString StatusField(JobStatus status) { return QString::number(static_cast<int>(status)); }

QString StatusTime() {
    return QLocale::c().toString(QDateTime::currentDateTime(), "dd MMM yyyy, HH:mm:ss");
}

void status_channel::SendFaxManagerMessage(const QString& text) {
    if (fax_queue_box) fax_queue_box->SetText(text);
}

QString status_channel::ReadFaxManagerReply() {
    constexpr int kLongestReply = 79;
    QString reply = fax_queue_box ? fax_queue_box->Text().left(kLongestReply) : QString();
    for (QChar& character : reply) {
        if (character < u' ') character = u' ';
    }
    while (reply.endsWith(u' ')) reply.chop(1);
    return reply;
}

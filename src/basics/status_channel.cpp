#include "basics/status_channel.h"

#include <QDateTime>
#include <QLocale>

QString StatusMessage(QStringList fields) { return fields.replaceInStrings("|", " ").join('|'); }

QString StatusField(JobStatus status) { return QString::number(static_cast<int>(status)); }

QString StatusTime() {
    return QLocale::c().toString(QDateTime::currentDateTime(), "dd MMM yyyy, HH:mm:ss");
}

void StatusChannel::Send(const QString& text) const {
    if (const std::shared_ptr<StatusBox> box = box_.lock()) box->SetText(text);
}

QString StatusChannel::Reply() const {
    constexpr int kLongestReply = 79;
    const std::shared_ptr<StatusBox> box = box_.lock();
    QString reply = box ? box->Text().left(kLongestReply) : QString();
    for (QChar& character : reply) {
        if (character < u' ') character = u' ';
    }
    while (reply.endsWith(u' ')) reply.chop(1);
    return reply;
}

#pragma once

#include <QString>
#include <QStringList>

// The channel through which fax and e-mail jobs keep the main window's lists up to date.

// The receiving end. It acts inside SetText and may leave a reply as its text.
class StatusBox {
public:
    virtual ~StatusBox() = default;
    virtual void SetText(const QString& text) = 0;
    virtual QString Text() const = 0;
};

// The state of a list line, which is also the number of its icon.
enum class JobStatus { New = 1, Done = 2, Failed = 3, InProgress = 4 };

// Joins a message's word and fields with "|"; one inside a field becomes a blank.
QString StatusMessage(QStringList fields);
QString StatusField(JobStatus status);
// The local time as in "07 Aug 2002, 14:20:52".
QString StatusTime();

namespace status_channel {

inline StatusBox* fax_queue_box = nullptr;

// With no box registered, the message goes nowhere and the reply is empty.
void SendFaxManagerMessage(const QString& text);
QString ReadFaxManagerReply();

}  // namespace status_channel

#pragma once

#include <memory>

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

// What a fax or e-mail job is handed to report through. It does not keep its box alive: once the
// owner has let the box go, as when there was none, a message goes nowhere and the reply is empty.
class StatusChannel {
public:
    StatusChannel() = default;
    explicit StatusChannel(std::weak_ptr<StatusBox> box) : box_(std::move(box)) {}

    void Send(const QString& text) const;
    // The box's text, cut to 79 characters, control characters as blanks and no blank at its end.
    QString Reply() const;

private:
    std::weak_ptr<StatusBox> box_;
};

#pragma once

#include <QString>

class QDialog;
class QEventLoop;

// Message boxes, and dialogs shown modally; each stays above the window of this program that asked
// while it waits for an answer, but not above other programs' windows. Without a display a message
// goes to standard error, a question counts as No and a dialog as cancelled.
namespace messages {

enum class Icon { None, Information, Exclamation, Critical, Question };

struct Message {
    QString text;
    Icon icon = Icon::None;
    QString title;  // the program's name when empty
    bool question = false;
};

void Show(const QString& text, Icon icon = Icon::None, const QString& title = {});
// True for Yes.
bool Ask(const QString& text, Icon icon = Icon::None, const QString& title = {});
// Shows the dialog modally; true when it was accepted.
bool RunDialog(QDialog& dialog);
// Runs a loop that waits for the user, such as a window's own; `unanswered` when it was left by
// LeaveEveryWait.
int RunWait(QEventLoop& loop, int unanswered);

// Once a signal has asked for the end, nothing waits for an answer: the boxes, dialogs and waits
// that are open are left as unanswered, an answer given after the signal counts as none, and
// nothing more is shown. This leaves the open ones, from the innermost out.
void LeaveEveryWait();

// One line on standard error, after the program's name, with or without a display.
void ReportError(const QString& text);

// Takes the place of the message box for as long as it lives.
class Presenter {
public:
    Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;
    virtual ~Presenter();

    // The result answers a question.
    virtual bool Present(const Message& message) = 0;

private:
    Presenter* previous_;
};

}  // namespace messages

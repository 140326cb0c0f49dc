#include "platform/messages.h"

#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include <QDialog>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>

#include "platform/application.h"
#include "platform/dialog_border.h"
#include "platform/process.h"

namespace messages {
namespace {

Presenter* current_presenter = nullptr;
// How to leave each wait that is open, the innermost last.
std::vector<std::function<void()>> open_waits;

bool Ending() { return process::EndSignal() != 0; }

// The result of `run`, or `unanswered` once the end has been asked for.
template <typename Run>
int Wait(Run run, std::function<void()> leave, int unanswered) {
    if (Ending()) return unanswered;
    open_waits.push_back(std::move(leave));
    const int result = run();
    open_waits.pop_back();
    return Ending() ? unanswered : result;
}

int RunModal(QDialog& dialog, int unanswered) {
    const QPointer<QDialog> shown(&dialog);
    const auto leave = [shown] {
        if (shown) shown->reject();
    };
    return Wait([&] { return dialog.exec(); }, leave, unanswered);
}

QMessageBox::Icon BoxIcon(Icon icon) {
    switch (icon) {
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::Exclamation:
            return QMessageBox::Warning;
        case Icon::Critical:
            return QMessageBox::Critical;
        case Icon::Question:
            return QMessageBox::Question;
        case Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

bool Present(const Message& message) {
    if (current_presenter) return current_presenter->Present(message);
    if (!HasDisplay()) {
        ReportError(message.text);
        return false;
    }
    if (Ending()) return false;

    // Without a parent, the box outlives a window that is closed from under it.
    QMessageBox box;
    box.setIcon(BoxIcon(message.icon));
    box.setWindowTitle(message.title.isEmpty() ? QApplication::applicationName() : message.title);
    box.setTextFormat(Qt::PlainText);
    box.setText(QString(message.text).replace("\r\n", "\n"));
    box.setStandardButtons(message.question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    box.setAttribute(Qt::WA_QuitOnClose, false);
    SetFixedDialogBorder(box);
    // Above every progress window, also one that another program shows while the box is open.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    return RunModal(box, QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace

void Show(const QString& text, Icon icon, const QString& title) { Present({text, icon, title}); }

bool Ask(const QString& text, Icon icon, const QString& title) {
    return Present({text, icon, title, true});
}

bool RunDialog(QDialog& dialog) {
    if (!HasDisplay()) return false;
    // A dialog that waits for an answer is as much a question as a message box is.
    if (!dialog.isVisible()) dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    return RunModal(dialog, QDialog::Rejected) == QDialog::Accepted;
}

int RunWait(QEventLoop& loop, int unanswered) {
    return Wait([&] { return loop.exec(); }, [&loop, unanswered] { loop.exit(unanswered); },
                unanswered);
}

void LeaveEveryWait() {
    // Copied, for a dialog's own slots run as it is rejected.
    const std::vector<std::function<void()>> waits = open_waits;
    for (auto wait = waits.rbegin(); wait != waits.rend(); ++wait) (*wait)();
}

void ReportError(const QString& text) {
    // The text may quote a file, whose control characters must not reach a terminal or a log.
    QString line = QString(text).replace("\r\n", " ");
    for (QChar& character : line) {
        if (character.category() == QChar::Other_Control) character = u' ';
    }
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(QApplication::applicationName()),
                 qUtf8Printable(line));
}

Presenter::Presenter() : previous_(std::exchange(current_presenter, this)) {}

Presenter::~Presenter() { current_presenter = previous_; }

}  // namespace messages

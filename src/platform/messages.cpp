#include "platform/messages.h"

#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include <QDialog>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QWindow>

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

// The window of ours that a window waiting for an answer is kept above: one that stays above every
// other, such as a fax progress window, which would hide it, else the one that has the focus. It
// is kept above that one only, so that another program that the user turns to covers both. Without
// any, the window manager keeps it above all of this program's windows, as any dialog without an
// owner. A window with a parent widget is kept above its parent.
QWidget* Owner(const QWidget& window) {
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other != &window && other->isVisible() &&
            other->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
            return other;
        }
    }
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner) owner = QApplication::activeWindow();
    return owner == &window ? nullptr : owner;
}

void KeepAboveOwner(QWidget& window) {
    if (window.parentWidget()) return;
    if (QWidget* owner = Owner(window); owner && owner->windowHandle()) {
        window.winId();
        window.windowHandle()->setTransientParent(owner->windowHandle());
    }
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
    KeepAboveOwner(box);
    return RunModal(box, QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace

void Show(const QString& text, Icon icon, const QString& title) { Present({text, icon, title}); }

bool Ask(const QString& text, Icon icon, const QString& title) {
    return Present({text, icon, title, true});
}

bool RunDialog(QDialog& dialog) {
    if (!HasDisplay()) return false;
    if (!dialog.isVisible()) KeepAboveOwner(dialog);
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

#include "platform/messages.h"

#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

#include "support/installation.h"

namespace {

struct Waiting {
    bool stays_on_top = false;
    const QWindow* kept_above = nullptr;
};

// How the window that `ask` opens waits for its answer; it is then cancelled.
Waiting WhileAsking(const std::function<void()>& ask) {
    Waiting waiting;
    QTimer::singleShot(0, [&] {
        QWidget* window = QApplication::activeModalWidget();
        EXPECT_TRUE(window);
        if (!window) return;
        waiting.stays_on_top = window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        waiting.kept_above = window->windowHandle()->transientParent();
        if (auto* box = qobject_cast<QMessageBox*>(window)) box->button(QMessageBox::Ok)->click();
        if (auto* dialog = qobject_cast<QDialog*>(window)) dialog->reject();
    });
    ask();
    return waiting;
}

// Another program's window that the user turns to covers a question of ours, and a box of ours
// that no window asked for is not put above everything either.
TEST(Messages, QuestionsStayAboveTheWindowThatAskedOnly) {
    const std::function<void()> kWindows[] = {
        [] { messages::Show("Fax thread failed!", messages::Icon::Critical); },
        [] {
            QDialog dialog;
            messages::RunDialog(dialog);
        },
    };
    for (const auto& ask : kWindows) {
        const Waiting alone = WhileAsking(ask);
        EXPECT_FALSE(alone.stays_on_top);
        EXPECT_EQ(alone.kept_above, nullptr);

        QWidget designer;
        designer.show();
        designer.activateWindow();
        ASSERT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == &designer; }));
        const Waiting owned = WhileAsking(ask);
        EXPECT_FALSE(owned.stays_on_top);
        EXPECT_EQ(owned.kept_above, designer.windowHandle());

        // Nor may a window of ours that stays above every other hide it.
        QWidget progress(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
        progress.show();
        EXPECT_EQ(WhileAsking(ask).kept_above, progress.windowHandle());
    }
}

}  // namespace

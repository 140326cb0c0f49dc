#include "shell/main_loop.h"

#include <algorithm>
#include <deque>

#include <QApplication>
#include <QEventLoop>
#include <QWidget>

#include "platform/application.h"
#include "shell/exit_status.h"

namespace main_loop {
namespace {

std::deque<std::function<void()>> tasks;
QEventLoop* waiting = nullptr;
bool quitting = false;

class WindowWatch : public QObject {
public:
    explicit WindowWatch(std::function<void()> no_window_left)
        : no_window_left_(std::move(no_window_left)) {
        qApp->installEventFilter(this);
        PostCheck();
    }

private:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Hide && object->isWindowType()) PostCheck();
        return false;
    }

    void PostCheck() const {
        Post([this] {
            if (std::ranges::none_of(QApplication::topLevelWidgets(), &QWidget::isVisible)) {
                no_window_left_();
            }
        });
    }

    std::function<void()> no_window_left_;
};

void WaitForTask() {
    QEventLoop loop;
    waiting = &loop;
    loop.exec();
    waiting = nullptr;
}

void RunNextTask() {
    const std::function<void()> task = std::move(tasks.front());
    tasks.pop_front();
    try {
        task();
    } catch (const std::exception& error) {
        exit_status::ReportFailure(QString::fromUtf8(error.what()));
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

void Post(std::function<void()> task) {
    tasks.push_back(std::move(task));
    if (waiting) waiting->quit();
}

void Run(const std::function<void()>& no_window_left) {
    QApplication::setQuitOnLastWindowClosed(false);
    const WindowWatch watch(no_window_left);
    for (quitting = false; !quitting;) {
        PumpEvents();
        if (tasks.empty()) {
            WaitForTask();
        } else {
            RunNextTask();
        }
    }
    tasks.clear();
}

void Quit() {
    quitting = true;
    if (waiting) waiting->quit();
}

}  // namespace main_loop

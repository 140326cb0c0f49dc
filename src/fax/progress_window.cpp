#include "fax/progress_window.h"

#include <algorithm>

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "fax/fax_session.h"
#include "winhelpers/icons.h"
#include "winhelpers/window_style.h"

// No title bar: some window managers draw a close button on every one, whatever the window asks
// for. The label's frame is the window's border.
ProgressWindow::ProgressWindow()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      text_(new QLabel(this)),
      cancel_button_(new QPushButton("&Cancel", this)) {
    setObjectName("fNotify");
    setWindowTitle("Karvane Print Manager...");
    setWindowIcon(icons::Program());
    // The user may be typing an invoice when a fax starts.
    setAttribute(Qt::WA_ShowWithoutActivating);

    text_->setObjectName("Label1");
    text_->setTextFormat(Qt::PlainText);
    text_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    text_->setFrameShape(QFrame::Box);
    text_->setMargin(3);

    cancel_button_->setObjectName("Command1");
    cancel_button_->resize(TwipsToPixels(1635, 315).expandedTo(cancel_button_->sizeHint()));
    cancel_button_->hide();
    connect(cancel_button_, &QPushButton::clicked, this, [this] {
        if (session_) session_->CancelFax();
    });

    setFixedSize(TwipsToPixels(5550, 330).expandedTo(text_->sizeHint()));
    move(screen()->geometry().center() - rect().center());
}

void ProgressWindow::ShowCancelButton() {
    const int top = std::max(TwipsToPixels(450), text_->sizeHint().height());
    cancel_button_->move(cancel_button_->x(), top);
    setFixedHeight(std::max(TwipsToPixels(1125), top + cancel_button_->height() + 8));
    cancel_button_->show();
}

void ProgressWindow::SetText(const QString& text) {
    text_->setText(text);
    const int needed = std::min(text_->sizeHint().width(), screen()->geometry().width());
    if (needed > width()) setFixedWidth(needed);
}

void ProgressWindow::resizeEvent(QResizeEvent*) {
    text_->setGeometry(rect());
    cancel_button_->move((width() - cancel_button_->width()) / 2, cancel_button_->y());
}

void ProgressWindow::closeEvent(QCloseEvent* event) { event->setAccepted(!event->spontaneous()); }

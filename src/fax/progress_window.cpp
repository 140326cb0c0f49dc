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
      Label1(new QLabel(this)),
      Command1(new QPushButton("&Cancel", this)) {
    setObjectName("fNotify");
    setWindowTitle("Karvane Print Manager...");
    setWindowIcon(icons::Program());
    // The user may be typing an invoice when a fax starts.
    setAttribute(Qt::WA_ShowWithoutActivating);

    Label1->setObjectName("Label1");
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setFrameShape(QFrame::Box);
    Label1->setMargin(3);

    Command1->setObjectName("Command1");
    Command1->resize(TwipsToPixels(1635, 315).expandedTo(Command1->sizeHint()));
    Command1->hide();
    connect(Command1, &QPushButton::clicked, this, [this] {
        if (fax_module_) fax_module_->CancelFax();
    });

    setFixedSize(TwipsToPixels(5550, 330).expandedTo(Label1->sizeHint()));
    move(screen()->geometry().center() - rect().center());
}

void ProgressWindow::FaxMode() {
    const int top = std::max(TwipsToPixels(450), Label1->sizeHint().height());
    Command1->move(Command1->x(), top);
    setFixedHeight(std::max(TwipsToPixels(1125), top + Command1->height() + 8));
    Command1->show();
}

void ProgressWindow::SetText(const QString& text) {
    Label1->setText(text);
    const int needed = std::min(Label1->sizeHint().width(), screen()->geometry().width());
    if (needed > width()) setFixedWidth(needed);
}

void ProgressWindow::resizeEvent(QResizeEvent*) {
    Label1->setGeometry(rect());
    Command1->move((width() - Command1->width()) / 2, Command1->y());
}

void ProgressWindow::closeEvent(QCloseEvent* event) { event->setAccepted(!event->spontaneous()); }

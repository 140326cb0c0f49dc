#include "preview/preview_view.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>

namespace {

QLabel* BoldLabel(const char* name, const char* text, const char* face, double points) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    QFont font(face);
    font.setPointSizeF(points);
    font.setBold(true);
    label->setFont(font);
    return label;
}

}  // namespace

PreviewView::PreviewView()
    : tool_bars_(new QWidget),
      tool_bar_(new PreviewToolBar),
      display_(new PageDisplay),
      message_label_(BoldLabel("lblPleaseWait", "Working, Please Wait...", "Arial", 12)),
      progress_label_(BoldLabel("lblProcessing", "Processing...", "Courier New", 15.75)),
      message_panel_(MakeMessagePanel()) {
    setObjectName("PrintPreview1");
    tool_bars_->setObjectName("picToolbar");
    tool_bars_->setAutoFillBackground(true);
    tool_bars_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* rows = new QVBoxLayout(tool_bars_);
    rows->setContentsMargins({});
    rows->setSpacing(0);
    rows->addWidget(tool_bar_);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins({});
    grid->setSpacing(0);
    grid->setRowStretch(1, 1);
    grid->addWidget(tool_bars_, 0, 0);
    grid->addWidget(display_, 1, 0);
    grid->addWidget(message_panel_, 1, 0, Qt::AlignCenter);
    message_panel_->hide();
}

void PreviewView::AddToolBarRow(QWidget& row) { tool_bars_->layout()->addWidget(&row); }

void PreviewView::EnableControls(bool enabled) {
    if (!enabled && tool_bars_->isEnabled()) had_focus_ = focusWidget();
    tool_bars_->setEnabled(enabled);
    display_->setEnabled(enabled);
    if (!enabled) return ShowMessage("Rendering Please Wait...");

    message_panel_->hide();
    if (had_focus_ && !window()->focusWidget()) had_focus_->setFocus();
}

void PreviewView::ShowMessage(const QString& text) {
    message_label_->setText(text);
    progress_label_->hide();
    message_panel_->show();
}

void PreviewView::ShowProcessing(const QString& text) {
    progress_label_->setText(text);
    progress_label_->show();
    layout()->activate();
    repaint();
}

QWidget& PreviewView::Holder() {
    QWidget* holder = this;
    while (!holder->isWindow() && !qobject_cast<QMdiSubWindow*>(holder)) {
        holder = holder->parentWidget();
    }
    return *holder;
}

// The desk stays while the page area is hidden, so that a render does not flash.
void PreviewView::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), PageDisplay::kDeskColour);
}

QFrame* PreviewView::MakeMessagePanel() {
    auto* panel = new QFrame;
    panel->setObjectName("picMessage");
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    panel->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(28, 18, 28, 18);
    column->addWidget(message_label_);
    column->addWidget(progress_label_);
    progress_label_->hide();
    return panel;
}

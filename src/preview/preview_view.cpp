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
    : picToolbar(new QWidget),
      tool_bar_(new PreviewToolBar),
      display_(new PageDisplay),
      lblPleaseWait(BoldLabel("lblPleaseWait", "Working, Please Wait...", "Arial", 12)),
      lblProcessing(BoldLabel("lblProcessing", "Processing...", "Courier New", 15.75)),
      picMessage(MakeMessagePanel()) {
    setObjectName("PrintPreview1");
    picToolbar->setObjectName("picToolbar");
    picToolbar->setAutoFillBackground(true);
    picToolbar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* rows = new QVBoxLayout(picToolbar);
    rows->setContentsMargins({});
    rows->setSpacing(0);
    rows->addWidget(tool_bar_);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins({});
    grid->setSpacing(0);
    grid->setRowStretch(1, 1);
    grid->addWidget(picToolbar, 0, 0);
    grid->addWidget(display_, 1, 0);
    grid->addWidget(picMessage, 1, 0, Qt::AlignCenter);
    picMessage->hide();
}

void PreviewView::AddToolBarRow(QWidget& row) { picToolbar->layout()->addWidget(&row); }

void PreviewView::EnableControls(bool mode) {
    if (!mode && picToolbar->isEnabled()) had_focus_ = focusWidget();
    picToolbar->setEnabled(mode);
    display_->setEnabled(mode);
    if (!mode) return ShowMessage("Rendering Please Wait...");

    picMessage->hide();
    if (had_focus_ && !window()->focusWidget()) had_focus_->setFocus();
}

void PreviewView::ShowMessage(const QString& text) {
    lblPleaseWait->setText(text);
    lblProcessing->hide();
    picMessage->show();
}

void PreviewView::ShowProcessing(const QString& text) {
    lblProcessing->setText(text);
    lblProcessing->show();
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
    column->addWidget(lblPleaseWait);
    column->addWidget(lblProcessing);
    lblProcessing->hide();
    return panel;
}

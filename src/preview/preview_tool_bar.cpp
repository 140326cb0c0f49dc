#include "preview/preview_tool_bar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>

#include "preview/tool_icons.h"
#include "preview/zoom.h"
#include "winhelpers/icons.h"

namespace {

struct ButtonKind {
    Tool tool;
    const char* key;
    const char* tip;
    void (*icon)(QPainter&);
    bool starts_group = false;
};

constexpr ButtonKind kButtons[] = {
    {Tool::Print, "Print", "Print Now!", tool_icons::Print},
    {Tool::PrinterSetup, "PrinterSetup", "Printer Settings", tool_icons::PrinterSetup},
    {Tool::Previous, "Prev", "Previous Page(s)", tool_icons::Previous, true},
    {Tool::Next, "Next", "Next Page(s)", tool_icons::Next},
    {Tool::TextFile, "File", "Save to Text File.", tool_icons::TextFile, true},
    {Tool::Refresh, "Redo", "Refresh Preview Screen.", tool_icons::Refresh},
    {Tool::Design, "Design", "Invoice Design Mode.", tool_icons::Design},
    {Tool::Fax, "Fax", "Fax", tool_icons::Fax, true},
    {Tool::Email, "Email", "Send This Document as an Email.", tool_icons::Email},
    {Tool::Help, "Help", "Help!", tool_icons::Help, true},
};

QString PageInfo(int count, int first_shown, int last_shown) {
    return QString("Pages in document: %1,   Pages Displayed: %2 To %3.")
        .arg(count)
        .arg(first_shown)
        .arg(last_shown);
}

}  // namespace

PreviewToolBar::PreviewToolBar(QWidget* parent)
    : QWidget(parent), grid_(new QGridLayout(this)), page_info_(new QLabel) {
    page_info_->setObjectName("lblPageInfo");
    page_info_->setAlignment(Qt::AlignCenter);
    page_info_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    grid_->setContentsMargins(0, 0, 6, 2);
    grid_->setSpacing(0);
    grid_->setColumnStretch(1, 1);
    grid_->addWidget(MakeButtons(), 0, 0);
    grid_->addWidget(page_info_, 0, 1);
    grid_->addWidget(MakeZoom(), 0, 2);
}

void PreviewToolBar::ShowPageInfo(int count, int first_shown, int last_shown) {
    page_info_->setText(count > 0 ? PageInfo(count, first_shown, last_shown) : QString());
}

// In a narrow window the page count gets a row of its own. Room for a long document is kept, so
// that turning pages never moves it.
void PreviewToolBar::resizeEvent(QResizeEvent*) {
    const int room = width() - minimumSizeHint().width();
    const bool own_row = room < fontMetrics().horizontalAdvance(PageInfo(9999, 9999, 9999));
    if (own_row == (grid_->itemAtPosition(0, 1) == nullptr)) return;
    grid_->removeWidget(page_info_);
    if (own_row) {
        grid_->addWidget(page_info_, 1, 0, 1, 3);
    } else {
        grid_->addWidget(page_info_, 0, 1);
    }
}

void PreviewToolBar::ShowZoom(int index) {
    const QSignalBlocker filling(zoom_list_);
    zoom_list_->setCurrentIndex(index);
}

QWidget* PreviewToolBar::MakeButtons() {
    auto* bar = new QToolBar;
    bar->setObjectName("Toolbar1");
    bar->setIconSize({24, 24});
    bar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    for (const ButtonKind& kind : kButtons) {
        if (kind.starts_group) bar->addSeparator();
        QAction* button = bar->addAction(icons::Make(kind.icon), kind.key);
        button->setObjectName(kind.key);
        button->setToolTip(kind.tip);
        connect(button, &QAction::triggered, this, [this, &kind] { emit ButtonClick(kind.tool); });
        buttons_[kind.tool] = button;
    }
    return bar;
}

QWidget* PreviewToolBar::MakeZoom() {
    zoom_list_ = new QComboBox;
    zoom_list_->setObjectName("cmbSize");
    zoom_list_->setMaxVisibleItems(Zoom::kEntries);
    for (int index = 0; index < Zoom::kEntries; ++index) {
        zoom_list_->addItem(QString::number(Zoom::PercentAt(index)) + '%');
    }
    connect(zoom_list_, &QComboBox::currentIndexChanged, this, &PreviewToolBar::ZoomChosen);

    auto* caption = new QLabel("Zoom:");
    caption->setObjectName("lblSize");

    auto* zoom = new QWidget;
    zoom->setObjectName("picZoom");
    auto* row = new QHBoxLayout(zoom);
    row->setContentsMargins({});
    row->addWidget(caption);
    row->addWidget(zoom_list_);
    return zoom;
}

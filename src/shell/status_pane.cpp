#include "shell/status_pane.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>
#include <QTreeWidget>

#include "winhelpers/icons.h"

namespace {

class RidgedGrip : public QWidget {
public:
    RidgedGrip() { setFixedHeight(10); }

private:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        for (int y = 0; y < height(); y += 3) {
            painter.fillRect(0, y, width(), 1, Qt::white);
            painter.fillRect(0, y + 1, width(), 1, Qt::black);
        }
    }
};

void PaintCross(QPainter& p) {
    p.drawLine(QPointF(8, 8), QPointF(16, 16));
    p.drawLine(QPointF(16, 8), QPointF(8, 16));
}

// A white sign on a coloured disc.
QIcon Badge(const QColor& colour, icons::Painting sign) {
    return icons::Make([=](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(QPointF(12, 12), 11, 11);
        p.setPen(icons::Pen(icons::kPaper, 2.6));
        sign(p);
    });
}

icons::Painting Stroke(const QPolygonF& points) {
    return [points](QPainter& p) { p.drawPolyline(points); };
}

QIcon StatusIcon(JobStatus status) {
    switch (status) {
        case JobStatus::New:
            return Badge(icons::kAmber, Stroke({{12, 6}, {12, 12.5}, {16.5, 15}}));
        case JobStatus::InProgress:
            return Badge(icons::kBlue, Stroke({{6, 12}, {18, 12}, {13, 7}, {18, 12}, {13, 17}}));
        case JobStatus::Done:
            return Badge(icons::kGreen, Stroke({{6.5, 12.5}, {10.5, 16.5}, {17.5, 8}}));
        case JobStatus::Failed:
            return Badge(icons::kRed, PaintCross);
    }
    return {};
}

void SetStatus(QTreeWidgetItem& item, JobStatus status) {
    item.setIcon(0, StatusIcon(status));
    item.setData(0, Qt::UserRole, static_cast<int>(status));
}

}  // namespace

StatusPane::StatusPane(const Design& design)
    : close_button_(new QToolButton),
      list_(new QTreeWidget),
      grip_(new RidgedGrip),
      height_(design.height) {
    setObjectName(design.name);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    grip_->setObjectName(design.grip_name);
    SetUpList(design);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(MakeTitleBar(design));
    layout->addWidget(list_, 1);
    layout->insertWidget(design.grip_edge == Qt::TopEdge ? 0 : -1, grip_);
}

QWidget* StatusPane::MakeTitleBar(const Design& design) {
    auto* label = new QLabel(design.title);
    label->setObjectName(design.label_name);
    label->setIndent(4);
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::Highlight);
    label->setForegroundRole(QPalette::HighlightedText);

    close_button_->setObjectName(design.button_name);
    close_button_->setToolTip("Close");
    close_button_->setIcon(icons::Make([](QPainter& p) {
        p.setPen(icons::Pen(icons::kInk, 2.4));
        PaintCross(p);
    }));
    const int side = label->sizeHint().height() + 4;
    close_button_->setFixedSize(side, side);

    auto* bar = new QWidget;
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(label, 1);
    layout->addWidget(close_button_);
    bar->setFixedHeight(side);
    return bar;
}

void StatusPane::SetUpList(const Design& design) {
    list_->setObjectName(design.list_name);
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);

    QStringList titles;
    for (const Column& column : design.columns) titles.append(column.title);
    list_->setHeaderLabels(titles);
    for (int i = 0; i < titles.size(); ++i) {
        const int title_width = titles[i].isEmpty() ? 0 : list_->header()->sectionSizeHint(i);
        list_->setColumnWidth(i, std::max(design.columns[i].width, title_width));
    }
    // The time stands beside its icon, in whatever font the desktop has.
    const int time_width = fontMetrics().horizontalAdvance("00 May 0000, 00:00:00") + 40;
    list_->setColumnWidth(0, std::max(list_->columnWidth(0), time_width));
}

void StatusPane::SetHeight(int height) {
    height_ = std::max(height, minimumSizeHint().height());
    updateGeometry();
}

int StatusPane::AddLine(JobStatus status, const QStringList& cells) {
    auto* item = new QTreeWidgetItem(list_, cells);
    SetStatus(*item, status);
    list_->scrollToItem(item);
    return list_->topLevelItemCount();
}

bool StatusPane::AmendLine(int line, JobStatus status, std::initializer_list<Cell> cells) {
    QTreeWidgetItem* item = line > 0 ? list_->topLevelItem(line - 1) : nullptr;
    if (!item) return false;
    SetStatus(*item, status);
    for (const auto& [column, text] : cells) item->setText(column, text);
    return true;
}

void StatusPane::RemoveLine(int line) {
    QTreeWidgetItem* item = line > 0 ? list_->topLevelItem(line - 1) : nullptr;
    // The selection is not to slide on to a job that the user never chose.
    if (item == list_->currentItem()) list_->setCurrentItem(nullptr);
    delete item;
}

#include "preview/page_display.h"

#include <cmath>

#include <QGridLayout>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "platform/surface.h"
#include "preview/page_files.h"
#include "preview/page_view.h"

namespace {

// Between the pages and around them, in logical pixels.
constexpr double kSpacing = 500 / kTwipsPerPixel;

// The desk on which the pages lie.
class Desk : public QWidget {
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), PageDisplay::kDeskColour);
        for (const QWidget* page : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (page->isHidden()) continue;
            painter.fillRect(page->geometry().translated(3, 3), QColor(0, 0, 0, 60));
            painter.fillRect(page->geometry().adjusted(-1, -1, 1, 1), QColor(0x45, 0x49, 0x4f));
        }
    }
};

}  // namespace

PageDisplay::PageDisplay(QWidget* parent)
    : QWidget(parent),
      desk_(new Desk),
      horizontal_bar_(MakeScrollBar(Qt::Horizontal, "HScroll1")),
      vertical_bar_(MakeScrollBar(Qt::Vertical, "VScroll1")) {
    setObjectName("picClientArea");
    setAutoFillBackground(true);
    desk_->setObjectName("picInnerClientArea");
    desk_->installEventFilter(this);
    for (PageView*& view : views_) {
        view = new PageView(desk_);
        connect(view, &PageView::ZoomStep, this, &PageDisplay::ZoomStep);
    }

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins({});
    grid->setSpacing(0);
    grid->addWidget(desk_, 0, 0);
    grid->addWidget(vertical_bar_, 0, 1);
    grid->addWidget(horizontal_bar_, 1, 0);
}

int PageDisplay::ShowPages(const PageFiles& pages, int first) {
    HidePages();
    int index = first;
    for (PageView* view : views_) {
        if (index >= pages.Count()) break;
        view->resize(pages.PageSize(index));
        view->SetPicture(pages.Load(index));
        view->setToolTip(QString("Page: %1/%2").arg(++index).arg(pages.Count()));
        shown_.append(view);
    }
    PlacePages();
    return index - first;
}

void PageDisplay::ShowDesignPage(QWidget& page) {
    if (shown_ == QList{&page}) return;
    HidePages();
    if (design_page_ != &page) {
        design_page_ = &page;
        page.setParent(desk_);
        page.installEventFilter(this);
    }
    shown_.append(&page);
    PlacePages();
}

void PageDisplay::HidePages() {
    for (QWidget* page : std::exchange(shown_, {})) page->hide();
    desk_->update();
}

void PageDisplay::ScrollHome() {
    horizontal_bar_->setValue(0);
    vertical_bar_->setValue(0);
}

bool PageDisplay::eventFilter(QObject* watched, QEvent* event) {
    const bool resized = event->type() == QEvent::Resize;
    if (resized && (watched == design_page_ || watched == desk_)) PlacePages();
    return false;
}

void PageDisplay::wheelEvent(QWheelEvent* event) {
    const bool sideways = event->modifiers() & Qt::ShiftModifier;
    wheel_turn_ += sideways ? event->angleDelta().transposed() : event->angleDelta();
    const auto scroll = [](QScrollBar* bar, int& turn) {
        const int angle = QWheelEvent::DefaultDeltasPerStep / bar->singleStep();
        bar->setValue(bar->value() - turn / angle);
        turn %= angle;
    };
    scroll(horizontal_bar_, wheel_turn_.rx());
    scroll(vertical_bar_, wheel_turn_.ry());
}

// A scroll bar's value is the percentage of the pages' extent that has left the view.
QScrollBar* PageDisplay::MakeScrollBar(Qt::Orientation orientation, const char* name) {
    auto* bar = new QScrollBar(orientation);
    bar->setObjectName(name);
    bar->setRange(-1, 100);
    bar->setSingleStep(5);
    bar->setPageStep(10);
    bar->setValue(bar->minimum());
    connect(bar, &QScrollBar::valueChanged, this, &PageDisplay::PlacePages);
    return bar;
}

void PageDisplay::PlacePages() {
    // The two pages may differ in size and orientation; the larger sets the extent.
    QSize largest(0, 0);
    double across = 0;
    for (const QWidget* page : shown_) {
        largest = largest.expandedTo(page->size());
        across += page->width() + (across > 0 ? kSpacing : 0);
    }
    const double extent_x = (largest.width() + kSpacing) * 2 + kSpacing;
    const double extent_y = largest.height() + 2 * kSpacing;
    const QSize area = desk_->size();
    // Each step moves the pages by a hundredth of their extent, but no further than the step that
    // brings their far edge into view, a spacing inside the area's border.
    const auto end = [](QScrollBar* bar, double pages, double room, double extent) {
        const double steps = std::ceil((pages + kSpacing - room) * 100 / extent - 1e-9);
        const QSignalBlocker quiet(bar);
        bar->setMaximum(std::max(0, static_cast<int>(steps)));
    };
    end(horizontal_bar_, across, area.width(), extent_x);
    end(vertical_bar_, largest.height(), area.height(), extent_y);

    double left = -extent_x * horizontal_bar_->value() / 100;
    const double top = -extent_y * vertical_bar_->value() / 100;
    for (QWidget* page : shown_) {
        page->move(qRound(left), qRound(top));
        page->show();
        left += page->width() + kSpacing;
    }
    desk_->update();
}

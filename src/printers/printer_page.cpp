#include "printers/printer_page.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "printers/controls.h"
#include "winhelpers/window_style.h"

namespace {

QLabel* DetailLabel(const QString& name, const QColor& colour) {
    auto* label = Named<QLabel>(name);
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

}  // namespace

PrinterPage::PrinterPage()
    : QGroupBox("Printer"),
      driver_setup_button_(MakeButton("cmdPrinter_0", "&Printer Driver Setup")) {
    auto* details = new QWidget;
    QPalette black = details->palette();
    black.setColor(QPalette::Window, Qt::black);
    details->setPalette(black);
    details->setAutoFillBackground(true);
    grid_ = new QGridLayout(details);
    grid_->setAlignment(Qt::AlignTop);
    grid_->setVerticalSpacing(3);
    grid_->setColumnStretch(1, 1);

    auto* strip = Named<QFrame>("picToolBar");
    window_style::Add(strip, kSunkenEdge);
    auto* buttons = new QHBoxLayout(strip);
    buttons->setContentsMargins(6, 4, 6, 4);
    buttons->addWidget(driver_setup_button_);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(details, 1);
    layout->addWidget(strip);
}

void PrinterPage::ClearRows() {
    for (const Row& row : rows_) {
        row.caption->hide();
        row.value->hide();
    }
    row_count_ = 0;
}

void PrinterPage::AddRow(const QString& caption, const QString& value) {
    if (row_count_ == rows_.size()) {
        const int index = static_cast<int>(row_count_);
        rows_.push_back({DetailLabel(QString("lblDetails_%1").arg(index), Qt::white),
                         DetailLabel(QString("lblMsg_%1").arg(index), Qt::yellow)});
        grid_->addWidget(rows_.back().caption, index, 0, Qt::AlignRight);
        grid_->addWidget(rows_.back().value, index, 1);
    }
    const Row& row = rows_[row_count_++];
    row.caption->setText(caption);
    row.value->setText(value);
    row.caption->show();
    row.value->show();
}

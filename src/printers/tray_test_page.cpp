#include "printers/tray_test_page.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

#include "platform/printer.h"
#include "printers/controls.h"
#include "printers/installed_printers.h"

TrayTestPage::TrayTestPage()
    : QGroupBox("Tray Enumerations"),
      printers_(Named<QComboBox>("Combo2")),
      bins_(Named<QListWidget>("List1")) {
    printers_->setEditable(true);
    printers_->setInsertPolicy(QComboBox::NoInsert);
    printers_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    connect(printers_, &QComboBox::textActivated, this, [this](const QString& name) {
        if (!SelectPrinter(name, Qt::CaseSensitive)) return;
        ListPrinterBins();
        on_printer_chosen();
    });

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("Printer:"), 0, 0);
    grid->addWidget(printers_, 0, 1);
    grid->addWidget(new QLabel("Paper Trays Installed:"), 1, 0, Qt::AlignTop);
    grid->addWidget(bins_, 1, 1);
}

void TrayTestPage::LoadTestPrinters() {
    printers_->clear();
    printers_->addItems(PrinterNames());
    printers_->setCurrentIndex(-1);
}

void TrayTestPage::Clear() {
    printers_->clear();
    bins_->clear();
}

void TrayTestPage::ListPrinterBins() {
    bins_->clear();
    for (const PaperBin& bin : CurrentPrinter().Bins()) {
        bins_->addItem(QString::number(bin.code) + '\t' + bin.name);
    }
}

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
      Combo2_(Named<QComboBox>("Combo2")),
      List1_(Named<QListWidget>("List1")) {
    Combo2_->setEditable(true);
    Combo2_->setInsertPolicy(QComboBox::NoInsert);
    Combo2_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    connect(Combo2_, &QComboBox::textActivated, this, [this](const QString& name) {
        if (!SelectPrinter(name, Qt::CaseSensitive)) return;
        ListPrinterBins();
        on_printer_chosen();
    });

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("Printer:"), 0, 0);
    grid->addWidget(Combo2_, 0, 1);
    grid->addWidget(new QLabel("Paper Trays Installed:"), 1, 0, Qt::AlignTop);
    grid->addWidget(List1_, 1, 1);
}

void TrayTestPage::LoadTestPrinters() {
    Combo2_->clear();
    Combo2_->addItems(PrinterNames());
    Combo2_->setCurrentIndex(-1);
}

void TrayTestPage::Clear() {
    Combo2_->clear();
    List1_->clear();
}

void TrayTestPage::ListPrinterBins() {
    List1_->clear();
    for (const PaperBin& bin : CurrentPrinter().Bins()) {
        List1_->addItem(QString::number(bin.code) + '\t' + bin.name);
    }
}

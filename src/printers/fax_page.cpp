#include "printers/fax_page.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "basics/numbers.h"
#include "platform/settings.h"
#include "printers/controls.h"

using settings::kPrinting;

namespace {

constexpr int kPorts = 9;

void SaveOnClick(QCheckBox* box, const QString& key) {
    QObject::connect(box, &QCheckBox::clicked, box,
                     [key](bool ticked) { settings::Save(kPrinting, key, ticked ? "1" : "0"); });
}

}  // namespace

FaxPage::FaxPage()
    : QGroupBox("Fax"),
      port_(Named<QComboBox>("Combo1")),
      print_confirmation_(Named<QCheckBox>("chkFaxConfirm", "Print Fax &Confirmation.")),
      no_modem_(Named<QCheckBox>("Check1", "This computer has no fax modem attached")) {
    for (int port = 1; port <= kPorts; ++port) port_->addItem(QString::number(port));
    port_->setMinimumContentsLength(6);
    auto* label = new QLabel("&Fax Port:");
    label->setBuddy(port_);

    auto* port_row = new QHBoxLayout;
    port_row->addWidget(label);
    port_row->addWidget(port_);
    port_row->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(port_row);
    layout->addWidget(print_confirmation_);
    layout->addWidget(no_modem_);
    layout->addStretch();

    connect(port_, &QComboBox::activated, this,
            [](int index) { settings::Save(kPrinting, "FaxPort", QString::number(index + 1)); });
    SaveOnClick(print_confirmation_, "FaxPrintConfirmation");
    SaveOnClick(no_modem_, "NoFax");
}

void FaxPage::Load() {
    port_->setCurrentIndex(
        port_->findText(NumberText(LeadingNumber(settings::Get(kPrinting, "FaxPort", "0")))));
    print_confirmation_->setChecked(
        LeadingNumber(settings::Get(kPrinting, "FaxPrintConfirmation", "1")) != 0);
    no_modem_->setChecked(LeadingNumber(settings::Get(kPrinting, "NoFax", "0")) != 0);
}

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
      Combo1_(Named<QComboBox>("Combo1")),
      chkFaxConfirm_(Named<QCheckBox>("chkFaxConfirm", "Print Fax &Confirmation.")),
      Check1_(Named<QCheckBox>("Check1", "This computer has no fax modem attached")) {
    for (int port = 1; port <= kPorts; ++port) Combo1_->addItem(QString::number(port));
    Combo1_->setMinimumContentsLength(6);
    auto* label = new QLabel("&Fax Port:");
    label->setBuddy(Combo1_);

    auto* port_row = new QHBoxLayout;
    port_row->addWidget(label);
    port_row->addWidget(Combo1_);
    port_row->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(port_row);
    layout->addWidget(chkFaxConfirm_);
    layout->addWidget(Check1_);
    layout->addStretch();

    connect(Combo1_, &QComboBox::activated, this,
            [](int index) { settings::Save(kPrinting, "FaxPort", QString::number(index + 1)); });
    SaveOnClick(chkFaxConfirm_, "FaxPrintConfirmation");
    SaveOnClick(Check1_, "NoFax");
}

void FaxPage::Load() {
    Combo1_->setCurrentIndex(
        Combo1_->findText(NumberText(Val(settings::Get(kPrinting, "FaxPort", "0")))));
    chkFaxConfirm_->setChecked(Val(settings::Get(kPrinting, "FaxPrintConfirmation", "1")) != 0);
    Check1_->setChecked(Val(settings::Get(kPrinting, "NoFax", "0")) != 0);
}

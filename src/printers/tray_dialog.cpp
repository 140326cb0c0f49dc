#include "printers/tray_dialog.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>

#include "platform/messages.h"
#include "platform/printer.h"
#include "printers/controls.h"
#include "printers/custom_page_dialog.h"
#include "printers/installed_printers.h"

namespace {

constexpr int kBinCode = Qt::UserRole;

}  // namespace

TrayDialog::TrayDialog(const QString& formsFile, QWidget* parent)
    : QDialog(parent), forms_(formsFile) {
    MakeToolWindow(*this, "fTray", "Page Size  & Tray Settings");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeTrayFrame(), 1);
    layout->addWidget(MakeFormFrame(), 1);

    chkThermal_ = Named<QCheckBox>("chkThermal", "Use Linear / Thermal Printer Logic");
    auto* thermal_frame = new QGroupBox;
    (new QHBoxLayout(thermal_frame))->addWidget(chkThermal_);
    auto* ok = MakeButton("cmdOk", "&Ok");
    auto* foot = new QHBoxLayout;
    foot->addWidget(thermal_frame, 1);
    foot->addWidget(ok, 0, Qt::AlignBottom);
    layout->addLayout(foot);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TrayDialog::Confirm);

    // A click counts also on the entry that was selected already.
    for (QListWidget* list : {lstTrays_, lstForms_}) {
        connect(list, &QListWidget::itemPressed, this, [this, list] {
            changed_ = true;
            if (list == lstForms_) kept_form_.clear();
        });
        connect(list, &QListWidget::itemSelectionChanged, this, [this, list] {
            if (!list->selectedItems().isEmpty()) changed_ = true;
        });
    }

    LoadPrinters();
    LoadForms();
    FixOnScreen(*this, 6690, 6225);
}

QWidget* TrayDialog::MakeTrayFrame() {
    Combo2_ = Named<QComboBox>("Combo2");
    Combo2_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    chkUsePrinter_ = Named<QCheckBox>("chkUsePrinter", "Force use of this printer.");
    lstTrays_ = Named<QListWidget>("lstTrays");
    connect(Combo2_, &QComboBox::currentIndexChanged, this, &TrayDialog::ChoosePrinter);

    auto* printer_row = new QHBoxLayout;
    printer_row->addWidget(Combo2_, 1);
    printer_row->addWidget(chkUsePrinter_);
    auto* frame = Named<QGroupBox>("Frame1", "Print to this tray");
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(new QLabel("Load tray codes from this printer:"));
    layout->addLayout(printer_row);
    layout->addWidget(new QLabel("Print to this Tray:"));
    layout->addWidget(lstTrays_);
    return frame;
}

QWidget* TrayDialog::MakeFormFrame() {
    lstForms_ = Named<QListWidget>("lstForms");
    auto* add = MakeButton("cmdAddForm_0", "&Add Page Size");
    auto* remove = MakeButton("cmdAddForm_1", "&Delete Page Size");
    connect(add, &QPushButton::clicked, this, &TrayDialog::AddPageSize);
    connect(remove, &QPushButton::clicked, this, &TrayDialog::DeletePageSize);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    auto* frame = Named<QGroupBox>("Frame2", "Print using this page size");
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(lstForms_);
    layout->addLayout(buttons);
    return frame;
}

void TrayDialog::SetTray(std::int16_t code) {
    const QScopedValueRollback not_a_change(changed_);
    tray_ = code;
    for (int row = 0; row < lstTrays_->count(); ++row) {
        if (lstTrays_->item(row)->data(kBinCode) == code) lstTrays_->setCurrentRow(row);
    }
}

void TrayDialog::Preselect(const QString& formName, bool thermal, const QString& deviceName) {
    if (!deviceName.isEmpty()) {
        // A printer that is not installed here is still shown as the one forced; its entry loads
        // no bins, so the current printer's stay in the list.
        if (Combo2_->findText(deviceName) < 0) {
            const QSignalBlocker not_a_choice(Combo2_);
            Combo2_->addItem(deviceName);
        }
        Combo2_->setCurrentIndex(Combo2_->findText(deviceName));
        chkUsePrinter_->setChecked(true);
    }
    const QScopedValueRollback not_a_change(changed_);
    chkThermal_->setChecked(thermal);
    FormType::SelectFormName(*lstForms_, formName);
    if (lstForms_->selectedItems().isEmpty()) kept_form_ = formName;
}

void TrayDialog::Show() {
    if (!messages::RunDialog(*this)) changed_ = false;
}

void TrayDialog::LoadPrinters() {
    const QSignalBlocker loading(Combo2_);
    Combo2_->addItems(PrinterNames());
    Combo2_->setCurrentIndex(Combo2_->findText(CurrentPrinter().DeviceName()));
    LoadTrays();
}

void TrayDialog::LoadTrays() {
    lstTrays_->clear();
    for (const PaperBin& bin : CurrentPrinter().Bins()) {
        auto* item = new QListWidgetItem(QString::number(bin.code) + ": " + bin.name, lstTrays_);
        item->setData(kBinCode, bin.code);
    }
    if (lstTrays_->count() == 0) return;
    lstTrays_->setCurrentRow(0);
    changed_ = false;
}

// The page size chosen stays chosen when the list is filled again, if the list still has it.
void TrayDialog::LoadForms() {
    const QScopedValueRollback not_a_change(changed_);
    const QString chosen = FormType::SelectedFormName(*lstForms_);
    forms_.LoadFormTypes(*lstForms_);
    FormType::SelectFormName(*lstForms_, chosen);
}

void TrayDialog::ChoosePrinter() {
    SelectPrinter(Combo2_->currentText(), Qt::CaseSensitive);
    LoadTrays();
    LoadForms();
}

void TrayDialog::AddPageSize() {
    CustomPageDialog page(this);
    messages::RunDialog(page);
    if (!page.selected_) return;
    forms_.AddForm(page.formname, page.width_, page.height_);
    LoadForms();
    lstForms_->scrollToBottom();
}

void TrayDialog::DeletePageSize() {
    forms_.DeleteFormType(*lstForms_, true);
    LoadForms();
}

void TrayDialog::Confirm() {
    if (changed_) {
        const QListWidgetItem* bin = lstTrays_->selectedItems().value(0);
        tray_ = bin ? static_cast<std::int16_t>(bin->data(kBinCode).toInt()) : 0;
        tray_name_ = bin ? bin->text() : "Automatic";
        form_name_ = lstForms_->selectedItems().isEmpty() ? kept_form_
                                                          : FormType::SelectedFormName(*lstForms_);
        device_name = chkUsePrinter_->isChecked() ? Combo2_->currentText() : QString();
        thermal_ = chkThermal_->isChecked();
    }
    accept();
}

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

TrayDialog::TrayDialog(const QString& forms_file, QWidget* parent)
    : QDialog(parent), forms_(forms_file) {
    MakeToolWindow(*this, "fTray", "Page Size  & Tray Settings");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeTrayFrame(), 1);
    layout->addWidget(MakeFormFrame(), 1);

    thermal_box_ = Named<QCheckBox>("chkThermal", "Use Linear / Thermal Printer Logic");
    auto* thermal_frame = new QGroupBox;
    (new QHBoxLayout(thermal_frame))->addWidget(thermal_box_);
    auto* ok = MakeButton("cmdOk", "&Ok");
    auto* foot = new QHBoxLayout;
    foot->addWidget(thermal_frame, 1);
    foot->addWidget(ok, 0, Qt::AlignBottom);
    layout->addLayout(foot);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TrayDialog::Confirm);

    // A click counts also on the entry that was selected already.
    for (QListWidget* list : {trays_list_, forms_list_}) {
        connect(list, &QListWidget::itemPressed, this, [this, list] {
            changed_ = true;
            if (list == forms_list_) kept_form_.clear();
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
    printers_ = Named<QComboBox>("Combo2");
    printers_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    force_printer_ = Named<QCheckBox>("chkUsePrinter", "Force use of this printer.");
    trays_list_ = Named<QListWidget>("lstTrays");
    connect(printers_, &QComboBox::currentIndexChanged, this, &TrayDialog::ChoosePrinter);

    auto* printer_row = new QHBoxLayout;
    printer_row->addWidget(printers_, 1);
    printer_row->addWidget(force_printer_);
    auto* frame = Named<QGroupBox>("Frame1", "Print to this tray");
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(new QLabel("Load tray codes from this printer:"));
    layout->addLayout(printer_row);
    layout->addWidget(new QLabel("Print to this Tray:"));
    layout->addWidget(trays_list_);
    return frame;
}

QWidget* TrayDialog::MakeFormFrame() {
    forms_list_ = Named<QListWidget>("lstForms");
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
    layout->addWidget(forms_list_);
    layout->addLayout(buttons);
    return frame;
}

void TrayDialog::SetTray(std::int16_t code) {
    const QScopedValueRollback not_a_change(changed_);
    tray_ = code;
    for (int row = 0; row < trays_list_->count(); ++row) {
        if (trays_list_->item(row)->data(kBinCode) == code) trays_list_->setCurrentRow(row);
    }
}

void TrayDialog::Preselect(const QString& form_name, bool thermal, const QString& printer) {
    if (!printer.isEmpty()) {
        // A printer that is not installed here is still shown as the one forced; its entry loads
        // no bins, so the current printer's stay in the list.
        if (printers_->findText(printer) < 0) {
            const QSignalBlocker not_a_choice(printers_);
            printers_->addItem(printer);
        }
        printers_->setCurrentIndex(printers_->findText(printer));
        force_printer_->setChecked(true);
    }
    const QScopedValueRollback not_a_change(changed_);
    thermal_box_->setChecked(thermal);
    FormType::SelectFormName(*forms_list_, form_name);
    if (forms_list_->selectedItems().isEmpty()) kept_form_ = form_name;
}

void TrayDialog::Show() {
    if (!messages::RunDialog(*this)) changed_ = false;
}

void TrayDialog::LoadPrinters() {
    const QSignalBlocker loading(printers_);
    printers_->addItems(PrinterNames());
    printers_->setCurrentIndex(printers_->findText(CurrentPrinter().DeviceName()));
    LoadTrays();
}

void TrayDialog::LoadTrays() {
    trays_list_->clear();
    for (const PaperBin& bin : CurrentPrinter().Bins()) {
        auto* item = new QListWidgetItem(QString::number(bin.code) + ": " + bin.name, trays_list_);
        item->setData(kBinCode, bin.code);
    }
    if (trays_list_->count() == 0) return;
    trays_list_->setCurrentRow(0);
    changed_ = false;
}

// The page size chosen stays chosen when the list is filled again, if the list still has it.
void TrayDialog::LoadForms() {
    const QScopedValueRollback not_a_change(changed_);
    const QString chosen = FormType::SelectedFormName(*forms_list_);
    forms_.LoadFormTypes(*forms_list_);
    FormType::SelectFormName(*forms_list_, chosen);
}

void TrayDialog::ChoosePrinter() {
    SelectPrinter(printers_->currentText(), Qt::CaseSensitive);
    LoadTrays();
    LoadForms();
}

void TrayDialog::AddPageSize() {
    CustomPageDialog page(this);
    messages::RunDialog(page);
    if (!page.confirmed) return;
    forms_.AddForm(page.form_name, page.form_width, page.form_height);
    LoadForms();
    forms_list_->scrollToBottom();
}

void TrayDialog::DeletePageSize() {
    forms_.DeleteFormType(*forms_list_, true);
    LoadForms();
}

void TrayDialog::Confirm() {
    if (changed_) {
        const QListWidgetItem* bin = trays_list_->selectedItems().value(0);
        tray_ = bin ? static_cast<std::int16_t>(bin->data(kBinCode).toInt()) : 0;
        tray_name_ = bin ? bin->text() : "Automatic";
        form_name_ = forms_list_->selectedItems().isEmpty()
                         ? kept_form_
                         : FormType::SelectedFormName(*forms_list_);
        device_name = force_printer_->isChecked() ? printers_->currentText() : QString();
        thermal = thermal_box_->isChecked();
    }
    accept();
}

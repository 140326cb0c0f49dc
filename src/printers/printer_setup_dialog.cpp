#include "printers/printer_setup_dialog.h"

#include <QApplication>
#include <QBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "platform/messages.h"
#include "platform/printer.h"
#include "printers/address_book_page.h"
#include "printers/controls.h"
#include "printers/email_page.h"
#include "printers/fax_page.h"
#include "printers/installed_printers.h"
#include "printers/printer_page.h"
#include "printers/saved_printer.h"
#include "printers/tray_test_page.h"
#include "printers/value_names.h"
#include "winhelpers/common_dialog.h"
#include "winhelpers/icons.h"

namespace {

constexpr int kDriverDialogDelayMs = 500;

PrinterSetupDialog* shared = nullptr;

void ReleaseShared() {
    PrinterSetupDialog::UnloadShared();
    delete std::exchange(shared, nullptr);
}

void ApplyDriverChoice(const DialogCalls& choice) {
    SelectPrinter(choice.printer_device_name, Qt::CaseInsensitive);
    Printer& printer = CurrentPrinter();
    printer.SetForm(choice.ChosenSettings().form);
    printer.SetPaperBin(choice.printer_paper_bin);
    printer.SetCopies(std::max<int>(choice.printer_copies, 1));
    printer.SetDuplex(choice.printer_duplex);
    printer.SetOrientation(choice.printer_orientation);
    printer.SetPrintQuality(choice.printer_print_quality);
}

}  // namespace

PrinterSetupDialog::PrinterSetupDialog(QWidget* parent)
    : QDialog(parent),
      tabs_(Named<QTabWidget>("TabStrip1")),
      printer_page_(Named<PrinterPage>("Frame1_0")),
      fax_page_(Named<FaxPage>("Frame1_1")),
      email_page_(Named<EmailPage>("Frame1_2")),
      address_page_(Named<AddressBookPage>("Frame1_3")),
      tray_page_(Named<TrayTestPage>("Frame1_4")),
      close_button_(MakeButton("cmdClose", "&Ok")),
      driver_dialog_delay_(Named<QTimer>("Timer2", this)) {
    MakeToolWindow(*this, "fPrinterSetup", "Karvane Printer Setup");
    setWindowIcon(icons::Program());
    const std::pair<const char*, QWidget*> pages[] = {
        {"Printer", printer_page_},      {"Fax", fax_page_},        {"Email", email_page_},
        {"Address Book", address_page_}, {"Tray Test", tray_page_},
    };
    for (const auto& [title, page] : pages) {
        auto* margin = new QWidget;
        (new QVBoxLayout(margin))->addWidget(page);
        tabs_->addTab(margin, title);
    }
    tabs_->setUsesScrollButtons(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(tabs_);
    layout->addWidget(close_button_, 0, Qt::AlignLeft);

    driver_dialog_delay_->setSingleShot(true);
    connect(driver_dialog_delay_, &QTimer::timeout, this, &PrinterSetupDialog::PrinterDriverSetup);
    connect(printer_page_->DriverSetupButton(), &QPushButton::clicked, this,
            [this] { driver_dialog_delay_->start(kDriverDialogDelayMs); });
    connect(close_button_, &QPushButton::clicked, this, &QDialog::accept);
    connect(tabs_, &QTabWidget::currentChanged, this, [this] {
        if (tabs_->currentWidget() == tray_page_->parent()) LoadTestPrinters();
    });
    tray_page_->on_printer_chosen = [this] { ShowPrinterDetails(); };
    address_page_->on_double_click = [this](const Contact& contact) {
        if (!address_book_mode_) return;
        picked_ = contact;
        accept();
    };
}

PrinterSetupDialog& PrinterSetupDialog::Shared() {
    if (!shared) {
        shared = new PrinterSetupDialog;
        qAddPostRoutine(ReleaseShared);
    }
    return *shared;
}

void PrinterSetupDialog::UnloadShared() {
    if (shared && shared->loaded_) shared->reject();
}

void PrinterSetupDialog::AddName() { address_page_->AddName(); }

void PrinterSetupDialog::SaveContacts() { address_page_->Save(); }

void PrinterSetupDialog::LoadContacts() { address_page_->Load(); }

void PrinterSetupDialog::DeleteName() { address_page_->DeleteName(); }

void PrinterSetupDialog::LoadSettings() {
    Load();
    saved_printer::LoadPrinterSettings();
    fax_page_->Load();
    email_page_->Load();
    LoadContacts();
}

void PrinterSetupDialog::SaveSettings() {
    if (!shown_.name.isEmpty()) saved_printer::Save(shown_.name, shown_.settings);
    email_page_->Save();
    SaveContacts();
}

void PrinterSetupDialog::AddDetail(const QString& caption, const QString& value) {
    printer_page_->AddRow(caption, value);
}

void PrinterSetupDialog::ShowEmailSettings() {
    if (!loaded_) Bind();
    tabs_->setCurrentWidget(email_page_->parentWidget());
    Present();
}

void PrinterSetupDialog::ShowAddressBook() {
    address_book_mode_ = true;
    LoadContacts();
    tabs_->hide();
    close_button_->hide();
    layout()->addWidget(address_page_);
    address_page_->show();
    setWindowTitle("Address Book");
    LayoutControls();
    messages::RunDialog(*this);
}

void PrinterSetupDialog::GetContactInfo(QString& name, QString& email, QString& fax) const {
    name = picked_.name;
    email = picked_.email;
    fax = picked_.fax;
}

void PrinterSetupDialog::LoadTestPrinters() { tray_page_->LoadTestPrinters(); }

void PrinterSetupDialog::Bind() {
    LoadSettings();
    ShowPrinterDetails();
    Present();
}

void PrinterSetupDialog::done(int result) {
    driver_dialog_delay_->stop();
    if (std::exchange(loaded_, false) && !address_book_mode_) SaveSettings();
    QDialog::done(result);
}

// The shared instance outlives its closing, and must come back as good as new.
void PrinterSetupDialog::Load() {
    if (std::exchange(loaded_, true)) return;
    shown_ = {};
    tabs_->setCurrentIndex(0);
    address_page_->ClearBoxes();
    tray_page_->Clear();
}

void PrinterSetupDialog::Present() {
    // Opened from a modal window, a modeless one would take no input.
    if (!isVisible()) setModal(QApplication::activeModalWidget() != nullptr);
    show();
    raise();
    activateWindow();
}

void PrinterSetupDialog::PrinterDriverSetup() {
    CommonDialog dialog;
    dialog.title = "Choose Printer";
    dialog.owner = this;
    dialog.flags = kPrintSetup;
    dialog.ShowPrinter();
    if (dialog.engine.LastResult() == 1) {
        ApplyDriverChoice(dialog.engine);
        ShowPrinterDetails();
    }
    SaveSettings();
}

void PrinterSetupDialog::ShowPrinterDetails() {
    using namespace value_names;
    shown_ = {CurrentPrinter().DeviceName(), CurrentPrinter().Settings()};
    const PrintSettings& values = shown_.settings;
    // Without a printer only the notes remain.
    const auto setting = [this](const QString& caption, const QString& value) {
        if (!shown_.name.isEmpty()) AddDetail(caption, value);
    };

    printer_page_->ClearRows();
    setting("DeviceName: ", shown_.name);
    setting("PaperSize: ", PaperSizeName(values.form.code));
    setting("PaperBin: ", PaperBinName(values.bin));
    AddDetail("**Note: ", "Document PaperBin WILL be set by Karvane in some cases.");
    if (values.copies != 0) setting("Copies: ", QString::number(values.copies));
    setting("Duplex: ", DuplexName(values.duplex));
    setting("Orientation: ", OrientationName(values.orientation));
    AddDetail("**Note: ", "Document orientation MAY be set by Karvane.");
    if (values.quality != 0) setting("Print Quality: ", PrintQualityName(values.quality));
    AddDetail("Collate: ", "Not implemented.");
    LayoutControls();
}

void PrinterSetupDialog::LayoutControls() { FixOnScreen(*this, 7485, 5460); }

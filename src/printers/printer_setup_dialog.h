#pragma once

#include <QDialog>

#include "platform/print_device.h"
#include "printers/address_book.h"

class AddressBookPage;
class EmailPage;
class FaxPage;
class PrinterPage;
class QPushButton;
class QTabWidget;
class QTimer;
class TrayTestPage;

// The settings window, which saves whenever it is closed and then emits finished().
//
//   PrinterSetupDialog::Shared().Bind();        opens it, modeless
//
//   PrinterSetupDialog picker(this);            the address book alone, modal
//   picker.ShowAddressBook();
//   picker.GetContactInfo(name, email, fax);
class PrinterSetupDialog : public QDialog {
public:
    explicit PrinterSetupDialog(QWidget* parent = nullptr);

    // The one instance of the process, made on first use. It lives as long as the application.
    static PrinterSetupDialog& Shared();
    // Closes it when it is open, and costs nothing when it is not.
    static void UnloadShared();

    void AddName();
    void SaveContacts();
    void LoadContacts();
    void DeleteName();

    // Also makes the saved printer current.
    void LoadSettings();
    // Saves the printer that the window shows, whichever a job has made current since.
    void SaveSettings();
    void AddDetail(const QString& caption, const QString& value);
    void ShowEmailSettings();
    void ShowAddressBook();
    // Three empty texts when nothing was picked.
    void GetContactInfo(QString& name, QString& email, QString& fax) const;
    void LoadTestPrinters();
    void Bind();

    void done(int result) override;

private:
    void PrinterDriverSetup();
    void ShowPrinterDetails();
    void LayoutControls();
    void Present();
    void Load();

    QTabWidget* tabs_;
    PrinterPage* printer_page_;
    FaxPage* fax_page_;
    EmailPage* email_page_;
    AddressBookPage* address_page_;
    TrayTestPage* tray_page_;
    QPushButton* close_button_;
    QTimer* driver_dialog_delay_;

    struct ShownPrinter {
        QString name;
        PrintSettings settings;
    };
    ShownPrinter shown_;
    bool loaded_ = false;
    bool address_book_mode_ = false;
    Contact picked_;
};

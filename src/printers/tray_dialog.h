#pragma once

#include <cstdint>

#include <QDialog>

#include "printers/form_type.h"

class QCheckBox;
class QComboBox;

// The property box of the tray element: make one, SetTray, Show, and take the values if Changed().
// The page sizes on offer are those of FormType on the forms file.
class TrayDialog : public QDialog {
public:
    explicit TrayDialog(const QString& forms_file, QWidget* parent = nullptr);

    bool thermal = false;
    QString device_name;  // empty unless the printer is forced

    // False after a dialog that was left without Ok.
    bool Changed() const { return changed_; }
    std::int16_t Tray() const { return tray_; }
    QString TrayName() const { return tray_name_; }
    QString FormName() const { return form_name_; }
    void SetTray(std::int16_t code);
    // Shows what the element holds, so that Ok changes only what the user changes. Before SetTray,
    // since forcing a printer fills the bins again.
    void Preselect(const QString& form_name, bool thermal, const QString& printer);

    // Modal.
    void Show();

private:
    QWidget* MakeTrayFrame();
    QWidget* MakeFormFrame();
    void LoadPrinters();
    void LoadTrays();
    void LoadForms();
    void ChoosePrinter();
    void AddPageSize();
    void DeletePageSize();
    void Confirm();

    QComboBox* printers_ = nullptr;
    QCheckBox* force_printer_ = nullptr;
    QListWidget* trays_list_ = nullptr;
    QListWidget* forms_list_ = nullptr;
    QCheckBox* thermal_box_ = nullptr;

    FormType forms_;
    bool changed_ = true;
    std::int16_t tray_ = 0;
    QString tray_name_;
    QString form_name_;
    // The element's page size when the list does not have it; kept until the user chooses another.
    QString kept_form_;
};

#pragma once

#include <cstdint>

#include <QDialog>

#include "printers/form_type.h"

class QCheckBox;
class QComboBox;

// The property box of the tray element: make one, SetTray, Show, and take the values if changed().
// The page sizes on offer are those of FormType on the forms file.
class TrayDialog : public QDialog {
public:
    explicit TrayDialog(const QString& formsFile, QWidget* parent = nullptr);

    bool thermal_ = false;
    QString device_name;  // empty unless the printer is forced

    // False after a dialog that was left without Ok.
    bool changed() const { return changed_; }
    std::int16_t Tray() const { return tray_; }
    QString TrayName() const { return tray_name_; }
    QString formName() const { return form_name_; }
    void SetTray(std::int16_t code);
    // Shows what the element holds, so that Ok changes only what the user changes. Before SetTray,
    // since forcing a printer fills the bins again.
    void Preselect(const QString& formName, bool thermal, const QString& deviceName);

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

    QComboBox* Combo2_ = nullptr;
    QCheckBox* chkUsePrinter_ = nullptr;
    QListWidget* lstTrays_ = nullptr;
    QListWidget* lstForms_ = nullptr;
    QCheckBox* chkThermal_ = nullptr;

    FormType forms_;
    bool changed_ = true;
    std::int16_t tray_ = 0;
    QString tray_name_;
    QString form_name_;
    // The element's page size when the list does not have it; kept until the user chooses another.
    QString kept_form_;
};

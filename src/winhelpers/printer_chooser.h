#pragma once

#include <array>
#include <memory>

#include <QDialog>

#include "winhelpers/dialog_calls.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;

struct PrinterSelection {
    std::shared_ptr<PrintDevice> device;
    PrintSettings settings;
};

struct PrintJobOptions {
    int flags = 0;  // kPrint bits
    int from = 0;
    int to = 0;
};

// The print, print setup and page setup dialog over the installed printers. One of the two Add
// members decides which it is.
class PrinterChooser : public QDialog {
public:
    // Without any printer there is no dialog.
    static bool HavePrinters(bool warn);

    PrinterChooser(QWidget* owner, const std::shared_ptr<PrintDevice>& start);

    void AddJobOptions(const PrintJobOptions& job, int min_page, int max_page);
    void AddPageOptions(const PageSetupRequest& request);

    void SetCopies(int copies);
    void SetLayout(int orientation, int duplex);

    PrinterSelection Selection() const;
    PrintJobOptions Job() const;
    // In the request's unit.
    QMarginsF Margins() const;
    QMarginsF MinMargins() const;

private:
    void ShowDevice();
    QGroupBox* MakeRange(int min_page, int max_page);

    const PrintDevices devices_;
    std::vector<PaperForm> forms_;
    PrintJobOptions job_;
    double mm_per_unit_ = 1;

    QGridLayout* groups_;
    QComboBox* printer_;
    QLabel* driver_;
    QLabel* port_;
    QComboBox* paper_;
    QComboBox* bin_;
    QComboBox* quality_;
    QComboBox* orientation_;
    QComboBox* duplex_;

    // These exist only in the form that offers them.
    QSpinBox* copies_ = nullptr;
    QCheckBox* collate_ = nullptr;
    QCheckBox* to_file_ = nullptr;
    QRadioButton* pages_ = nullptr;
    QRadioButton* selection_ = nullptr;
    QSpinBox* from_ = nullptr;
    QSpinBox* to_ = nullptr;
    std::array<QDoubleSpinBox*, 4> margins_{};  // left, top, right, bottom
};

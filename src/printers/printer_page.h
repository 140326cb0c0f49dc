#pragma once

#include <vector>

#include <QGroupBox>

class QGridLayout;
class QLabel;
class QPushButton;

// The setup window's rows of printer details, and the button that leads to the driver dialog.
class PrinterPage : public QGroupBox {
public:
    PrinterPage();

    QPushButton* DriverSetupButton() const { return driver_setup_button_; }
    void ClearRows();
    void AddRow(const QString& caption, const QString& value);

private:
    struct Row {
        QLabel* caption;
        QLabel* value;
    };

    QGridLayout* grid_;
    QPushButton* driver_setup_button_;
    std::vector<Row> rows_;
    std::size_t row_count_ = 0;
};

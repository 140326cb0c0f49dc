#pragma once

#include <functional>

#include <QGroupBox>

class QComboBox;
class QListWidget;

// Lists the paper trays of any installed printer, which becomes the current one.
class TrayTestPage : public QGroupBox {
public:
    TrayTestPage();

    std::function<void()> on_printer_chosen;

    void LoadTestPrinters();
    void Clear();

private:
    void ListPrinterBins();

    QComboBox* printers_;
    QListWidget* bins_;
};

#pragma once

#include <QDialog>

class QLabel;
class QListWidget;

// Asks for an installed printer in place of one that a document names.
class NoPrinterDialog : public QDialog {
public:
    NoPrinterDialog();

    // Modal. Empty when the user cancelled or chose nothing.
    QString GetPrinter(const QString& requested);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Cancel();

    QLabel* question_;
    QListWidget* printers_;
};

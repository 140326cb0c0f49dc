#pragma once

#include <QDialog>

class QLineEdit;

// Asks for the number to fax to. One instance a question.
class FaxNumberPrompt : public QDialog {
public:
    explicit FaxNumberPrompt(QWidget* parent = nullptr);

    // Shows the dialog modally. Empty after Cancel.
    QString GetFaxNumber();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void PickFromAddressBook();

    QLineEdit* number_;
};

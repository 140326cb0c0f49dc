#pragma once

#include <QGroupBox>

class QCheckBox;
class QComboBox;

// The setup window's fax settings. Each is saved as soon as the user changes it.
class FaxPage : public QGroupBox {
public:
    FaxPage();

    void Load();

private:
    QComboBox* port_;
    QCheckBox* print_confirmation_;
    QCheckBox* no_modem_;
};

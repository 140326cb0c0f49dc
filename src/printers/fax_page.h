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
    QComboBox* Combo1_;
    QCheckBox* chkFaxConfirm_;
    QCheckBox* Check1_;
};

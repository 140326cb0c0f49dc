#pragma once

#include <cstdint>

#include <QDialog>

// Asks for the name and size of a new page size.
class CustomPageDialog : public QDialog {
public:
    explicit CustomPageDialog(QWidget* parent = nullptr);

    QString form_name;
    std::int32_t form_width = 0;  // thousandths of a millimetre
    std::int32_t form_height = 0;
    bool confirmed = false;
};

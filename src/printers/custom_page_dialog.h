#pragma once

#include <cstdint>

#include <QDialog>

// Asks for the name and size of a new page size.
class CustomPageDialog : public QDialog {
public:
    explicit CustomPageDialog(QWidget* parent = nullptr);

    QString form_name_;
    std::int32_t width_ = 0;  // thousandths of a millimetre
    std::int32_t height_ = 0;
    bool selected_ = false;
};

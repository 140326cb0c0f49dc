#pragma once

#include <cstdint>

#include <QDialog>

// Asks for the name and size of a new page size.
class CustomPageDialog : public QDialog {
public:
    explicit CustomPageDialog(QWidget* parent = nullptr);

    QString m_formname;
    std::int32_t m_width = 0;  // thousandths of a millimetre
    std::int32_t m_height = 0;
    bool m_selected = false;
};

#pragma once

#include <functional>

#include "designer/attribute_frame.h"
#include "designer/variable_grid.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

// A list of the dictionary's names and one more, sorted, with none chosen. Each name carries its
// description.
QComboBox* MakeVariableList(const char* name, const QString& extra_entry);

// The names and the font of a variable or a barcode.
class VariableFrame : public AttributeFrame {
public:
    VariableFrame(ElementProperties& properties, bool barcode);

    void Confirm() override;

private:
    QWidget* MakeBarcodeFrame();
    QWidget* MakeGridButton(int index, const char* caption,
                            const std::function<void(int row, int column)>& edit);
    void ShowGrid(int current_row, int current_column);
    void EnterCell(int row, int column);

    VariableGrid grid_;
    QComboBox* variables_;
    QLabel* description_;
    QTableWidget* table_;
    QLineEdit* start_stop_ = nullptr;  // barcodes only
};

#include "designer/variable_frame.h"

#include <algorithm>

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "designer/dialog_controls.h"
#include "designer/font_sample.h"
#include "templates/dictionary.h"

namespace {

QCheckBox* MakeCheckBox(const char* name, const char* caption, int& state) {
    if (state != 1) state = 0;
    auto* box = Named<QCheckBox>(name, caption);
    box->setChecked(state);
    QObject::connect(box, &QCheckBox::toggled, [&state](bool ticked) { state = ticked; });
    return box;
}

QTableWidget* MakeTable() {
    auto* table = Named<QTableWidget>("DbGrid");
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->verticalHeader()->setMinimumSectionSize(0);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setTabKeyNavigation(false);
    table->setMinimumHeight(88);
    table->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    return table;
}

QHBoxLayout* RowOf(std::initializer_list<QWidget*> controls) {
    auto* row = new QHBoxLayout;
    for (QWidget* control : controls) row->addWidget(control);
    return row;
}

}  // namespace

QComboBox* MakeVariableList(const char* name, const QString& extra_entry) {
    std::vector<DictionaryEntry> entries = dictionary::entries;
    entries.insert(entries.begin(), {extra_entry, {}});
    std::ranges::stable_sort(entries, [](const DictionaryEntry& a, const DictionaryEntry& b) {
        return a.variable_name.compare(b.variable_name, Qt::CaseInsensitive) < 0;
    });

    auto* list = Named<QComboBox>(name);
    for (const DictionaryEntry& entry : entries)
        list->addItem(entry.variable_name, entry.description);
    list->setCurrentIndex(-1);
    list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return list;
}

VariableFrame::VariableFrame(ElementProperties& properties, bool barcode)
    : AttributeFrame(properties),
      grid_(VariableGrid::TextToGrid(properties.grid_text)),
      variables_(MakeVariableList("cmbVars", "PageNumber")),
      description_(BorderedLabel("lblVarDescription")),
      table_(MakeTable()) {
    description_->setFixedHeight(2 * fontMetrics().lineSpacing() + 4);
    connect(variables_, &QComboBox::currentIndexChanged, this,
            [this] { description_->setText(variables_->currentData().toString()); });
    connect(table_, &QTableWidget::currentCellChanged, this, &VariableFrame::EnterCell);

    QHBoxLayout* top = RowOf({new FontSample(properties, 1)});
    top->setStretch(0, 1);
    if (barcode) top->addWidget(MakeBarcodeFrame());

    auto* column = Compact<QVBoxLayout>(this);
    column->addLayout(top);
    column->addLayout(RowOf({
        variables_,
        MakeGridButton(0, "Insert As Row",
                       [this](int row, int) { grid_.InsertAsRow(row, variables_->currentText()); }),
        MakeGridButton(1, "Insert As Col",
                       [this](int row, int cell) {
                           grid_.InsertAsColumn(row, cell, variables_->currentText());
                       }),
    }));
    column->addWidget(description_);
    column->addWidget(table_, 1);
    column->addLayout(RowOf({
        MakeGridButton(2, "Delete Entire Row", [this](int row, int) { grid_.DeleteRow(row); }),
        MakeGridButton(3, "Delete Individual Cell",
                       [this](int row, int cell) { grid_.DeleteCell(row, cell); }),
        MakeCheckBox("chkRightJustify", "Right Justify", properties.right_justify),
        MakeCheckBox("chkIgnoreW", "No Whitespace", properties.ignore_whitespace),
    }));

    ShowGrid(0, 0);
    EnterCell(0, 0);
    setFocusProxy(variables_);
}

void VariableFrame::Confirm() {
    properties_.grid_text = grid_.GridToText();
    if (start_stop_) properties_.start_stop = start_stop_->text();
}

QWidget* VariableFrame::MakeBarcodeFrame() {
    start_stop_ = Named<QLineEdit>("txtStartStop", properties_.start_stop);
    start_stop_->setMaxLength(1);
    start_stop_->setFixedWidth(2 * fontMetrics().height());

    auto* barcode_group = Named<QGroupBox>("frmBarcode", "Barcoding");
    auto* row = Compact<QHBoxLayout>(barcode_group);
    row->addWidget(new QLabel("Start/Stop Char:"));
    row->addWidget(start_stop_);
    return barcode_group;
}

QWidget* VariableFrame::MakeGridButton(int index, const char* caption,
                                       const std::function<void(int row, int column)>& edit) {
    QPushButton* button = MakeButton(Indexed("cmdVar", index), caption);
    connect(button, &QPushButton::clicked, this, [this, edit] {
        const int row = std::max(table_->currentRow(), 0);
        const int column = std::max(table_->currentColumn(), 0);
        edit(row, column);
        ShowGrid(std::min(row, grid_.Rows() - 1), column);
    });
    return button;
}

// Makes the cell current without entering it. Columns only ever get wider.
void VariableFrame::ShowGrid(int current_row, int current_column) {
    const QSignalBlocker not_entering(table_);
    table_->clearContents();
    table_->setRowCount(grid_.Rows());
    table_->setColumnCount(grid_.Columns());
    for (int row = 0; row < grid_.Rows(); ++row) {
        for (int column = 0; const QString& name : grid_.Row(row)) {
            table_->setItem(row, column, new QTableWidgetItem(name));
            const int width = fontMetrics().horizontalAdvance('Z' + name) + 4;
            if (width > table_->columnWidth(column)) table_->setColumnWidth(column, width);
            ++column;
        }
    }
    table_->setCurrentCell(current_row, current_column);
}

void VariableFrame::EnterCell(int row, int column) {
    if (row < 0) return;
    const int entry = variables_->findText(grid_.Row(row).value(column));
    if (entry >= 0) variables_->setCurrentIndex(entry);
}

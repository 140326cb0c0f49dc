#include "designer/variable_grid.h"

VariableGrid VariableGrid::TextToGrid(const QString& text) {
    VariableGrid grid;
    if (text.isEmpty()) return grid;
    for (const QString& line : text.split("\r\n")) {
        const QStringList cells = line.split(' ');
        if (cells.size() > grid.columns_) grid.columns_ = static_cast<int>(cells.size()) + 1;
        grid.rows_.insert(grid.Rows() - 1, cells);
    }
    return grid;
}

QString VariableGrid::GridToText() const {
    QStringList lines;
    for (QStringList names : rows_) {
        names.removeAll(QString());
        if (!names.isEmpty()) lines.append(names.join(' '));
    }
    return lines.join("\r\n");
}

void VariableGrid::InsertAsRow(int row, const QString& name) { rows_.insert(row, {name}); }

void VariableGrid::InsertAsColumn(int row, int column, const QString& name) {
    ++columns_;
    QStringList& cells = rows_[row];
    if (cells.size() < column) cells.resize(column);
    cells.insert(column, name);
}

void VariableGrid::DeleteRow(int row) {
    rows_.removeAt(row);
    if (rows_.isEmpty()) rows_.emplace_back();
}

void VariableGrid::DeleteCell(int row, int column) {
    if (column < rows_[row].size()) rows_[row].removeAt(column);
}

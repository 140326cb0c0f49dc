#pragma once

#include <QList>
#include <QStringList>

// A variable element's text as cells: a row for each printed line, a name or nothing in each cell.
class VariableGrid {
public:
    // With a spare row, so that a line can be added at the end.
    static VariableGrid TextToGrid(const QString& text);
    // Empty cells and rows are left out.
    QString GridToText() const;

    int Rows() const { return static_cast<int>(rows_.size()); }
    int Columns() const { return columns_; }
    // Without the empty cells that fill it up to the number of columns.
    const QStringList& Row(int row) const { return rows_[row]; }

    void InsertAsRow(int row, const QString& name);
    void InsertAsColumn(int row, int column, const QString& name);
    void DeleteRow(int row);
    void DeleteCell(int row, int column);

private:
    QList<QStringList> rows_{QStringList()};
    int columns_ = 2;
};

#pragma once

#include <QHash>
#include <QSet>

#include "templates/layout.h"

// Hands each value to the first element that takes it, in the order of their groups, one group a
// label. A sheet is complete when a name comes again that no element has room for.
//
// Where break lines divide the data into records, a break ends the label being filled: the next
// record starts on the next label, and a value that a record lacks leaves its element unfilled.
class LabelLayout : public Layout {
public:
    using Layout::Layout;

    // The lines must outlive the layout.
    void Write(const QStringList& stream_lines);

private:
    bool Offer(const QString& pair);
    bool SheetIsComplete(QStringView name) const;
    void EndRecord();
    void WriteSheet(bool last);
    void StartNextSheet();
    void RemoveUnfilledLabels();

    // The groups in the order in which their labels are filled, from their position.
    QHash<int, qsizetype> label_at_;
    QSet<QStringView> names_taken_;  // on any sheet

    // Of the current sheet.
    QSet<DesignElement*> used_;
    QSet<QStringView> used_names_;
    qsizetype labels_closed_ = 0;   // the labels before this one take no more values
    qsizetype record_reaches_ = 0;  // behind the last label that the current record has filled
};

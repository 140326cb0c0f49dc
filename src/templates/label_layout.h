#pragma once

#include <QSet>

#include "templates/layout.h"

// Hands each value to the first element that takes it, in the order of their groups, one group a
// label. A sheet is complete when a name comes again that no element has room for.
class LabelLayout : public Layout {
public:
    using Layout::Layout;

    // The lines must outlive the layout.
    void Write(const QStringList& stream_lines);

private:
    bool Offer(const QString& pair);
    void WriteSheet(bool last);
    void StartNextSheet();
    void RemoveUnfilledLabels();

    // Of the current sheet.
    QSet<IDesignElement*> used_;
    QSet<QStringView> used_names_;
};

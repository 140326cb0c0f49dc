#include "templates/label_layout.h"

#include <algorithm>

#include "templates/element_sort.h"
#include "templates/merge_file.h"

void LabelLayout::Write(const QStringList& stream_lines) {
    SortByGroup(form_.statics);
    if (form_.tray.Thermal()) SortByTop(form_.statics);
    for (const ElementPtr& element : form_.statics) {
        element->SaveRecord();
        // Group 0 is not a label but the sheet itself.
        if (element->Group() != 0 && !label_at_.contains(element->Group())) {
            label_at_.insert(element->Group(), label_at_.size());
        }
    }
    for (const QString& line : stream_lines) {
        if (IsBreakLine(line)) {
            EndRecord();
            continue;
        }
        if (Offer(line) || !SheetIsComplete(PairName(line))) continue;
        WriteSheet(false);
        StartNextSheet();
        Offer(line);
    }
    RemoveUnfilledLabels();
    WriteSheet(true);
}

bool LabelLayout::Offer(const QString& pair) {
    for (const ElementPtr& element : form_.statics) {
        const int group = element->Group();
        if (group != 0 && label_at_.value(group) < labels_closed_) continue;
        step_();
        if (element->Fill(pair)) {
            used_.insert(element.get());
            used_names_.insert(PairName(pair));
            names_taken_.insert(PairName(pair));
            if (group != 0) record_reaches_ = std::max(record_reaches_, label_at_.value(group) + 1);
            return true;
        }
    }
    return false;
}

// Once every label has had its record, a value that some label has taken before belongs on the
// next sheet; one that no label ever takes is dropped.
bool LabelLayout::SheetIsComplete(QStringView name) const {
    if (used_names_.contains(name)) return true;
    const bool all_closed = !label_at_.isEmpty() && labels_closed_ == label_at_.size();
    return all_closed && names_taken_.contains(name);
}

void LabelLayout::EndRecord() { labels_closed_ = std::max(labels_closed_, record_reaches_); }

void LabelLayout::WriteSheet(bool last) {
    CountPage();
    WriteStatics([&](DesignElement& element) {
        if (IsOnThisPage(element) || (last && element.PageMethod() == PageRule::LastPageOnly)) {
            out_.Write(element);
        }
    });
}

void LabelLayout::StartNextSheet() {
    out_.NewPage();
    for (DesignElement* element : std::as_const(used_)) element->RestoreRecord();
    used_.clear();
    used_names_.clear();
    labels_closed_ = record_reaches_ = 0;
}

// A label is unfilled when none of its elements took a value of the data, even if it holds a
// variable, so that a record that lacks a value still prints, with that variable as it stands.
// A value of the whole document, such as the company's name, fills no label.
void LabelLayout::RemoveUnfilledLabels() {
    QSet<int> filled;
    for (const DesignElement* element : std::as_const(used_)) filled.insert(element->Group());

    QSet<int> unfilled;
    for (const ElementPtr& element : form_.statics) {
        const ElementType type = element->Type();
        const bool takes_values = type == ElementType::Variable || type == ElementType::Barcode;
        const int group = element->Group();
        if (takes_values && group != 0 && !filled.contains(group)) unfilled.insert(group);
    }
    std::erase_if(form_.statics,
                  [&](const ElementPtr& element) { return unfilled.contains(element->Group()); });
}

#include "templates/label_layout.h"

#include "templates/element_sort.h"
#include "templates/merge_file.h"

void LabelLayout::Write(const QStringList& stream_lines) {
    SortByGroup(form_.statics);
    if (form_.tray.Thermal()) SortByTop(form_.statics);
    for (const ElementPtr& element : form_.statics) element->SaveVars();

    for (const QString& line : stream_lines) {
        if (IsBreakLine(line) || Offer(line) || !used_names_.contains(PairName(line))) continue;
        WriteSheet(false);
        StartNextSheet();
        Offer(line);
    }
    RemoveUnfilledLabels();
    WriteSheet(true);
}

bool LabelLayout::Offer(const QString& pair) {
    for (const ElementPtr& element : form_.statics) {
        step_();
        if (element->DoReplace(pair)) {
            used_.insert(element.get());
            used_names_.insert(PairName(pair));
            return true;
        }
    }
    return false;
}

void LabelLayout::WriteSheet(bool last) {
    CountPage();
    WriteStatics([&](IDesignElement& element) {
        if (IsOnThisPage(element) || (last && element.PageMethod() == PageRule::LastPageOnly)) {
            out_.Write(element);
        }
    });
}

void LabelLayout::StartNextSheet() {
    out_.NewPage();
    for (IDesignElement* element : std::as_const(used_)) element->ReInit();
    used_.clear();
    used_names_.clear();
}

// A variable with a value of the whole document, such as the company's name, neither fills its
// label nor leaves it unfilled.
void LabelLayout::RemoveUnfilledLabels() {
    QSet<int> begun;
    for (const IDesignElement* element : std::as_const(used_)) begun.insert(element->Group());

    QSet<int> unfilled;
    for (const ElementPtr& element : form_.statics) {
        const ElementType type = element->DEType();
        if (type != ElementType::Var && type != ElementType::Barcode) continue;
        const int group = element->Group();
        const bool filled =
            used_.contains(element.get()) ||
            (begun.contains(group) && form_.took_static_value.contains(element.get()));
        if (group != 0 && !filled) unfilled.insert(group);
    }
    std::erase_if(form_.statics,
                  [&](const ElementPtr& element) { return unfilled.contains(element->Group()); });
}

#include "templates/stream_layout.h"

#include <algorithm>

#include <QVarLengthArray>

#include "elements/line_element.h"
#include "platform/printer.h"
#include "templates/element_sort.h"
#include "templates/merge_file.h"

namespace {

constexpr int kMostTries = 4;
constexpr float kLowestTitleTop = 999;
// Far more than any sheet holds; only a damaged template gets here.
constexpr int kMostRules = 2000;

LineElement* AsRule(DesignElement& element) {
    auto* line = dynamic_cast<LineElement*>(&element);
    return line && line->StreamRepeat() ? line : nullptr;
}

float RowPitch(const LineElement& rule) {
    Printer& printer = CurrentPrinter();
    const Surface::Saved saved(printer);
    printer.SetFont(rule.PropertyRecord().rows.ToFont());
    return static_cast<float>(printer.TextHeight(u"Z"));
}

}  // namespace

bool StreamLayout::Write(const QStringList& stream_lines) {
    if (!form_.area) return false;
    top_ = form_.area->Top();
    bottom_ = top_ + form_.area->Height();
    PrepareTitles();

    StartPage();
    if (form_.tray.Thermal()) SortByTop(form_.statics);
    for (const QString& line : stream_lines) {
        if (IsBreakLine(line)) {
            EndRecord();
        } else if (!TakePair(line)) {
            return false;
        }
    }
    EndLastPage();
    return true;
}

void StreamLayout::PrepareTitles() {
    for (const ElementPtr& element : form_.stream) {
        element->SetLocked(false);
        element->SetOffsetY(0);
        if (element->StreamMode() == StreamPart::Title) {
            titles_[element->StreamNumber()].elements.push_back(element.get());
        }
    }
    for (auto& [number, title] : titles_) {
        float top = kLowestTitleTop;
        for (const DesignElement* element : title.elements) top = std::min(top, element->Top());
        for (DesignElement* element : title.elements) {
            element->SetOffsetY(element->Top() - top);
            title.height = std::max(title.height, element->OffsetY() + element->Height());
        }
    }
    for (const ElementPtr& element : form_.stream) element->SaveRecord();
}

void StreamLayout::StartPage() {
    CountPage();
    WriteStatics([this](DesignElement& element) {
        if (LineElement* rule = AsRule(element)) {
            WriteRules(*rule);
        } else if (IsOnThisPage(element)) {
            out_.Write(element);
        }
    });
    cursor_ = top_;
    record_height_ = 0;
    row_ = 0;
    titled_line_ = 0;
}

void StreamLayout::WriteRules(LineElement& line) {
    if (row_pitch_ == 0) row_pitch_ = RowPitch(line);
    line.SetLocked(false);
    float y = top_ + row_pitch_;
    for (int count = 0; y < bottom_ && count < kMostRules; ++count, y += row_pitch_) {
        line.SetTop(y);
        out_.Write(line);
    }
}

void StreamLayout::EndLastPage() {
    WriteStatics([this](DesignElement& element) {
        if (element.PageMethod() == PageRule::LastPageOnly && !AsRule(element)) out_.Write(element);
    });
}

// True when what is needed did not fit and a new page was started.
bool StreamLayout::BreakPageFor(float from, float need) {
    if (!(from + need >= bottom_)) return false;
    out_.NewPage();
    StartPage();
    return true;
}

void StreamLayout::EndRecord() {
    if (BreakPageFor(cursor_, record_height_)) return;
    cursor_ += record_height_;
    record_height_ = 0;
    ++row_;
}

bool StreamLayout::TakePair(const QString& pair) {
    QVarLengthArray<DesignElement*> filled;
    for (const ElementPtr& element : form_.stream) {
        if (!element->Fill(pair)) continue;
        if (!Place(*element)) return false;
        filled.append(element.get());
    }
    for (DesignElement* element : filled) element->RestoreRecord();
    return true;
}

bool StreamLayout::Place(DesignElement& element) {
    const float height = element.Height();
    for (int tries = 0; tries < kMostTries; ++tries) {
        if (element.StreamNumber() != titled_line_) WriteTitle(element.StreamNumber(), height);
        if (BreakPageFor(LowestPlace(), height)) continue;
        element.SetTop(RowTop());
        out_.Write(element);
        record_height_ = std::max(record_height_, height);
        return true;
    }
    return false;
}

// A title is never left alone at the foot of a page: its first row must fit too.
void StreamLayout::WriteTitle(int stream_line, float row_height) {
    step_();
    const Title& title = titles_[stream_line];
    BreakPageFor(LowestPlace(), row_height + title.height);
    titled_line_ = stream_line;

    const bool ruled = row_pitch_ != 0;
    for (DesignElement* element : title.elements) {
        element->SetTop(ruled ? RowTop() : cursor_ + element->OffsetY());
        out_.Write(*element);
    }
    if (!title.elements.empty()) ++row_;
    cursor_ = ruled ? RowTop() : cursor_ + title.height;
}

float StreamLayout::RowTop() const {
    return row_pitch_ != 0 ? static_cast<float>(row_) * row_pitch_ + top_ : cursor_;
}

// Rules set wider than the text, and empty records, take the rows down faster than the cursor.
float StreamLayout::LowestPlace() const { return std::max(cursor_, RowTop()); }

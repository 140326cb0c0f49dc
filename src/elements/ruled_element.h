#pragma once

#include "basics/numbers.h"
#include "elements/design_element.h"

// A box or a line: the kinds that can be tied to rows of text.
template <class Record>
class RuledElement : public RecordElement<Record> {
public:
    using RecordElement<Record>::RecordElement;

    bool streamRepeat() const { return rows().streamRepeat; }
    bool heightMultiple() const { return rows().heightMultiple; }
    double heightMultipleText() const { return Val(rows().heightMultipleText); }
    const QString& fontName() const { return rows().fontName; }
    float fontSize() const { return rows().fontSize; }
    bool fontBold() const { return rows().fontBold; }
    bool FontItalic() const { return rows().FontItalic; }

private:
    const RowRule& rows() const { return this->record_.rows; }
};

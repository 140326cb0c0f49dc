#pragma once

#include "basics/numbers.h"
#include "elements/design_element.h"

// A box or a line: the kinds that can be tied to rows of text.
template <class Record>
class RuledElement : public RecordElement<Record> {
public:
    using RecordElement<Record>::RecordElement;

    bool StreamRepeat() const { return rows().stream_repeat; }
    bool HeightMultiple() const { return rows().height_multiple; }
    double HeightRows() const { return Val(rows().height_multiple_text); }
    const QString& FontName() const { return rows().font_name; }
    float FontSize() const { return rows().font_size; }
    bool FontBold() const { return rows().font_bold; }
    bool FontItalic() const { return rows().font_italic; }

private:
    const RowRule& rows() const { return this->record_.rows; }
};

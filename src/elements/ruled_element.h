#pragma once

#include "basics/numbers.h"
#include "elements/design_element.h"

// A box or a line: the kinds that can be tied to rows of text.
template <class Record>
class RuledElement : public RecordElement<Record> {
public:
    using RecordElement<Record>::RecordElement;

    bool StreamRepeat() const { return Rows().stream_repeat; }
    bool HeightMultiple() const { return Rows().height_multiple; }
    double HeightRows() const { return LeadingNumber(Rows().height_multiple_text); }
    const QString& FontName() const { return Rows().font_name; }
    float FontSize() const { return Rows().font_size; }
    bool FontBold() const { return Rows().font_bold; }
    bool FontItalic() const { return Rows().font_italic; }

private:
    const RowRule& Rows() const { return this->record_.rows; }
};

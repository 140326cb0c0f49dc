#pragma once

#include <optional>

#include <QList>

#include "elements/design_element.h"

// The words in which the default templates are written down, one element a row.
namespace default_rows {

struct Place {
    double left, top, width, height;
};

enum FontStyle { kBold = 1, kItalic = 2 };
ElementFont Arial(float points, int style = 0);
ElementFont Courier(float points, int style = 0);
ElementFont Times(float points, int style = 0);
ElementFont WideCode39(float points);
ElementFont NarrowCode39(float points);

inline constexpr ShapeStyle kFramedShade{};
inline constexpr ShapeStyle kShade{.draw_style = DrawStyle::Transparent};
inline constexpr ShapeStyle kFrame{.fill_colour = RGB(200, 200, 200),
                                   .fill_style = FillStyle::Transparent};

// Each kind takes from a row what its record has room for.
struct Row {
    Row& Title(int stream_line) { return InStream(stream_line, StreamPart::Title); }
    Row& Data(int stream_line) { return InStream(stream_line, StreamPart::Data); }
    Row& OnlyWith(const char* names) { return Set(values.dependant_variable, names); }
    Row& FirstPage() { return Set(values.page_method, PageRule::FirstPageOnly); }
    Row& LastPage() { return Set(values.page_method, PageRule::LastPageOnly); }
    Row& Front() { return Set(values.z_index, 1); }
    Row& Locked() { return Set(values.locked, true); }
    Row& Group(int group) { return Set(values.group, group); }
    Row& Right() { return Set(values.right_justify, 1); }
    Row& NoWhitespace() { return Set(values.ignore_whitespace, 1); }
    Row& PageNumberText(const char* text) { return Set(values.page_number_text, text); }
    // A tray's second and third text fields, which are then its last.
    Row& Form(const char* name, const char* thermal);
    // Ends the record after so many of its text fields.
    Row& Fields(int count) { return Set(fields, count); }

    // The row's line in a template file.
    QByteArray Line() const;

    ElementType type;
    VariableRecord values{};  // its text also holds a text element's text and a tray's name
    ShapeStyle style{};
    int bin = 0;
    std::optional<int> fields{};
    QByteArray further_fields{};

private:
    template <class Field, class Value>
    Row& Set(Field& field, Value value) {
        field = value;
        return *this;
    }
    Row& InStream(int stream_line, StreamPart part) {
        return Set(values.stream_number, stream_line).Set(values.stream_mode, part);
    }
};

using Rows = QList<Row>;

Row Text(Place place, const ElementFont& font, const char* text);
Row Variable(Place place, const ElementFont& font, const char* names);
Row Barcode(Place place, const ElementFont& font, const char* names);
Row Box(Place place, const ShapeStyle& style);
Row StreamArea(Place place);
// A line repeated down the stream area at the font's pitch.
Row Rule(Place place, const ElementFont& font);
Row NoPageNumber(Place place);
Row Tray(Place place, int bin, const char* name);

// The templates.
Rows Invoice();
Rows LandscapeInvoice();
Rows JobCard();
Rows Avery2x8();
Rows Avery3x7();
Rows Monarch9640();
Rows Blaster2Inch();
Rows Blaster4Inch();
Rows Star4Inch();

}  // namespace default_rows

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
inline constexpr ShapeStyle kShade{.drawStyle = DrawStyle::Transparent};
inline constexpr ShapeStyle kFrame{.fillColor = RGB(200, 200, 200),
                                   .fillStyle = FillStyle::Transparent};

// Each kind takes from a row what its record has room for.
struct Row {
    Row& Title(int stream_line) { return InStream(stream_line, StreamPart::Title); }
    Row& Data(int stream_line) { return InStream(stream_line, StreamPart::Data); }
    Row& OnlyWith(const char* names) { return Set(values.DependantVariable, names); }
    Row& FirstPage() { return Set(values.PageMethod, PageRule::FirstPageOnly); }
    Row& LastPage() { return Set(values.PageMethod, PageRule::LastPageOnly); }
    Row& Front() { return Set(values.ZIndex, 1); }
    Row& Locked() { return Set(values.Locked, true); }
    Row& Group(int group) { return Set(values.Group, group); }
    Row& Right() { return Set(values.rightJustify, 1); }
    Row& NoWhitespace() { return Set(values.ignoreWhitespace, 1); }
    Row& PageNumberText(const char* text) { return Set(values.pageNumberText, text); }
    // A tray's second and third text fields, which are then its last.
    Row& Form(const char* name, const char* thermal);
    // Ends the record after so many of its text fields.
    Row& Fields(int count) { return Set(fields, count); }

    // The row's line in a template file.
    QByteArray Line() const;

    ElementType type;
    VarRecord values{};  // VarText also holds a text element's text and a tray's name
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
        return Set(values.StreamNumber, stream_line).Set(values.StreamMode, part);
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

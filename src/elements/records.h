#pragma once

#include <QString>

#include "platform/surface.h"

// The property records: all that a template stores of each kind of element, with the values a new
// element starts from. Lengths are millimetres from the top left corner of the printable area.

// A record read from a file may hold other numbers than the named ones; they are carried as they
// are.
enum class PageRule { AllPages, FirstPageOnly, LastPageOnly };
enum class StreamPart { Title, Data };

struct CommonRecord {
    // A line starts here and its extents are signed. A circle has its centre here and its radius as
    // its width.
    float left = 0, top = 0, width = 0, height = 0;
    float offset_x = 0, offset_y = 0;  // from the position to the pointer, during a drag
    bool locked = false;
    int z_index = 0;        // 0 back, 1 front
    int stream_number = 0;  // 0 outside the stream
    StreamPart stream_mode = StreamPart::Title;
    PageRule page_method = PageRule::AllPages;
    QString dependant_variable{};  // the Visual Rule: names separated by Tab
    int group = 0;                 // 0 for none, at most kLastGroup

    bool operator==(const CommonRecord&) const = default;
};

inline constexpr int kLastGroup = 255;

struct ShapeStyle {
    Colour fill_colour = RGB(225, 225, 225);
    Colour border_colour = 0;
    FillStyle fill_style = FillStyle::Solid;
    DrawStyle draw_style = DrawStyle::Solid;

    bool operator==(const ShapeStyle&) const = default;
};

// Ties a box or a line to rows of text in a font.
struct RowRule {
    bool stream_repeat = false;
    bool height_multiple = false;
    QString height_multiple_text{};  // the number of rows
    QString font_name{};
    float font_size = 0;
    bool font_bold = false;
    bool font_italic = false;

    Font ToFont() const;
    bool operator==(const RowRule&) const = default;
};

struct ElementFont {
    QString name = QStringLiteral("Arial");
    float size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike_thru = false;
    Colour colour = 0;

    Font ToFont() const;
    bool operator==(const ElementFont&) const = default;
};

struct TextRecord : CommonRecord {
    ElementFont font{};
    QString text{};  // rows separated by CR LF

    bool operator==(const TextRecord&) const = default;
};

struct VariableRecord : CommonRecord {
    ElementFont font{};
    QString text{};             // rows separated by CR LF, words by single blanks
    int right_justify = 0;      // on unless 0
    int ignore_whitespace = 0;  // likewise
    QString replacements{};     // entries "from" = "to", separated by kReplacementSeparator
    QString page_number_text{};

    bool operator==(const VariableRecord&) const = default;
};

inline constexpr QChar kReplacementSeparator = u'\u00FE';

struct BarcodeRecord : VariableRecord {
    BarcodeRecord();

    QString start_stop = QStringLiteral("*");  // one character; a blank or nothing for none

    bool operator==(const BarcodeRecord&) const = default;
};

// A circle's and a marker's.
struct ShapeRecord : CommonRecord {
    ShapeStyle style{};

    bool operator==(const ShapeRecord&) const = default;
};

struct BoxRecord : CommonRecord {
    ShapeStyle style{};
    RowRule rows{};

    bool operator==(const BoxRecord&) const = default;
};

struct LineRecord : CommonRecord {
    Colour line_colour = 0;
    DrawStyle draw_style = DrawStyle::Solid;
    RowRule rows{};

    bool operator==(const LineRecord&) const = default;
};

// Neither its stream line nor its page and visual rules are stored.
struct StreamRecord : CommonRecord {
    ShapeStyle style{.fill_colour = RGB(200, 200, 200)};

    bool operator==(const StreamRecord&) const = default;
};

// Its visual rule is not stored.
struct TrayRecord : CommonRecord {
    ShapeStyle style{};
    int tray = 0;  // 0 leaves the printer's bin as it is
    QString tray_name{};
    QString form_name{};  // empty for the user's saved paper size
    bool thermal = false;
    QString device_name{};  // empty for the current printer

    bool operator==(const TrayRecord&) const = default;
};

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
    // A line starts here and its extents are signed. A circle has its centre here and its radius in
    // MouseWidth.
    float MouseLeft = 0, MouseTop = 0, MouseWidth = 0, MouseHeight = 0;
    float DiffX = 0, DiffY = 0;  // from the position to the pointer, during a drag
    bool Locked = false;
    int ZIndex = 0;        // 0 back, 1 front
    int StreamNumber = 0;  // 0 outside the stream
    StreamPart StreamMode = StreamPart::Title;
    PageRule PageMethod = PageRule::AllPages;
    QString DependantVariable{};  // the Visual Rule: names separated by Tab
    int Group = 0;                // 0 for none, at most kLastGroup

    bool operator==(const CommonRecord&) const = default;
};

inline constexpr int kLastGroup = 255;

struct ShapeStyle {
    Colour fillColor = RGB(225, 225, 225);
    Colour borderColor = 0;
    FillStyle fillStyle = FillStyle::Solid;
    DrawStyle drawStyle = DrawStyle::Solid;

    bool operator==(const ShapeStyle&) const = default;
};

// Ties a box or a line to rows of text in a font.
struct RowRule {
    bool streamRepeat = false;
    bool heightMultiple = false;
    QString heightMultipleText{};  // the number of rows
    QString fontName{};
    float fontSize = 0;
    bool fontBold = false;
    bool FontItalic = false;

    Font ToFont() const;
    bool operator==(const RowRule&) const = default;
};

struct ElementFont {
    QString fontName = QStringLiteral("Arial");
    float fontSize = 10;
    bool fontBold = false;
    bool FontItalic = false;
    bool fontUnderline = false;
    bool fontStrikeThru = false;
    Colour FontColor = 0;

    Font ToFont() const;
    bool operator==(const ElementFont&) const = default;
};

struct TextRecord : CommonRecord {
    ElementFont font{};
    QString text{};  // rows separated by CR LF

    bool operator==(const TextRecord&) const = default;
};

struct VarRecord : CommonRecord {
    ElementFont font{};
    QString VarText{};         // rows separated by CR LF, words by single blanks
    int rightJustify = 0;      // on unless 0
    int ignoreWhitespace = 0;  // likewise
    QString replacements{};    // entries "from" = "to", separated by kReplacementSeparator
    QString pageNumberText{};

    bool operator==(const VarRecord&) const = default;
};

inline constexpr QChar kReplacementSeparator = u'\u00FE';

struct BarcodeRecord : VarRecord {
    BarcodeRecord();

    QString startStop = QStringLiteral("*");  // one character; a blank or nothing for none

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
    Colour lineColor = 0;
    DrawStyle drawStyle = DrawStyle::Solid;
    RowRule rows{};

    bool operator==(const LineRecord&) const = default;
};

// Neither its stream line nor its page and visual rules are stored.
struct StreamRecord : CommonRecord {
    ShapeStyle style{.fillColor = RGB(200, 200, 200)};

    bool operator==(const StreamRecord&) const = default;
};

// Its visual rule is not stored.
struct TrayRecord : CommonRecord {
    ShapeStyle style{};
    int Tray = 0;  // 0 leaves the printer's bin as it is
    QString TrayName{};
    QString formName{};  // empty for the user's saved paper size
    bool Thermal = false;
    QString DeviceName{};  // empty for the current printer

    bool operator==(const TrayRecord&) const = default;
};

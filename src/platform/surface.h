#pragma once

#include <cstdint>

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>

class QPainter;

// Red in the low byte.
using Colour = std::int32_t;
constexpr Colour RGB(int red, int green, int blue) { return red | green << 8 | blue << 16; }
QColor ToQColor(Colour colour);
Colour FromQColor(const QColor& colour);

inline constexpr double kMmPerInch = 25.4;
inline constexpr double kTwipsPerInch = 1440;
inline constexpr double kTwipsPerPixel = 15;
inline constexpr double kMmPerPixel = kMmPerInch * kTwipsPerPixel / kTwipsPerInch;

// The numbers are the ones stored in capture files and templates.
enum class DrawMode { Xor = 7, Copy = 13 };
enum class DrawStyle { Solid, Dash, Dot, DashDot, DashDotDot, Transparent, InsideSolid };
enum class FillStyle {
    Solid,
    Transparent,
    HorizontalLine,
    VerticalLine,
    UpwardDiagonal,
    DownwardDiagonal,
    Cross,
    DiagonalCross,
};

struct Font {
    QString name = QStringLiteral("Arial");
    // Points on the paper, on every target: a picture scales its text along with the page.
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike_thru = false;

    bool operator==(const Font&) const = default;
};

// Where a surface's marks go.
struct DrawTarget {
    QPainter* painter = nullptr;  // null when nothing can be drawn
    QTransform to_device;         // from millimetres
    QRectF sheet;                 // millimetres
    double dot = 0;               // millimetres in one unit of the draw width: a printer dot
    double pixel = 0;             // millimetres in a device pixel, the finest mark there is
    bool paper = false;           // device units are the printer's dots
};

// The one drawing interface, in millimetres of paper, behind the preview and the printer.
//
// Drawing never throws and only Print moves the current position. What lies off the page is
// clipped, and a figure with a coordinate that is not finite is not drawn. A setter that returns a
// flag may refuse its value and then keeps the old one.
class Surface {
public:
    struct State {
        QPointF position;  // the top left corner of the next text
        Font font;
        Colour fore_colour = 0;
        Colour fill_colour = 0;
        int draw_width = 1;  // printer dots, also on a picture of the page
        DrawMode draw_mode = DrawMode::Copy;
        DrawStyle draw_style = DrawStyle::Solid;
        FillStyle fill_style = FillStyle::Transparent;
        bool font_transparent = true;  // otherwise text stands on white
    };

    // Puts the whole state back at the end of a scope.
    class Saved {
    public:
        explicit Saved(Surface& surface) : surface_(surface), state_(surface.state_) {}
        Saved(const Saved&) = delete;
        Saved& operator=(const Saved&) = delete;
        ~Saved() { surface_.state_ = state_; }

    private:
        Surface& surface_;
        State state_;
    };

    Surface() = default;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    virtual ~Surface() = default;

    virtual bool IsPrinter() const = 0;
    // The printer's printable area; a picture's whole sheet.
    virtual double ScaleWidth() const = 0;
    virtual double ScaleHeight() const = 0;

    const State& CurrentState() const { return state_; }
    const Font& CurrentFont() const { return state_.font; }
    double CurrentX() const { return state_.position.x(); }
    double CurrentY() const { return state_.position.y(); }

    // Back to Arial 10, black, at the origin.
    void ResetState() { state_ = {}; }
    void MoveTo(double x, double y) { state_.position = {x, y}; }
    void SetCurrentX(double x) { state_.position.setX(x); }
    void SetCurrentY(double y) { state_.position.setY(y); }

    // Takes as much of the font as the single setters would.
    void SetFont(const Font& font);
    bool SetFontName(const QString& name);  // not empty
    bool SetFontSize(double points);        // above 0, up to 2160
    void SetFontBold(bool on) { state_.font.bold = on; }
    void SetFontItalic(bool on) { state_.font.italic = on; }
    void SetFontUnderline(bool on) { state_.font.underline = on; }
    void SetFontStrikeThru(bool on) { state_.font.strike_thru = on; }
    void SetFontTransparent(bool on) { state_.font_transparent = on; }

    void SetForeColour(Colour colour) { state_.fore_colour = colour; }
    void SetFillColour(Colour colour) { state_.fill_colour = colour; }
    void SetDrawMode(DrawMode mode) { state_.draw_mode = mode; }
    bool SetDrawWidth(int width);        // 1 to 32767
    bool SetDrawStyle(DrawStyle style);  // a value of the enumeration
    bool SetFillStyle(FillStyle style);  // likewise

    // The same on every target. CR LF, CR or LF starts a new row: the width is the widest row's,
    // and an empty text is one row high.
    double TextWidth(QStringView text) const;
    double TextHeight(QStringView text) const;

    // Prints at the current position and leaves it behind the text. Pass whole runs, not letters.
    void Print(QStringView text);
    // Moves to the left edge, one row down.
    void EndLine();

    // In the fore colour, with the draw width, style and mode.
    void Line(QPointF from, QPointF to);
    // Outlined like a line and filled by the fill style and fill colour.
    void Box(QPointF corner, QPointF opposite);
    void Circle(QPointF centre, double radius);
    // Outline and inside in the fore colour.
    void FilledBox(QPointF corner, QPointF opposite);

    void PaintPicture(const QImage& picture, const QRectF& place);

    // Fixes the sheet as a first mark does, for a mark that is painted later.
    void BeginSheet() { BeginMark(); }

protected:
    // Called before every mark.
    virtual const DrawTarget& BeginMark() = 0;

private:
    void PrintRow(QStringView row);
    void Shape(const QRectF& bounds, bool round);

    State state_;
};

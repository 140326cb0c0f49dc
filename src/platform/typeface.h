#pragma once

#include <memory>

#include <QColor>
#include <QPointF>
#include <QString>

struct DrawTarget;
struct Font;

// One row of text and where it goes, in millimetres.
struct TextRun {
    QStringView text;
    QPointF top_left;
    double em = 0;
    QColor colour;
};

// A face in one weight and slant. Its measures are in ems and do not depend on any device.
class Typeface {
public:
    virtual ~Typeface() = default;

    virtual double Advance(QChar character) const = 0;
    virtual double Ascent() const = 0;
    virtual double Height() const = 0;
    virtual void Draw(const DrawTarget& target, const TextRun& run) const = 0;
};

// Valid until the next call.
const Typeface& TypefaceFor(const Font& font);

std::unique_ptr<Typeface> MakeBoxFace();
// `legend_family` prints the readable characters.
std::unique_ptr<Typeface> MakeBarcodeFace(double advance, const QString& legend_family);

#include <algorithm>
#include <cmath>
#include <optional>

#include <QPainter>
#include <QPainterPath>

#include "platform/outline_face.h"
#include "platform/surface.h"

namespace {

// In ems: the bars, and below them the readable character.
constexpr double kBarHeight = 0.72;
constexpr double kLegendSize = 0.26;

// A Code 39 character is five bars and the four spaces between them, three of the nine wide.
// The highest bit is the leftmost.
struct Pattern {
    int wide_bars, wide_spaces;
};

std::optional<Pattern> PatternOf(QChar character) {
    // Four decades share ten bar patterns and differ in which space is wide.
    constexpr QStringView kDecades = u"1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ-. *";
    constexpr int kBars[] = {0b10001, 0b01001, 0b11000, 0b00101, 0b10100,
                             0b01100, 0b00011, 0b10010, 0b01010, 0b00110};
    constexpr int kSpaces[] = {0b0100, 0b0010, 0b0001, 0b1000};
    constexpr QStringView kSigns = u"$/+%";
    constexpr int kSignSpaces[] = {0b1110, 0b1101, 0b1011, 0b0111};

    if (const qsizetype i = kDecades.indexOf(character.toUpper()); i >= 0) {
        return Pattern{kBars[i % 10], kSpaces[i / 10]};
    }
    if (const qsizetype i = kSigns.indexOf(character); i >= 0) return Pattern{0, kSignSpaces[i]};
    return std::nullopt;
}

// In device units.
struct Modules {
    double narrow, wide;
    double pitch;  // from one character to the next
    bool snapped;
};

// A printer can only make whole dots, and a scanner wants every narrow element alike.
Modules ChooseModules(double advance, bool paper) {
    // With the gap, a character is 7 narrow and 3 wide elements; wide is 2 to 3 times narrow.
    const double narrow = std::floor(advance / 13);
    if (!paper || narrow < 1) return {advance / 14.5, advance * 2.5 / 14.5, advance, false};

    const double wide = std::min(std::floor((advance - 7 * narrow) / 3), 3 * narrow);
    // What is left over widens the gap, but a gap above three modules reads as the end of the code.
    return {narrow, wide, std::min(advance, 9 * narrow + 3 * wide), true};
}

class BarcodeFace : public Typeface {
public:
    BarcodeFace(double advance, const QString& legend_family)
        : advance_(advance), legend_(legend_family, false, false) {}

    double Advance(QChar) const override { return advance_; }
    double Ascent() const override { return 1; }
    double Height() const override { return 1; }

    void Draw(const DrawTarget& target, const TextRun& run) const override {
        const QPointF origin = target.to_device.map(run.top_left);
        const double scale = target.to_device.m11();
        const Modules modules = ChooseModules(advance_ * run.em * scale, target.paper);
        // A rasteriser inks every dot that a shape touches, so a bar keeps clear of its neighbours.
        const double inset = modules.snapped ? 0.1 : 0;

        QPainterPath bars;
        for (qsizetype i = 0; i < run.text.size(); ++i) {
            const std::optional<Pattern> pattern = PatternOf(run.text[i]);
            if (!pattern) continue;
            double x = origin.x() + i * modules.pitch;
            if (modules.snapped) x = std::round(x);
            for (int bit = 4; bit >= 0; --bit) {
                const double bar = pattern->wide_bars >> bit & 1 ? modules.wide : modules.narrow;
                bars.addRect(x + inset, origin.y(), bar - 2 * inset, kBarHeight * run.em * scale);
                const bool wide_space = bit > 0 && pattern->wide_spaces >> (bit - 1) & 1;
                x += bar + (wide_space ? modules.wide : modules.narrow);
            }
        }
        target.painter->setWorldTransform({});
        target.painter->setRenderHint(QPainter::Antialiasing);
        target.painter->fillPath(bars, Qt::black);

        const QPointF below = run.top_left + QPointF(0, kBarHeight * run.em);
        legend_.DrawInCells(target, {run.text, below, kLegendSize * run.em, run.colour},
                            modules.pitch / scale);
    }

private:
    double advance_;
    OutlineFace legend_;
};

}  // namespace

std::unique_ptr<Typeface> MakeBarcodeFace(double advance, const QString& legend_family) {
    return std::make_unique<BarcodeFace>(advance, legend_family);
}

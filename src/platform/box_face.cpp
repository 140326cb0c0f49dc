#include <algorithm>

#include <QPainter>
#include <QPainterPath>

#include "platform/surface.h"
#include "platform/typeface.h"

namespace {

// The cell of Courier New, so that frames join around its text. All measures are in ems.
constexpr double kCellWidth = 1229.0 / 2048;
constexpr double kCellHeight = 2320.0 / 2048;
constexpr double kAscent = 1705.0 / 2048;
constexpr double kStroke = 0.07;
constexpr double kRailOffset = 0.1;
// Neighbours overlap a little, or smoothing would leave a pale seam between them.
constexpr double kOverlap = 0.01;

// Each arm of a junction is absent (0), single (1) or double (2).
struct Junction {
    char letter;
    int up, down, left, right;
};

// clang-format off
constexpr Junction kJunctions[] = {
    {')', 0, 0, 1, 1} /* ─ */, {'*', 1, 1, 0, 0} /* │ */, {'+', 0, 1, 0, 1} /* ┌ */,
    {',', 0, 1, 1, 0} /* ┐ */, {'-', 1, 0, 1, 0} /* ┘ */, {'.', 1, 0, 0, 1} /* └ */,
    {'/', 1, 1, 0, 1} /* ├ */, {'0', 0, 1, 1, 1} /* ┬ */, {'1', 1, 1, 1, 0} /* ┤ */,
    {'2', 1, 0, 1, 1} /* ┴ */, {'3', 1, 1, 1, 1} /* ┼ */, {'4', 0, 0, 2, 2} /* ═ */,
    {'5', 2, 2, 0, 0} /* ║ */, {'6', 0, 2, 0, 2} /* ╔ */, {'7', 0, 2, 2, 0} /* ╗ */,
    {'8', 2, 0, 2, 0} /* ╝ */, {'9', 2, 0, 0, 2} /* ╚ */, {':', 2, 2, 0, 2} /* ╠ */,
    {';', 0, 2, 2, 2} /* ╦ */, {'<', 2, 2, 2, 0} /* ╣ */, {'=', 2, 0, 2, 2} /* ╩ */,
    {'>', 2, 2, 2, 2} /* ╬ */, {'?', 0, 1, 0, 2} /* ╒ */, {'@', 0, 1, 2, 0} /* ╕ */,
    {'A', 1, 0, 2, 0} /* ╛ */, {'B', 1, 0, 0, 2} /* ╘ */, {'C', 0, 2, 0, 1} /* ╓ */,
    {'D', 0, 2, 1, 0} /* ╖ */, {'E', 2, 0, 1, 0} /* ╜ */, {'F', 2, 0, 0, 1} /* ╙ */,
    {'G', 1, 1, 0, 2} /* ╞ */, {'H', 0, 2, 1, 1} /* ╥ */, {'I', 1, 1, 2, 0} /* ╡ */,
    {'J', 2, 0, 1, 1} /* ╨ */, {'K', 2, 2, 0, 1} /* ╟ */, {'L', 0, 1, 2, 2} /* ╤ */,
    {'M', 2, 2, 1, 0} /* ╢ */, {'N', 1, 0, 2, 2} /* ╧ */, {'O', 2, 2, 1, 1} /* ╫ */,
    {'P', 1, 1, 2, 2} /* ╪ */,
};
// clang-format on

// The filled part of the cell, in fractions of it.
struct Block {
    char letter;
    QRectF area;
};

constexpr Block kBlocks[] = {
    {'$', {0, 0, 1, 1}},      {'%', {0, 0, 0.5, 1}},   {'&', {0, 0, 1, 0.5}},
    {'\'', {0.5, 0, 0.5, 1}}, {'(', {0, 0.5, 1, 0.5}},
};

// The shapes that are the same all the way across, so that a row of them is one wide cell.
constexpr QStringView kStretching = u")4$&(";

// An arm runs from the cell's centre along `direction`. `before` and `after` are the arms across
// it, on the side of the smaller and of the larger coordinate.
void AddArm(QPainterPath& path, const QRectF& cell, QPointF direction, int weight, int opposite,
            int before, int after) {
    const QPointF across(std::abs(direction.y()), std::abs(direction.x()));
    const double reach = (direction.x() != 0 ? cell.width() : cell.height()) / 2 + kOverlap;
    const auto add_rail = [&](double offset, double start) {
        const QPointF from = direction * (start - kStroke / 2) + across * (offset - kStroke / 2);
        const QPointF to = direction * reach + across * (offset + kStroke / 2);
        path.addRect(QRectF(cell.center() + from, cell.center() + to).normalized());
    };

    if (weight == 1) {
        // Against a double line, it stops at the near rail of a tee and the far one of a corner.
        const bool stops = opposite == 0 && std::max(before, after) == 2;
        add_rail(0, !stops ? 0 : before == after ? kRailOffset : -kRailOffset);
    } else if (weight == 2) {
        const auto start = [](int own_side, int other_side) {
            return own_side == 2 ? kRailOffset : other_side == 2 ? -kRailOffset : 0;
        };
        add_rail(-kRailOffset, start(before, after));
        add_rail(kRailOffset, start(after, before));
    }
}

void AddShape(QPainterPath& path, const QRectF& cell, char letter) {
    if (const auto* j = std::ranges::find(kJunctions, letter, &Junction::letter);
        j != std::end(kJunctions)) {
        AddArm(path, cell, {0, -1}, j->up, j->down, j->left, j->right);
        AddArm(path, cell, {0, 1}, j->down, j->up, j->left, j->right);
        AddArm(path, cell, {-1, 0}, j->left, j->right, j->up, j->down);
        AddArm(path, cell, {1, 0}, j->right, j->left, j->up, j->down);
    } else if (const auto* block = std::ranges::find(kBlocks, letter, &Block::letter);
               block != std::end(kBlocks)) {
        const QTransform into_cell(cell.width(), 0, 0, cell.height(), cell.x(), cell.y());
        path.addRect(into_cell.mapRect(block->area).adjusted(0, 0, kOverlap, kOverlap));
    }
}

class BoxFace : public Typeface {
public:
    double Advance(QChar) const override { return kCellWidth; }
    double Ascent() const override { return kAscent; }
    double Height() const override { return kCellHeight; }

    void Draw(const DrawTarget& target, const TextRun& run) const override {
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        for (qsizetype first = 0, end = 0; first < run.text.size(); first = end) {
            const QChar letter = run.text[first];
            end = first + 1;
            while (end < run.text.size() && run.text[end] == letter &&
                   kStretching.contains(letter)) {
                ++end;
            }
            AddShape(path, {first * kCellWidth, 0, (end - first) * kCellWidth, kCellHeight},
                     letter.toLatin1());
        }

        const QTransform to_page(run.em, 0, 0, run.em, run.top_left.x(), run.top_left.y());
        target.painter->setWorldTransform(to_page * target.to_device);
        target.painter->setRenderHint(QPainter::Antialiasing);
        // Smoothing would count the edge of a pixel twice where two strokes overlap.
        target.painter->fillPath(target.paper ? path : path.simplified(), run.colour);
    }
};

}  // namespace

std::unique_ptr<Typeface> MakeBoxFace() { return std::make_unique<BoxFace>(); }

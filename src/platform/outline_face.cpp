#include "platform/outline_face.h"

#include <QGlyphRun>
#include <QPainter>
#include <QVarLengthArray>

#include "platform/surface.h"

namespace {

// The design grid of our fonts, so that their measures come out exact.
constexpr int kPixelsPerEm = 2048;

}  // namespace

OutlineFace::OutlineFace(const QString& family, bool bold, bool italic) {
    QFont font(family);
    font.setPixelSize(kPixelsPerEm);
    font.setBold(bold);
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::ForceOutline | QFont::NoFontMerging |
                                               QFont::NoSubpixelAntialias));
    font_ = QRawFont::fromFont(font);
    ascent_ = font_.ascent() / kPixelsPerEm;
    height_ = ascent_ + font_.descent() / kPixelsPerEm;
}

OutlineFace::Glyph OutlineFace::GlyphFor(QChar character) const {
    if (character.unicode() >= latin_.size()) return LookUp(character);
    std::optional<Glyph>& known = latin_[character.unicode()];
    if (!known) known = LookUp(character);
    return *known;
}

OutlineFace::Glyph OutlineFace::LookUp(QChar character) const {
    if (character == '\t') character = ' ';
    if (character.category() == QChar::Other_Control) return {};

    quint32 index = 0;
    int count = 1;
    QPointF advance;
    font_.glyphIndexesForChars(&character, 1, &index, &count);
    font_.advancesForGlyphIndexes(&index, &advance, 1, QRawFont::UseDesignMetrics);
    return {index, advance.x() / kPixelsPerEm};
}

void OutlineFace::Draw(const DrawTarget& target, const TextRun& run) const {
    DrawGlyphs(target, run, std::nullopt);
}

void OutlineFace::DrawInCells(const DrawTarget& target, const TextRun& run, double cell) const {
    DrawGlyphs(target, run, cell / run.em);
}

void OutlineFace::DrawGlyphs(const DrawTarget& target, const TextRun& run,
                             std::optional<double> cell) const {
    QVarLengthArray<quint32> indexes;
    QVarLengthArray<QPointF> places;
    double x = 0;
    for (const QChar character : run.text) {
        const Glyph glyph = GlyphFor(character);
        const double step = cell.value_or(glyph.advance);
        if (glyph.index) {
            indexes.append(*glyph.index);
            places.append({(x + (step - glyph.advance) / 2) * kPixelsPerEm, 0});
        }
        x += step;
    }
    if (indexes.isEmpty()) return;

    QGlyphRun glyphs;
    glyphs.setRawFont(font_);
    glyphs.setRawData(indexes.data(), places.data(), indexes.size());

    const double scale = run.em / kPixelsPerEm;
    const QTransform to_baseline(scale, 0, 0, scale, run.top_left.x(),
                                 run.top_left.y() + ascent_ * run.em);
    QPainter& painter = *target.painter;
    painter.setWorldTransform(to_baseline * target.to_device);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(run.colour);
    painter.drawGlyphRun({}, glyphs);
}

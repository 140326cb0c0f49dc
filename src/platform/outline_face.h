#pragma once

#include <array>
#include <optional>

#include <QRawFont>

#include "platform/typeface.h"

// An installed font, unhinted and unkerned.
class OutlineFace : public Typeface {
public:
    OutlineFace(const QString& family, bool bold, bool italic);

    double Advance(QChar character) const override { return GlyphFor(character).advance; }
    double Ascent() const override { return ascent_; }
    double Height() const override { return height_; }
    void Draw(const DrawTarget& target, const TextRun& run) const override;

    // Centres each character in a cell so many millimetres wide.
    void DrawInCells(const DrawTarget& target, const TextRun& run, double cell) const;

private:
    struct Glyph {
        std::optional<quint32> index;  // none for a character that draws nothing
        double advance = 0;
    };

    Glyph GlyphFor(QChar character) const;
    Glyph LookUp(QChar character) const;
    void DrawGlyphs(const DrawTarget& target, const TextRun& run, std::optional<double> cell) const;

    QRawFont font_;
    double ascent_ = 0;
    double height_ = 0;
    mutable std::array<std::optional<Glyph>, 256> latin_;
};

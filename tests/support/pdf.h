#pragma once

#include <gmock/gmock.h>

#include <vector>

#include <QImage>
#include <QRectF>
#include <QString>

struct PdfWord {
    QString text;
    QRectF box;
};

// A PDF as poppler sees it. Pages count from 1; places are millimetres from the sheet's corner.
class Pdf {
public:
    explicit Pdf(const QString& host_path);

    int PageCount() const { return static_cast<int>(pages_.size()); }
    QSizeF PageSize(int page = 1) const { return pages_.at(page - 1).size; }
    const std::vector<PdfWord>& Words(int page = 1) const { return pages_.at(page - 1).words; }
    // The page's words, joined by blanks.
    QString Text(int page = 1) const;
    // The box of the word's first occurrence; fails the test when there is none.
    QRectF Find(const QString& word, int page = 1) const;

    // The image knows its resolution.
    QImage Raster(int page = 1, int dpi = 254) const;
    // What zbar reads from Ghostscript's one-bit raster of the page.
    QStringList Barcodes(int page = 1, int dpi = 300) const;

private:
    struct PageText {
        QSizeF size;
        std::vector<PdfWord> words;
    };

    QString path_;
    std::vector<PageText> pages_;
};

// For any image of a page that knows its resolution, in millimetres.
QColor ColourAt(const QImage& page, QPointF place);
// The bounds of all that is not near white, within an area or the whole page; null when blank.
QRectF InkBounds(const QImage& page, const QRectF& area = {});

// Matches a rectangle whose edges are all within 0.3 mm of the expected one's.
testing::Matcher<QRectF> IsAt(const QRectF& expected);
void PrintTo(const QRectF& area, std::ostream* out);

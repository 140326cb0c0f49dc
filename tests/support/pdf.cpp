#include "support/pdf.h"

#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "platform/surface.h"
#include "support/installation.h"

namespace {

QByteArray OutputOf(const QString& program, const QStringList& arguments) {
    const Outcome outcome = RunProcess(program, arguments);
    EXPECT_EQ(outcome.status, 0) << program.toStdString() << ": " << outcome.err.toStdString();
    return outcome.out;
}

QTransform MmToPixels(const QImage& page) {
    return QTransform::fromScale(page.dotsPerMeterX() / 1000.0, page.dotsPerMeterY() / 1000.0);
}

}  // namespace

Pdf::Pdf(const QString& host_path) : path_(host_path) {
    QXmlStreamReader xml(OutputOf("pdftotext", {"-bbox", path_, "-"}));
    const auto mm = [&xml](const char* attribute) {
        return xml.attributes().value(attribute).toDouble() * kMmPerInch / 72;
    };
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"page") pages_.push_back({{mm("width"), mm("height")}, {}});
        if (xml.name() == u"word") {
            const QRectF box(QPointF(mm("xMin"), mm("yMin")), QPointF(mm("xMax"), mm("yMax")));
            pages_.back().words.push_back({xml.readElementText(), box});
        }
    }
}

QString Pdf::Text(int page) const {
    QStringList words;
    for (const PdfWord& word : Words(page)) words.append(word.text);
    return words.join(' ');
}

QRectF Pdf::Find(const QString& word, int page) const {
    for (const PdfWord& candidate : Words(page)) {
        if (candidate.text == word) return candidate.box;
    }
    ADD_FAILURE() << word.toStdString() << " is not on page " << page << ": "
                  << Text(page).toStdString();
    return {};
}

QImage Pdf::Raster(int page, int dpi) const {
    const QString number = QString::number(page);
    QImage image = QImage::fromData(
        OutputOf("pdftoppm", {"-f", number, "-l", number, "-r", QString::number(dpi), path_}));
    image.setDotsPerMeterX(qRound(dpi * 1000 / kMmPerInch));
    image.setDotsPerMeterY(image.dotsPerMeterX());
    return image;
}

QStringList Pdf::Barcodes(int page, int dpi) const {
    const QTemporaryDir folder;
    const QString raster = folder.filePath("page.png");
    OutputOf("gs", {"-q", "-sDEVICE=pngmono", QString("-r%1").arg(dpi),
                    QString("-sPageList=%1").arg(page), "-o", raster, path_});
    const Outcome scan =
        RunProcess("zbarimg", {"-q", "--raw", "--nodbus", "-Sdisable", "-Scode39.enable", raster});
    return QString::fromUtf8(scan.out).split('\n', Qt::SkipEmptyParts);
}

QColor ColourAt(const QImage& page, QPointF place) {
    const QPointF pixel = MmToPixels(page).map(place);
    return page.pixelColor(static_cast<int>(pixel.x()), static_cast<int>(pixel.y()));
}

QRectF InkBounds(const QImage& page, const QRectF& area) {
    const QTransform to_pixels = MmToPixels(page);
    const QRect searched =
        area.isNull() ? page.rect() : to_pixels.mapRect(area).toRect() & page.rect();
    const QImage pixels = page.convertToFormat(QImage::Format_RGB32);

    QRect ink;
    for (int y = searched.top(); y <= searched.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = searched.left(), right = searched.right(); x <= right; ++x) {
            constexpr QRgb kNearWhite = 0xF0F0F0;
            if ((row[x] & kNearWhite) != kNearWhite) ink |= QRect(x, y, 1, 1);
        }
    }
    return ink.isNull() ? QRectF() : to_pixels.inverted().mapRect(QRectF(ink));
}

testing::Matcher<QRectF> IsAt(const QRectF& expected) {
    const auto edge = [&](const char* name, qreal (QRectF::*side)() const noexcept) {
        return testing::Property(name, side, testing::DoubleNear((expected.*side)(), 0.3));
    };
    return testing::AllOf(edge("left", &QRectF::left), edge("top", &QRectF::top),
                          edge("right", &QRectF::right), edge("bottom", &QRectF::bottom));
}

void PrintTo(const QRectF& area, std::ostream* out) {
    *out << area.width() << " x " << area.height() << " at " << area.x() << ", " << area.y();
}

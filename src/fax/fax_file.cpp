#include "fax/fax_file.h"

#include <tiffio.h>

#include <algorithm>
#include <memory>

#include <QFile>
#include <QTransform>

#include "platform/paths.h"
#include "platform/surface.h"

namespace fax_file {
namespace {

constexpr int kWidth = 1728;
constexpr int kMostRows = 32767;
constexpr double kDotsPerInch = 204;
constexpr double kRowsPerInch = 196;
constexpr double kInchesPerMetre = 1000 / kMmPerInch;

// An open file that notes the library's complaints in place of printing them.
class Tiff {
public:
    Tiff(const QString& path, const char* mode) {
        const std::unique_ptr<TIFFOpenOptions, void (*)(TIFFOpenOptions*)> options(
            TIFFOpenOptionsAlloc(), TIFFOpenOptionsFree);
        TIFFOpenOptionsSetErrorHandlerExtR(options.get(), Complain, this);
        TIFFOpenOptionsSetWarningHandlerExtR(options.get(), Complain, this);
        tiff_ = TIFFOpenExt(QFile::encodeName(paths::ToHost(path)), mode, options.get());
    }
    Tiff(const Tiff&) = delete;
    Tiff& operator=(const Tiff&) = delete;
    ~Tiff() {
        if (tiff_) TIFFClose(tiff_);
    }

    TIFF* get() const { return tiff_; }
    bool Sound() const { return tiff_ && !faulty_; }

    template <typename Value>
    Value Field(ttag_t tag) const {
        Value value{};
        TIFFGetField(tiff_, tag, &value);
        return value;
    }

private:
    static int Complain(TIFF*, void* self, const char*, const char*, va_list) {
        static_cast<Tiff*>(self)->faulty_ = true;
        return 1;
    }

    TIFF* tiff_ = nullptr;
    bool faulty_ = false;
};

QImage BlankPage(int rows) {
    QImage page(kWidth, rows, QImage::Format_Mono);
    page.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    page.fill(0);
    page.setDotsPerMeterX(qRound(kDotsPerInch * kInchesPerMetre));
    page.setDotsPerMeterY(qRound(kRowsPerInch * kInchesPerMetre));
    return page;
}

// Edges are cut at one level, which keeps text and bars crisp; even tones become a screen of dots,
// which keeps shading and logos.
bool IsBlack(const QImage& grey, int x, int y) {
    constexpr int kScreen[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    constexpr int kEdgeContrast = 40;
    constexpr int kEdgeLevel = 160;

    const uchar* row = grey.constScanLine(y);
    if (row[x] == 255) return false;
    const auto [darkest, lightest] =
        std::minmax({row[x], row[std::max(x - 1, 0)], row[std::min(x + 1, grey.width() - 1)],
                     grey.constScanLine(std::max(y - 1, 0))[x],
                     grey.constScanLine(std::min(y + 1, grey.height() - 1))[x]});
    if (lightest - darkest > kEdgeContrast) return row[x] < kEdgeLevel;
    return row[x] < kScreen[y % 4][x % 4] * 16 + 8;
}

// The page that the file is at.
QImage Decode(const Tiff& file) {
    const auto rows = file.Field<std::uint32_t>(TIFFTAG_IMAGELENGTH);
    const bool ours = file.Field<std::uint32_t>(TIFFTAG_IMAGEWIDTH) == kWidth && rows > 0 &&
                      rows <= kMostRows && TIFFNumberOfStrips(file.get()) == 1 &&
                      TIFFScanlineSize(file.get()) == kWidth / 8 &&
                      file.Field<std::uint16_t>(TIFFTAG_COMPRESSION) == COMPRESSION_CCITTFAX3 &&
                      !(file.Field<std::uint32_t>(TIFFTAG_GROUP3OPTIONS) & GROUP3OPT_2DENCODING);
    if (!ours) return {};
    QImage page = BlankPage(static_cast<int>(rows));
    for (int y = 0; y < page.height(); ++y) {
        if (TIFFReadScanline(file.get(), page.scanLine(y), y) < 0 || !file.Sound()) return {};
    }
    return page;
}

}  // namespace

QImage ToFaxPage(const QImage& picture, bool fit_width) {
    if (picture.isNull() || picture.dotsPerMeterX() <= 0 || picture.dotsPerMeterY() <= 0) return {};
    QSizeF inches(picture.width() * kInchesPerMetre / picture.dotsPerMeterX(),
                  picture.height() * kInchesPerMetre / picture.dotsPerMeterY());
    constexpr double kLineInches = kWidth / kDotsPerInch;
    const bool turn = fit_width && inches.width() > kLineInches && inches.width() > inches.height();
    if (turn) inches.transpose();
    if (fit_width) inches *= std::min(1.0, kLineInches / inches.width());
    const QSizeF dots(inches.width() * kDotsPerInch, inches.height() * kRowsPerInch);
    if (dots.width() > 2 * kWidth || dots.height() > kMostRows) return {};

    const QImage grey = (turn ? picture.transformed(QTransform().rotate(-90)) : picture)
                            .scaled(dots.toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_Grayscale8);
    if (grey.isNull()) return {};
    QImage page = BlankPage(grey.height());
    const int width = std::min(grey.width(), kWidth);
    const int left = (kWidth - width) / 2;
    for (int y = 0; y < grey.height(); ++y) {
        uchar* row = page.scanLine(y);
        for (int x = 0; x < width; ++x) {
            if (IsBlack(grey, x, y)) row[(left + x) / 8] |= 0x80 >> (left + x) % 8;
        }
    }
    return page;
}

bool AppendPage(const QString& path, const QImage& page) {
    if (page.isNull()) return false;
    const Tiff file(path, "a");
    if (!file.Sound()) return false;
    TIFF* tiff = file.get();
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, kWidth);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, page.height());
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, page.height());
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(tiff, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB);
    TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(tiff, TIFFTAG_XRESOLUTION, kDotsPerInch);
    TIFFSetField(tiff, TIFFTAG_YRESOLUTION, kRowsPerInch);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX3);
    // Without the end-of-page code, efax runs every page into the first.
    TIFFSetField(tiff, TIFFTAG_FAXMODE, FAXMODE_CLASSIC);
    for (int y = 0; y < page.height(); ++y) {
        if (TIFFWriteScanline(tiff, const_cast<uchar*>(page.constScanLine(y)), y) < 0) return false;
    }
    return TIFFWriteDirectory(tiff) && file.Sound();
}

std::vector<PageInfo> Inspect(const QString& path) {
    if (!paths::IsFile(path)) return {};
    const Tiff file(path, "rm");
    std::vector<PageInfo> pages;
    do {
        const QImage page = file.Sound() ? Decode(file) : QImage();
        if (page.isNull()) return {};
        pages.push_back({page.height(), TIFFRawStripSize(file.get(), 0)});
    } while (TIFFReadDirectory(file.get()));
    return file.Sound() ? pages : std::vector<PageInfo>();
}

QImage ReadPage(const QString& path, int number) {
    if (number < 1 || !paths::IsFile(path)) return {};
    const Tiff file(path, "rm");
    if (!file.Sound() || !TIFFSetDirectory(file.get(), number - 1)) return {};
    return Decode(file);
}

}  // namespace fax_file

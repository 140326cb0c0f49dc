#include "winhelpers/fast_png.h"

#include <zlib.h>

#include <QtEndian>

#include "basics/run_error.h"

namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
constexpr uchar kGrey = 0, kTrueColour = 2;
constexpr uchar kNoFilter = 0;

void AppendNumber(QByteArray& bytes, quint32 number) {
    const quint32 big = qToBigEndian(number);
    bytes.append(reinterpret_cast<const char*>(&big), sizeof big);
}

void AppendChunk(QByteArray& png, const char (&type)[5], QByteArrayView data) {
    AppendNumber(png, static_cast<quint32>(data.size()));
    const qsizetype start = png.size();
    png.append(type, 4).append(data);
    const auto* checked = reinterpret_cast<const Bytef*>(png.constData() + start);
    AppendNumber(png, crc32(0, checked, static_cast<uInt>(png.size() - start)));
}

bool IsGrey(const QImage& picture) {
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        bool grey = true;
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = row[x];
            grey &= qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel);
        }
        if (!grey) return false;
    }
    return true;
}

// The rows as PNG has them before compression, each after the number of its filter.
QByteArray Rows(const QImage& picture, bool grey) {
    const qsizetype width = picture.width(), channels = grey ? 1 : 3;
    QByteArray rows(picture.height() * (1 + width * channels), Qt::Uninitialized);
    auto* out = reinterpret_cast<uchar*>(rows.data());
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        *out++ = kNoFilter;
        if (grey) {
            for (qsizetype x = 0; x < width; ++x) *out++ = static_cast<uchar>(qBlue(row[x]));
            continue;
        }
        for (qsizetype x = 0; x < width; ++x) {
            *out++ = static_cast<uchar>(qRed(row[x]));
            *out++ = static_cast<uchar>(qGreen(row[x]));
            *out++ = static_cast<uchar>(qBlue(row[x]));
        }
    }
    return rows;
}

QByteArray Deflate(const QByteArray& rows) {
    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_SPEED) != Z_OK) throw RunError(RunError::kInvalidPicture);
    QByteArray packed(deflateBound(&stream, rows.size()), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(rows.constData()));
    stream.avail_in = static_cast<uInt>(rows.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    const int result = deflate(&stream, Z_FINISH);
    packed.truncate(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw RunError(RunError::kInvalidPicture);
    return packed;
}

}  // namespace

QByteArray fast_png::Encode(const QImage& image) {
    const QImage picture = image.convertToFormat(QImage::Format_RGB32);
    if (picture.isNull()) throw RunError(RunError::kInvalidPicture);
    const bool grey = IsGrey(picture);

    QByteArray header;
    AppendNumber(header, picture.width());
    AppendNumber(header, picture.height());
    header.append(char(8)).append(char(grey ? kGrey : kTrueColour));
    header.append(3, '\0');  // deflate, the standard filters, no interlacing

    QByteArray resolution;
    AppendNumber(resolution, std::max(0, picture.dotsPerMeterX()));
    AppendNumber(resolution, std::max(0, picture.dotsPerMeterY()));
    resolution.append(char(1));  // a metre

    QByteArray png(kSignature, sizeof kSignature - 1);
    AppendChunk(png, "IHDR", header);
    if (picture.dotsPerMeterX() > 0 && picture.dotsPerMeterY() > 0) {
        AppendChunk(png, "pHYs", resolution);
    }
    AppendChunk(png, "IDAT", Deflate(Rows(picture, grey)));
    AppendChunk(png, "IEND", {});
    return png;
}

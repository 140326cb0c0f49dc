#pragma once

#include <optional>

#include <QImage>
#include <QPainter>
#include <QString>

// A bitmap of 3 or 4 channels whose rows can be reached directly: bottom row first, blue, green,
// red (and a fourth byte), each row padded to a multiple of 4 bytes.
class Bitmap {
public:
    // A black bitmap in `image`, which is not the object's own. Any number of channels but 3
    // means 4.
    static bool CreateImage(int lWidth, int lHeight, int lChannels, QImage& image);
    bool Create(int lWidth, int lHeight, int lChannels);
    // Reads a BMP file, or a stored page, of any depth as 3 channels. Says so in a message box when
    // it cannot.
    bool Load(const QString& Name);
    void CleanUp();

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    int channels() const { return image_.depth() / 8; }
    int BytesPerScanLine() const { return static_cast<int>(image_.bytesPerLine()); }
    // Null while the object is empty, like the image.
    uchar* Bits() { return image_.bits(); }
    // The rows as they are stored, so upside down.
    const QImage& image() const { return image_; }
    // Draws on the bitmap, from its top left corner. Null while the object is empty.
    QPainter* Painter();

    // A negative width or height stands for the bitmap's own.
    void PaintPicture(QPainter& lhDC, int lDestLeft = 0, int lDestTop = 0, int lDestWidth = -1,
                      int lDestHeight = -1, int lSrcLeft = 0, int lSrcTop = 0,
                      QPainter::CompositionMode eRop = QPainter::CompositionMode_Source) const;

private:
    QImage image_;
    std::optional<QPainter> painter_;
};

namespace bitmap_files {

// The bytes between the last pixel of a row and the next row.
constexpr int RowPadBytes(int width, int channels) { return -(width * channels) & 3; }

}  // namespace bitmap_files

namespace bitmap_files {

// Quality 75. Says so in a message box when it cannot, and then leaves no partial file.
bool SaveJPG(const Bitmap& dib, const QString& filename);
void ShowJpegError(const QString& text, int code);

}  // namespace bitmap_files

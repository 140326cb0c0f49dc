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
    static bool CreateImage(int width, int height, int channels, QImage& image);
    bool Create(int width, int height, int channels);
    // Reads a BMP file, or a stored page, of any depth as 3 channels. Says so in a message box when
    // it cannot.
    bool Load(const QString& path);
    void CleanUp();

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    int Channels() const { return image_.depth() / 8; }
    int BytesPerScanLine() const { return static_cast<int>(image_.bytesPerLine()); }
    // Null while the object is empty, like the image.
    uchar* Bits() { return image_.bits(); }
    // The rows as they are stored, so upside down.
    const QImage& Image() const { return image_; }
    // Draws on the bitmap, from its top left corner. Null while the object is empty.
    QPainter* Painter();

    // A negative width or height stands for the bitmap's own.
    void PaintPicture(QPainter& painter, int left = 0, int top = 0, int width = -1, int height = -1,
                      int source_left = 0, int source_top = 0,
                      QPainter::CompositionMode mode = QPainter::CompositionMode_Source) const;

private:
    QImage image_;
    std::optional<QPainter> painter_;
};

namespace bitmap_files {

// The bytes between the last pixel of a row and the next row.
constexpr int RowPadBytes(int width, int channels) { return -(width * channels) & 3; }

// Quality 75. Says so in a message box when it cannot, and then leaves no partial file.
bool SaveJpeg(const Bitmap& bitmap, const QString& filename);
void ShowJpegError(const QString& text, int code);

}  // namespace bitmap_files

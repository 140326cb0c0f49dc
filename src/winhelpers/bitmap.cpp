#include "winhelpers/bitmap.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include "basics/run_error.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/paths.h"

namespace {

constexpr int kJpegQuality = 75;

}  // namespace

bool Bitmap::CreateImage(int width, int height, int channels, QImage& image) {
    image = QImage(width, height, channels == 3 ? QImage::Format_BGR888 : QImage::Format_RGB32);
    image.fill(Qt::black);
    return !image.isNull();
}

bool Bitmap::Create(int width, int height, int channels) {
    CleanUp();
    return CreateImage(width, height, channels, image_);
}

void Bitmap::CleanUp() {
    painter_.reset();
    image_ = {};
}

QPainter* Bitmap::Painter() {
    if (image_.isNull()) return nullptr;
    if (!painter_) painter_.emplace(&image_).setTransform({1, 0, 0, -1, 0, qreal(Height())});
    return &*painter_;
}

bool Bitmap::Load(const QString& path) {
    CleanUp();
    if (paths::IsFile(path)) {
        QImageReader reader(paths::ToHost(path));
        reader.setDecideFormatFromContent(true);
        image_ = reader.read();
    }
    if (image_.isNull()) {
        messages::Show("Can't load BMP image");
        return false;
    }
    image_.convertTo(QImage::Format_BGR888);
    image_.mirror();
    return !image_.isNull();
}

void Bitmap::PaintPicture(QPainter& painter, int left, int top, int width, int height,
                          int source_left, int source_top, QPainter::CompositionMode mode) const {
    // To Qt an empty area means all of the picture.
    if (width == 0 || height == 0) return;
    painter.save();
    painter.setCompositionMode(mode);
    painter.drawImage(left, top, image_.mirrored(), source_left, source_top,
                      width < 0 ? Width() : width, height < 0 ? Height() : height);
    painter.restore();
}

bool bitmap_files::SaveJpeg(const Bitmap& bitmap, const QString& filename) {
    QBuffer encoded;
    QImageWriter writer(&encoded, "jpeg");
    writer.setQuality(kJpegQuality);
    if (!writer.canWrite()) {
        ShowJpegError("Failed to initialise the IJL library", writer.error());
        return false;
    }
    try {
        if (!writer.write(bitmap.Image().mirrored())) throw RunError(RunError::kInvalidPicture);
        files::Replace(filename, encoded.data());
        return true;
    } catch (const RunError& error) {
        ShowJpegError("Failed to save to JPG", error.number());
        return false;
    }
}

void bitmap_files::ShowJpegError(const QString& text, int code) {
    messages::Show(QString("IJL ERROR: [%1] - %2").arg(QString::number(code), text),
                   messages::Icon::Exclamation, "Intel(R) JPEG Library");
}

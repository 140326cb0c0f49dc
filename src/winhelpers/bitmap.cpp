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

bool Bitmap::CreateImage(int lWidth, int lHeight, int lChannels, QImage& image) {
    image = QImage(lWidth, lHeight, lChannels == 3 ? QImage::Format_BGR888 : QImage::Format_RGB32);
    image.fill(Qt::black);
    return !image.isNull();
}

bool Bitmap::Create(int lWidth, int lHeight, int lChannels) {
    CleanUp();
    return CreateImage(lWidth, lHeight, lChannels, image_);
}

void Bitmap::CleanUp() {
    painter_.reset();
    image_ = {};
}

QPainter* Bitmap::Painter() {
    if (image_.isNull()) return nullptr;
    if (!painter_) painter_.emplace(&image_).setTransform({1, 0, 0, -1, 0, qreal(height())});
    return &*painter_;
}

bool Bitmap::Load(const QString& Name) {
    CleanUp();
    if (paths::IsFile(Name)) {
        QImageReader reader(paths::ToHost(Name));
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

void Bitmap::PaintPicture(QPainter& lhDC, int lDestLeft, int lDestTop, int lDestWidth,
                          int lDestHeight, int lSrcLeft, int lSrcTop,
                          QPainter::CompositionMode eRop) const {
    // To Qt an empty area means all of the picture.
    if (lDestWidth == 0 || lDestHeight == 0) return;
    lhDC.save();
    lhDC.setCompositionMode(eRop);
    lhDC.drawImage(lDestLeft, lDestTop, image_.mirrored(), lSrcLeft, lSrcTop,
                   lDestWidth < 0 ? width() : lDestWidth, lDestHeight < 0 ? height() : lDestHeight);
    lhDC.restore();
}

bool bitmap_files::SaveJPG(const Bitmap& dib, const QString& filename) {
    QBuffer encoded;
    QImageWriter writer(&encoded, "jpeg");
    writer.setQuality(kJpegQuality);
    if (!writer.canWrite()) {
        ShowJpegError("Failed to initialise the IJL library", writer.error());
        return false;
    }
    try {
        if (!writer.write(dib.image().mirrored())) throw RunError(RunError::kInvalidPicture);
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

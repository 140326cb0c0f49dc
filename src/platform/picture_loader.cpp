#include "platform/picture_loader.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>

#include "platform/paths.h"

QImage PictureLoader::Load(const QString& path) {
    const QFileInfo file(paths::ToHost(path));
    if (!file.isFile()) return {};

    const qint64 modified = file.lastModified().toMSecsSinceEpoch();
    const auto known = cache_.constFind(file.filePath());
    if (known != cache_.cend() && known->modified == modified && known->size == file.size()) {
        return known->picture;
    }

    constexpr qsizetype kMostBytesKept = 32 << 20;
    qsizetype kept = 0;
    for (const Entry& entry : std::as_const(cache_)) kept += entry.picture.sizeInBytes();
    if (kept > kMostBytesKept) cache_.clear();

    QImageReader reader(file.filePath());
    reader.setDecideFormatFromContent(true);
    QImage picture = reader.read();
    // Qt takes a name such as logo@2x.png for a hint that is not meant here.
    picture.setDevicePixelRatio(1);
    cache_.insert(file.filePath(), {modified, file.size(), picture});
    return picture;
}

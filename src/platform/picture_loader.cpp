#include "platform/picture_loader.h"

#include <sys/stat.h>

#include <QFile>
#include <QImageReader>

#include "platform/files.h"
#include "platform/paths.h"

QImage PictureLoader::Load(const QString& path, std::optional<uid_t> named_by) {
    // What is read is the file that was opened, whatever its name leads to by then.
    const Descriptor opened = files::OpenNamed(path, named_by ? named_by : named_by_);
    struct stat status;
    if (!opened || fstat(opened.get(), &status) != 0) return {};

    const qint64 modified =
        qint64{status.st_mtim.tv_sec} * 1000 + status.st_mtim.tv_nsec / 1'000'000;
    const auto known = cache_.constFind(path);
    if (known != cache_.cend() && known->modified == modified && known->size == status.st_size &&
        known->device == status.st_dev && known->inode == status.st_ino) {
        return known->picture;
    }

    constexpr qsizetype kMostBytesKept = 32 << 20;
    qsizetype kept = 0;
    for (const Entry& entry : std::as_const(cache_)) kept += entry.picture.sizeInBytes();
    if (kept > kMostBytesKept) cache_.clear();

    QFile file;
    if (!file.open(opened.get(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) return {};
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    QImage picture = reader.read();
    // Qt takes a name such as logo@2x.png for a hint that is not meant here.
    picture.setDevicePixelRatio(1);
    cache_.insert(path, {modified, status.st_size, status.st_dev, status.st_ino, picture});
    return picture;
}

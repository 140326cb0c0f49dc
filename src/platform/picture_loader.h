#pragma once

#include <sys/types.h>

#include <optional>

#include <QHash>
#include <QImage>
#include <QString>

// Loads picture files. A logo that stands on every page is read, and embedded in a job, only once.
class PictureLoader {
public:
    // A null image when the file is missing or is no picture. The content tells the format. With
    // the owner of a document of another user's, a file that that user could not read is missing.
    QImage Load(const QString& path, std::optional<uid_t> named_by = std::nullopt);
    // Whose document the pictures to come are for, when they are not named with their own.
    void NamedBy(std::optional<uid_t> owner) { named_by_ = owner; }

private:
    struct Entry {
        qint64 modified, size;
        quint64 device, inode;
        QImage picture;
    };
    QHash<QString, Entry> cache_;
    std::optional<uid_t> named_by_;
};

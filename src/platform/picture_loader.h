#pragma once

#include <QHash>
#include <QImage>
#include <QString>

// Loads picture files. A logo that stands on every page is read, and embedded in a job, only once.
class PictureLoader {
public:
    // A null image when the file is missing or is no picture. The content tells the format.
    QImage Load(const QString& path);

private:
    struct Entry {
        qint64 modified, size;
        QImage picture;
    };
    QHash<QString, Entry> cache_;
};

#pragma once

#include <QImage>
#include <QStringList>

// The finished screen pages of a document. They are bitmaps in the temporary folder, so that memory
// does not grow with the document; they go when this object does.
class PageFiles {
public:
    PageFiles() = default;
    PageFiles(const PageFiles&) = delete;
    PageFiles& operator=(const PageFiles&) = delete;
    ~PageFiles() { KillTempFiles(); }

    // Gives the bitmap's path. Throws RunError when it could not be written.
    QString Store(int index, const QImage& picture);
    void KillTempFiles();

    int Count() const { return static_cast<int>(pages_.size()); }
    // On the screen, in logical pixels.
    QSize PageSize(int index) const { return pages_.at(index).size; }
    // A null image when the bitmap is gone.
    QImage Load(int index) const;

private:
    struct Entry {
        QString path;
        QSize size;
    };

    QList<Entry> pages_;
};

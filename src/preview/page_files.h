#pragma once

#include <deque>
#include <future>

#include <QImage>
#include <QStringList>

// The finished screen pages of a document. They are compressed pictures in the temporary folder, so
// that neither memory nor the folder grows much with the document; they go when this object does.
class PageFiles {
public:
    PageFiles() = default;
    PageFiles(const PageFiles&) = delete;
    PageFiles& operator=(const PageFiles&) = delete;
    ~PageFiles() { DeleteAll(); }

    // Gives the picture's path. Its file is written while the next page is drawn, unless it is to
    // be read at once. Throws RunError when this page or one stored before could not be written.
    QString Store(int index, const QImage& picture, bool read_at_once);
    // Waits until every page is written. Throws RunError when one could not be.
    void Finish();
    void DeleteAll();

    int Count() const { return static_cast<int>(pages_.size()); }
    // On the screen, in logical pixels.
    QSize PageSize(int index) const { return pages_.at(index).size; }
    // A null image when the file is gone.
    QImage Load(int index) const;

private:
    struct Entry {
        QString path;
        QSize size;
    };

    // Throws the first failure among the writes that it waits for.
    void Collect(std::size_t most_writing);

    QList<Entry> pages_;
    mutable std::deque<std::future<void>> writing_;  // the oldest first
};

#pragma once

#include <QString>

#include "platform/files.h"

class DesignElement;
class TrayElement;

// The temporary capture file that holds the pages of a merge. Every member may throw RunError.
class MergedFile {
public:
    MergedFile();
    MergedFile(const MergedFile&) = delete;
    MergedFile& operator=(const MergedFile&) = delete;
    // Deletes the file.
    ~MergedFile();

    const QString& Path() const { return path_; }

    void Write(DesignElement& element);
    void Landscape();
    void NewPage();
    void Close() { writer_.Close(); }

    // For a closed file that starts with this element's line. The bin is a field of fixed width, so
    // the line keeps its length.
    void ChangeBin(TrayElement& tray, int bin);

private:
    QString path_;
    FileWriter writer_;
};

#pragma once

#include <optional>

#include <QString>

#include "basics/run_error.h"
#include "platform/files.h"

// A document's text as a plain file. While it is not open, writing does nothing. A write that fails
// does not disturb the drawing: Close reports it.
class TextOutput {
public:
    // Replaces the file. Throws RunError.
    void Open(const QString& path);
    bool IsOpen() const { return file_.has_value(); }
    // Throws RunError when the file is not complete; it is closed either way.
    void Close();
    void Discard() { *this = {}; }

    // Box characters are written in their plain form.
    void Write(QStringView text);
    void EndLine();
    // Ends the line unless it is empty.
    void BreakLine();
    // Columns count from 1. One that was passed already is found on the next line.
    void Tab(int column);
    void FormFeed();

private:
    void Put(QByteArrayView bytes);

    std::optional<FileWriter> file_;
    std::optional<RunError> failure_;
    qsizetype line_length_ = 0;
};

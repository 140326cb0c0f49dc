#include "capture/text_output.h"

#include <algorithm>
#include <utility>

#include "basics/ansi.h"
#include "capture/box_chars.h"
#include "platform/paths.h"

void TextOutput::Open(const QString& path) {
    Discard();
    if (paths::IsFile(path)) files::Remove(path);
    file_.emplace(path);
}

void TextOutput::Close() {
    TextOutput closing = std::exchange(*this, {});
    if (closing.failure_) throw *closing.failure_;
    if (closing.file_) closing.file_->Close();
}

void TextOutput::Write(QStringView text) {
    if (IsOpen()) Put(ToAnsi(box_chars::PrintBoxText(text)));
}

void TextOutput::EndLine() { Put("\r\n"); }

void TextOutput::BreakLine() {
    if (line_length_ > 0) EndLine();
}

void TextOutput::Tab(int column) {
    if (!IsOpen()) return;
    const qsizetype before = std::max(column - 1, 0);
    if (line_length_ > before) EndLine();
    Put(QByteArray(before - line_length_, ' '));
}

void TextOutput::FormFeed() { Put("\f\r\n"); }

void TextOutput::Put(QByteArrayView bytes) {
    if (!IsOpen()) return;
    const qsizetype line_end = std::max(bytes.lastIndexOf('\r'), bytes.lastIndexOf('\n'));
    line_length_ = line_end < 0 ? line_length_ + bytes.size() : bytes.size() - line_end - 1;
    try {
        if (!failure_) file_->Write(bytes);
    } catch (const RunError& error) {
        failure_ = error;
    }
}

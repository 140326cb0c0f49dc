#include "capture/page.h"

#include <algorithm>
#include <utility>

#include <QFile>

#include "basics/ansi.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/printer.h"

void Page::StartDoc() {
    if (no_printers) return;
    if (!silent) {
        host_.KillTempFiles();
        ResetCanvas();
    }
    OpenTextOutput();
    text_queue_.clear();
    line_queue_.clear();
    print_x = print_y = 0;
    TakeNewSheet();
    host_.DocumentStarted();
}

void Page::ResetCanvas() {
    if (target == &canvas) canvas.Clear();
    target->ResetState();
    target->SetDrawWidth(2);
    CurrentPrinter().SetFontTransparent(true);
    if (OnScreen()) {
        page_index = 0;
        host_.HidePageViews();
    }
}

void Page::NewPage() {
    if (no_printers) return;
    if (sheet_ended_) StoreScreenPage();
    TurnSheet();
    print_y = 0;
    TakeNewSheet();
}

void Page::TurnSheet() {
    ShowPageNumber();
    FlushQueues();
    if (OnScreen()) {
        StoreScreenPage();
    } else {
        text_output_.FormFeed();
        CurrentPrinter().NewPage();
    }
}

void Page::StoreScreenPage() {
    sheet_ended_ = false;
    text_output_.FormFeed();
    host_.StorePage(page_index);
    host_.PagesFinished(++page_index);
}

void Page::TakeNewSheet() {
    cursor_ = {};
    marked_ = sheet_ended_ = device_changed_ = false;
    PaperChanged();
}

void Page::PaperChanged() {
    if (!marked_) page_height = CurrentPrinter().ScaleHeight();
}

void Page::BeginMark() {
    if (sheet_ended_) StoreScreenPage();
    if (std::exchange(device_changed_, false)) TurnSheet();
    marked_ = true;
    ++marks_;
}

// The screen page is stored only when more is drawn, since a file usually ends here.
void Page::EndPrintJob() {
    FlushQueues();
    CurrentPrinter().EndDoc();
    const bool ended = OnScreen() && (marked_ || sheet_ended_);
    TakeNewSheet();
    sheet_ended_ = ended;
}

bool Page::CheckPageDepth() { return !no_printers && print_y + LineHeight() > page_height; }

int Page::CurrentPage() const {
    if (no_printers) return 0;
    return OnScreen() ? page_index + 1 : CurrentPrinter().Page();
}

void Page::FlushQueues() {
    const Surface::Saved saved(*target);
    PaintQueuedTexts();
    PaintQueuedLines();
}

void Page::BeginReplay(const QString& file) {
    if (file == last_replay_.file) {
        carried_ = last_replay_.carried;
        scale_mode = last_replay_.scale_mode;
    } else {
        last_replay_ = {file, carried_, scale_mode};
    }
}

QPointF Page::OnCanvas(QPointF place) const {
    return OnScreen() ? place + QPointF(left_gap, top_gap) : place;
}

void Page::OpenTextOutput() {
    if (text_file.isEmpty() || text_output_.IsOpen()) return;
    try {
        text_output_.Open(text_file);
    } catch (const RunError& error) {
        messages::Show("File " + text_file + " would not open.\r\n" + error.description());
    }
}

QString Page::CloseTextOutput() {
    const QString path = std::exchange(text_file, {});
    if (!text_output_.IsOpen()) return {};
    try {
        text_output_.Close();
        return path;
    } catch (const RunError& error) {
        messages::Show("File " + path + " could not be written.\r\n" + error.description());
        return {};
    }
}

void Page::DiscardTextOutput() {
    text_file.clear();
    text_output_.Discard();
}

void Page::TraceIn(const QString& entry) {
    const QByteArray line = QByteArray(std::max(++trace_depth_, 0), '|') + ToAnsi(entry) + "\r\n";
    QFile file(paths::ToHost(paths::TempFolder()) + "/trace.txt");
    // As every file of the temporary folder, the user's alone.
    if (!file.open(QIODevice::Append, QFile::ReadOwner | QFile::WriteOwner) ||
        file.write(line) != line.size() || !file.flush()) {
        throw RunError(RunError::kFileAccess);
    }
}

#include "capture/page.h"

#include <algorithm>
#include <utility>

#include <QFile>

#include "basics/ansi.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/printer.h"

void Page::StartDoc() {
    if (NoPrinters) return;
    if (!Silent) {
        host_.KillTempFiles();
        ResetCanvas();
    }
    OpenTextOutput();
    TextQueue_.clear();
    LineQueue_.clear();
    PrintX = PrintY = 0;
    TakeNewSheet();
    host_.DocumentStarted();
}

void Page::ResetCanvas() {
    if (Canvas == &picCanvas) picCanvas.Clear();
    Canvas->ResetState();
    Canvas->SetDrawWidth(2);
    CurrentPrinter().SetFontTransparent(true);
    if (OnScreen()) {
        PageIndex = 0;
        host_.HidePageViews();
    }
}

void Page::NewPage() {
    if (NoPrinters) return;
    if (sheet_ended_) StoreScreenPage();
    TurnSheet();
    PrintY = 0;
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
    host_.StorePage(PageIndex);
    host_.PagesFinished(++PageIndex);
}

void Page::TakeNewSheet() {
    cursor_ = {};
    marked_ = sheet_ended_ = device_changed_ = false;
    PaperChanged();
}

void Page::PaperChanged() {
    if (!marked_) PageHeight = CurrentPrinter().ScaleHeight();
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

bool Page::CheckPageDepth() { return !NoPrinters && PrintY + LineHeight() > PageHeight; }

int Page::CurrentPage() const {
    if (NoPrinters) return 0;
    return OnScreen() ? PageIndex + 1 : CurrentPrinter().Page();
}

void Page::FlushQueues() {
    const Surface::Saved saved(*Canvas);
    PaintQueuedTexts();
    PaintQueuedLines();
}

void Page::BeginReplay(const QString& file) {
    if (file == last_replay_.file) {
        carried_ = last_replay_.carried;
        ScaleMode = last_replay_.scale_mode;
    } else {
        last_replay_ = {file, carried_, ScaleMode};
    }
}

QPointF Page::OnCanvas(QPointF place) const {
    return OnScreen() ? place + QPointF(LeftGap, TopGap) : place;
}

void Page::OpenTextOutput() {
    if (TextFile.isEmpty() || text_output_.IsOpen()) return;
    try {
        text_output_.Open(TextFile);
    } catch (const RunError& error) {
        messages::Show("File " + TextFile + " would not open.\r\n" + error.description());
    }
}

QString Page::CloseTextOutput() {
    const QString path = std::exchange(TextFile, {});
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
    TextFile.clear();
    text_output_.Discard();
}

void Page::TraceIn(const QString& s) {
    const QByteArray line = QByteArray(std::max(++trace_depth_, 0), '|') + ToAnsi(s) + "\r\n";
    QFile file(paths::ToHost(paths::TempFolder()) + "/trace.txt");
    // As every file of the temporary folder, the user's alone.
    if (!file.open(QIODevice::Append, QFile::ReadOwner | QFile::WriteOwner) ||
        file.write(line) != line.size() || !file.flush()) {
        throw RunError(RunError::kFileAccess);
    }
}

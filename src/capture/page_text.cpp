#include <algorithm>

#include "basics/ansi.h"
#include "capture/box_chars.h"
#include "capture/page.h"
#include "platform/printer.h"

namespace {

// In a text, each of these is followed by the character whose code is the tab's number.
constexpr QChar kVerticalTab(0);
constexpr QChar kHorizontalTab(1);

constexpr double kDefaultFontSize = 8;
// Text stands this many millimetres higher on screen than on paper.
constexpr double kScreenLift = 1;

QString TabCode(QChar kind, int n) {
    if (n < 0 || n > 255) throw RunError(RunError::kInvalidCall);
    return QString(kind) + AnsiChar(n);
}

// The text before the first of either character.
QStringView UpTo(QStringView text, QChar one, QChar other) {
    return {text.begin(),
            std::ranges::find_if(text, [=](QChar c) { return c == one || c == other; })};
}

}  // namespace

QString Page::HTab(int n) { return TabCode(kHorizontalTab, n); }

QString Page::VTab(int n) { return TabCode(kVerticalTab, n); }

// A size of 0 stands for "not set".
void Page::fontSize(double vNewValue) {
    if (NoPrinters) return;
    const double size = vNewValue == 0 ? kDefaultFontSize : vNewValue;
    if (!Canvas->SetFontSize(size)) throw RunError(RunError::kInvalidPropertyValue);
    CurrentPrinter().SetFontSize(size);
    carried_.font_size = size;
}

// Also puts the stored size in force, whatever the canvas defaults or an element left.
double Page::LineHeight() {
    fontSize(carried_.font_size);
    CurrentPrinter().SetFontName(Canvas->CurrentFont().name);
    return Canvas->TextHeight(u"Z");
}

void Page::PrintText(const QString& str, const QString& codastr) {
    if (NoPrinters) return;
    if (CheckPageDepth()) NewPage();
    CurrentPrinter().SetFontTransparent(true);

    cursor_ = {PrintX, PrintY + carried_.TextYAdjust};
    double lift = kScreenLift;
    int rows = 1;
    for (QStringView rest = str;;) {
        const QStringView run = UpTo(rest, kHorizontalTab, kVerticalTab);
        rows += PrintRows(run, lift);
        text_output_.Write(run);
        rest = rest.sliced(run.size());
        if (rest.size() < 2) break;

        const int n = AnsiCode(rest[1]);
        if (rest[0] == kHorizontalTab) {
            cursor_.setX(n * double{carried_.HTabWidth});
            text_output_.Tab(n);
        } else {
            cursor_.setY(n * double{carried_.VTabHeight});
            lift = 0;
            text_output_.BreakLine();
        }
        rest = rest.sliced(2);
    }

    if (codastr.isEmpty()) {
        PrintY += rows * Canvas->TextHeight(u"Z");
        cursor_ = {0, PrintY};
        text_output_.EndLine();
    }
    PrintX = cursor_.x();
}

// Gives the number of line breaks. Rows after a break start at the edge of the printable area.
int Page::PrintRows(QStringView text, double lift) {
    for (int breaks = 0;; ++breaks) {
        const QStringView row = UpTo(text, '\r', '\n');
        PrintRun(row, lift);
        text = text.sliced(row.size());
        if (text.isEmpty()) return breaks;
        text = text.sliced(text.startsWith(u"\r\n") ? 2 : 1);
        cursor_ = {0, cursor_.y() + Canvas->TextHeight(u"Z")};
    }
}

void Page::PrintRun(QStringView run, double lift) {
    if (run.isEmpty()) return;
    BeginMark();
    if (OnScreen()) {
        QueueText(OnCanvas(cursor_) - QPointF(0, lift), run);
        cursor_.rx() += box_chars::PrintedWidth(*Canvas, run);
    } else {
        Canvas->MoveTo(cursor_.x(), cursor_.y());
        box_chars::PrintBoxText(*Canvas, run, u";");
        cursor_.setX(Canvas->CurrentX());
    }
}

void Page::QueueText(QPointF place, QStringView run) {
    Canvas->BeginSheet();
    TextQueue_.push_back(
        {place, run.toString(), Canvas->CurrentFont(), Canvas->CurrentState().fore_color});
}

void Page::PaintQueuedTexts() {
    for (const QueuedText& text : TextQueue_) {
        Canvas->SetFont(text.font);
        Canvas->SetForeColor(text.colour);
        Canvas->MoveTo(text.place.x(), text.place.y());
        box_chars::PrintBoxText(*Canvas, text.run, u";");
    }
    TextQueue_.clear();
}

void Page::RightJustify(float x, float y, const QString& theStr) {
    if (NoPrinters || theStr.isEmpty()) return;
    const QPointF start(ScaleConvert(x) - Canvas->TextWidth(theStr), ScaleConvert(y));
    BeginMark();
    CurrentPrinter().SetFontTransparent(true);

    const Surface::Saved saved(*Canvas);
    const QPointF place = OnCanvas(start);
    Canvas->MoveTo(place.x(), place.y());
    box_chars::PrintBoxText(*Canvas, theStr, u";");
}

void Page::Locate(float Col, float Row) {
    cursor_ = {ScaleConvert(Col), ScaleConvert(Row)};
    PrintX = cursor_.x();
    PrintY = cursor_.y();
}

void Page::Locate_LineCol(float Col, float line) {
    cursor_.rx() = PrintX = Col * Canvas->TextWidth(u"Z");
    if (line != -1) cursor_.ry() = PrintY = line * Canvas->TextHeight(u"Z");
}

void Page::Locate_Increment(float Col, float Row) {
    cursor_ += QPointF(ScaleConvert(Col), ScaleConvert(Row));
    PrintX = cursor_.x();
    PrintY = cursor_.y();
}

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
void Page::SetFontSize(double points) {
    if (no_printers) return;
    const double size = points == 0 ? kDefaultFontSize : points;
    if (!target->SetFontSize(size)) throw RunError(RunError::kInvalidPropertyValue);
    CurrentPrinter().SetFontSize(size);
    carried_.font_size = size;
}

// Also puts the stored size in force, whatever the canvas defaults or an element left.
double Page::LineHeight() {
    SetFontSize(carried_.font_size);
    CurrentPrinter().SetFontName(target->CurrentFont().name);
    return target->TextHeight(u"Z");
}

void Page::PrintText(const QString& text, const QString& terminator) {
    if (no_printers) return;
    if (CheckPageDepth()) NewPage();
    CurrentPrinter().SetFontTransparent(true);

    cursor_ = {print_x, print_y + carried_.text_y_adjust};
    double lift = kScreenLift;
    int rows = 1;
    for (QStringView rest = text;;) {
        const QStringView run = UpTo(rest, kHorizontalTab, kVerticalTab);
        rows += PrintRows(run, lift);
        text_output_.Write(run);
        rest = rest.sliced(run.size());
        if (rest.size() < 2) break;

        const int n = AnsiCode(rest[1]);
        if (rest[0] == kHorizontalTab) {
            cursor_.setX(n * double{carried_.htab_width});
            text_output_.Tab(n);
        } else {
            cursor_.setY(n * double{carried_.vtab_height});
            lift = 0;
            text_output_.BreakLine();
        }
        rest = rest.sliced(2);
    }

    if (terminator.isEmpty()) {
        print_y += rows * target->TextHeight(u"Z");
        cursor_ = {0, print_y};
        text_output_.EndLine();
    }
    print_x = cursor_.x();
}

// Gives the number of line breaks. Rows after a break start at the edge of the printable area.
int Page::PrintRows(QStringView text, double lift) {
    for (int breaks = 0;; ++breaks) {
        const QStringView row = UpTo(text, '\r', '\n');
        PrintRun(row, lift);
        text = text.sliced(row.size());
        if (text.isEmpty()) return breaks;
        text = text.sliced(text.startsWith(u"\r\n") ? 2 : 1);
        cursor_ = {0, cursor_.y() + target->TextHeight(u"Z")};
    }
}

void Page::PrintRun(QStringView run, double lift) {
    if (run.isEmpty()) return;
    BeginMark();
    if (OnScreen()) {
        QueueText(OnCanvas(cursor_) - QPointF(0, lift), run);
        cursor_.rx() += box_chars::PrintedWidth(*target, run);
    } else {
        target->MoveTo(cursor_.x(), cursor_.y());
        box_chars::PrintBoxText(*target, run, u";");
        cursor_.setX(target->CurrentX());
    }
}

void Page::QueueText(QPointF place, QStringView run) {
    target->BeginSheet();
    text_queue_.push_back(
        {place, run.toString(), target->CurrentFont(), target->CurrentState().fore_colour});
}

void Page::PaintQueuedTexts() {
    for (const QueuedText& text : text_queue_) {
        target->SetFont(text.font);
        target->SetForeColour(text.colour);
        target->MoveTo(text.place.x(), text.place.y());
        box_chars::PrintBoxText(*target, text.run, u";");
    }
    text_queue_.clear();
}

void Page::RightJustify(float x, float y, const QString& text) {
    if (no_printers || text.isEmpty()) return;
    const QPointF start(ScaleConvert(x) - target->TextWidth(text), ScaleConvert(y));
    BeginMark();
    CurrentPrinter().SetFontTransparent(true);

    const Surface::Saved saved(*target);
    const QPointF place = OnCanvas(start);
    target->MoveTo(place.x(), place.y());
    box_chars::PrintBoxText(*target, text, u";");
}

void Page::Locate(float column, float row) {
    cursor_ = {ScaleConvert(column), ScaleConvert(row)};
    print_x = cursor_.x();
    print_y = cursor_.y();
}

void Page::LocateCell(float column, float row) {
    cursor_.rx() = print_x = column * target->TextWidth(u"Z");
    if (row != -1) cursor_.ry() = print_y = row * target->TextHeight(u"Z");
}

void Page::LocateIncrement(float dx, float dy) {
    cursor_ += QPointF(ScaleConvert(dx), ScaleConvert(dy));
    print_x = cursor_.x();
    print_y = cursor_.y();
}

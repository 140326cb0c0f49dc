#include <algorithm>
#include <string_view>

#include <QScopedValueRollback>

#include "basics/ansi.h"
#include "basics/numbers.h"
#include "basics/trace.h"
#include "capture/capture_line.h"
#include "capture/page.h"
#include "capture/print_preview_interface.h"
#include "platform/messages.h"
#include "platform/printer.h"

namespace {

using Params = const CaptureLine&;

constexpr char kEndOfText = 0x1A;  // Ctrl-Z, with which some writers end a file

// The document's font and colours outlast a change of printer or paper, on either target.
template <typename Change>
void ChangePaper(Page& page, Change change) {
    const Surface::Saved saved(*page.target);
    change();
    page.PaperChanged();
}

void SetLandscape(Page& page, bool mode) {
    ChangePaper(page, [&] { page.Host().SetLandscape(mode); });
}

void SetPrinter(Page& page, Params p) {
    const auto integer = [&](int n) { return ToInteger(p.StrictNumber(n)); };
    const QString before = CurrentPrinter().DeviceName();
    ChangePaper(page,
                [&] { page.Host().SetUserPrinter(p.Text(1), integer(2), integer(3), integer(4)); });
    if (CurrentPrinter().DeviceName() != before) page.DeviceChanged();
}

void LoadElement(Page& page, Params p) { page.Host().LoadElement(FromAnsi(p.Word()), p.Bytes(1)); }

void LoadTray(Page& page, Params p) {
    ChangePaper(page, [&] { LoadElement(page, p); });
}

void DrawElement(Page& page, Params p) {
    page.BeginMark();
    LoadElement(page, p);
}

struct Command {
    std::string_view word;
    std::optional<char> alias;
    void (*run)(Page&, Params);
};

// clang-format off
constexpr Command kCommands[] = {
    {"ENDDOC",       {},  [](Page& page, Params) { page.EndPrintJob(); }},
    {"PORTRAIT",     {},  [](Page& page, Params) { SetLandscape(page, false); }},
    {"LANDSCAPE",    {},  [](Page& page, Params) { SetLandscape(page, true); }},
    {"YADJUST",      'A', [](Page& page, Params p) { page.YAdjust(ToSingle(p.StrictNumber(1))); }},
    {"YADJUSTLINES", '2', [](Page& page, Params p) {
        page.YAdjustLines(ToSingle(p.StrictNumber(1))); }},
    {"PRINTER",      'B', SetPrinter},
    {"VERSION",      {},  [](Page&, Params) {}},

    {"BOXEXTENDED",          {}, DrawElement},
    {"LINEEXTENDED",         {}, DrawElement},
    {"IMAGEEXTENDED",        {}, DrawElement},
    {"TEXTEXTENDED",         {}, DrawElement},
    {"VAREXTENDED",          {}, DrawElement},
    {"CIRCLEEXTENDED",       {}, DrawElement},
    {"STREAMEXTENDED",       {}, DrawElement},
    {"NOADJUSTMENTEXTENDED", {}, LoadElement},
    {"NOPAGENUMBEREXTENDED", {}, LoadElement},
    {"TRAYEXTENDED",         {}, LoadTray},
    {"BAREXTENDED",          {}, DrawElement},

    {"WINDOWSTATE",  'C', [](Page& page, Params p) { page.Host().WindowState(p.Integer(1)); }},
    {"LOCATEINC",    'D', [](Page& page, Params p) {
        page.LocateIncrement(p.Single(1), p.Single(2)); }},
    {"LOCATELC",     'E', [](Page& page, Params p) {
        page.LocateCell(p.Single(1), p.Single(2)); }},
    {"PREVIEWSIZE",  'F', [](Page& page, Params p) {
        ChangePaper(page, [&] { page.Host().PreviewSize(p.Integer(1), true); }); }},
    {"RIGHTJUSTIFY", 'G', [](Page& page, Params p) {
        page.RightJustify(p.Single(1), p.Single(2), p.Text(3)); }},
    {"SETVTAB",      'H', [](Page& page, Params p) { page.SetVTabs(p.Single(1)); }},
    {"SETHTAB",      'I', [](Page& page, Params p) { page.SetHTabs(p.Single(1)); }},
    {"IMAGE",        'J', [](Page& page, Params p) {
        page.Image(p.Single(1), p.Single(2), p.Text(3)); }},
    {"SCALEMODE",    'K', [](Page& page, Params p) { page.scale_mode = p.Integer(1); }},
    {"PAGENUMBERS",  'L', [](Page& page, Params p) { page.page_numbers = p.Flag(1); }},
    {"BOX",          'M', [](Page& page, Params p) {
        page.Box(p.Single(1), p.Single(2), p.Single(3), p.Single(4), p.Long(5), p.Long(6)); }},
    {"CIRCLE",       'N', [](Page& page, Params p) {
        page.DrawCircle(p.Single(1), p.Single(2), p.Single(3), p.Long(4)); }},
    {"FILLSTYLE",    'O', [](Page& page, Params p) { page.SetFillStyle(p.Integer(1)); }},
    {"FILLCOLOR",    'P', [](Page& page, Params p) { page.SetFillColour(p.Long(1)); }},
    {"LINE",         'Q', [](Page& page, Params p) {
        page.Draw(p.Single(1), p.Single(2), p.Single(3), p.Single(4), p.Long(5), p.Integer(6),
                  p.Text(7)); }},
    {"NEWPAGE",      'R', [](Page& page, Params) { page.NewPage(); }},
    {"PRINTTEXT",    'S', [](Page& page, Params p) { page.PrintText(p.Text(1), p.Text(2)); }},

    {"FONTNAME",       'T', [](Page& page, Params p) { page.target->SetFontName(p.Text(1)); }},
    {"FONTSIZE",       'U', [](Page& page, Params p) { page.SetFontSize(p.Number(1)); }},
    {"FONTBOLD",       'V', [](Page& page, Params p) { page.target->SetFontBold(p.Flag(1)); }},
    {"FONTITALIC",     'W', [](Page& page, Params p) { page.target->SetFontItalic(p.Flag(1)); }},
    {"FONTUNDERLINE",  'X', [](Page& page, Params p) { page.target->SetFontUnderline(p.Flag(1)); }},
    {"FONTSTRIKETHRU", 'Y', [](Page& page, Params p) {
        page.target->SetFontStrikeThru(p.Flag(1)); }},
    {"LOCATE",         'Z', [](Page& page, Params p) { page.Locate(p.Single(1), p.Single(2)); }},
    {"FORECOLOR",      '1', [](Page& page, Params p) { page.target->SetForeColour(p.Long(1)); }},
};
// clang-format on

// The command words of a file that are not known. The first few are shown as they come, each cut
// short, and then how many more there were: a damaged file can hold thousands, and one word can be
// as long as a line.
class UnknownWords {
public:
    // Counted only, when `shown` is false.
    UnknownWords(const QString& file, int& count, bool shown)
        : file_(file), count_(count), shown_(shown) {}

    void Add(QByteArrayView word) {
        if (++count_ > kShown || !shown_) return;
        const QString shown = word.size() > kLongestShown
                                  ? FromAnsi(word.first(kLongestShown)) + QChar(0x2026)
                                  : FromAnsi(word);
        messages::Show(file_ + ": Unknown print capture command: " + shown,
                       messages::Icon::Critical);
    }

    // Once the file has been played.
    void End() const {
        if (count_ <= kShown || !shown_) return;
        const int more = count_ - kShown;
        messages::Show(file_ + QStringLiteral(": %1 more unknown print capture %2 passed over")
                                   .arg(more)
                                   .arg(more == 1 ? "command was" : "commands were"),
                       messages::Icon::Critical);
    }

private:
    static constexpr int kShown = 5;
    static constexpr qsizetype kLongestShown = 40;

    QString file_;
    int& count_;
    bool shown_;
};

// False for a command word that is not known, which is skipped.
bool RunCommand(Page& page, const CaptureLine& line) {
    const std::string_view word(line.Word().data(), line.Word().size());
    const auto command = std::ranges::find_if(kCommands, [&](const Command& candidate) {
        return word.size() == 1 ? candidate.alias == word.front() : candidate.word == word;
    });
    if (command == std::end(kCommands)) return false;
    command->run(page, line);
    return true;
}

bool IsBlank(QByteArrayView line) {
    return std::ranges::all_of(
        line, [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == kEndOfText; });
}

bool RestIsBlank(LineReader& reader) {
    try {
        while (const std::optional<QByteArray> line = reader.ReadLine()) {
            if (!IsBlank(*line)) return false;
        }
    } catch (const RunError&) {
        return false;  // the next read tells why
    }
    return true;
}

// Gives the reason for stopping at this line, if there is one.
std::optional<QString> PlayLine(Page& page, QByteArrayView text, UnknownWords& unknown) {
    if (page.aborted) return "The job was stopped";
    const std::optional<CaptureLine> line = CaptureLine::Parse(text);
    if (!line) return "Not a print capture command";
    try {
        if (!RunCommand(page, *line)) unknown.Add(line->Word());
    } catch (const RunError& error) {
        return error.description();
    }
    return std::nullopt;
}

// Gives the reason to believe that a line which played is not all that was meant, if there is one.
std::optional<QString> Damage(QByteArrayView text, bool ended) {
    text = text.trimmed();
    // No parameter holds a line feed, so what follows one is further lines that went unread.
    if (text.contains('\n')) return "Lines must end in CR LF";
    // A last line may lack its line end, but no writer leaves half a character.
    const qsizetype comma = text.lastIndexOf(',');
    if (!ended && comma >= 0 && text.sliced(comma + 1).size() % 2 != 0) {
        return "The file ends in the middle of a command";
    }
    return std::nullopt;
}

std::optional<QString> PlayFile(Page& page, const QString& path, UnknownWords& unknown) {
    LineReader reader(path);
    page.BeginReplay(path);
    SetLandscape(page, false);
    std::optional<QString> shortfall;
    const auto next = [&]() -> std::optional<QByteArray> {
        try {
            return reader.ReadLine();
        } catch (const RunError& error) {
            if (!shortfall) {
                shortfall = QString("Cut short at line %1: ").arg(reader.LineNumber()) +
                            error.description();
            }
            return std::nullopt;
        }
    };
    while (std::optional<QByteArray> line = next()) {
        const int number = reader.LineNumber();
        if (IsBlank(*line) && RestIsBlank(reader)) break;
        while (line->endsWith(kEndOfText)) line->chop(1);

        const std::optional<QString> stop = PlayLine(page, *line, unknown);
        const std::optional<QString> reason = stop ? stop : Damage(*line, reader.LineEnded());
        if (reason && !shortfall)
            shortfall = QString("Cut short at line %1: ").arg(number) + *reason;
        if (stop) break;
    }
    return shortfall;
}

}  // namespace

std::optional<QString> PrintPreviewInterface::Replay(const QString& path, const QString& shown_as,
                                                     bool tell_unknown) {
    if (IsBusy()) {
        trace::Print("Replay 1");
        return "Another recording or replay is under way";
    }
    const QScopedValueRollback busy(replaying_, true);
    skipped_ = 0;
    const QString file = path.isEmpty() ? file_path_ : path;
    UnknownWords unknown(shown_as.isEmpty() ? file : shown_as, skipped_, tell_unknown);
    const auto played = [&]() -> std::optional<QString> {
        try {
            return PlayFile(*page_, file, unknown);
        } catch (const RunError& error) {
            return error.description();
        } catch (const std::bad_alloc&) {
            return "Out of memory";
        }
    }();
    unknown.End();
    return played;
}

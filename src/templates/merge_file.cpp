#include "templates/merge_file.h"

#include <algorithm>
#include <array>
#include <vector>

#include "basics/ansi.h"
#include "basics/numbers.h"
#include "basics/run_error.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace {

struct Section {
    const char* header;
    QStringList lines{};
    QList<int> line_numbers{};  // in the file
    bool ended = false;  // of a section that occurs twice, only the first block with data counts
};

// A header line after which data lines go to no section: one that is not known, or one whose
// section has had its block.
struct Lost {
    QString header;
    int line_number;
    int data_lines = 0;  // not counting empty ones
};

struct Sections {
    std::array<Section, 3> sections{{{"[REPORT]"}, {"[STATIC]"}, {"[STREAM]"}}};
    std::vector<Lost> lost;
};

// Tabs stay: they separate the raw files.
QByteArrayView WithoutBlanks(QByteArrayView text) {
    while (text.startsWith(' ')) text = text.sliced(1);
    while (text.endsWith(' ')) text.chop(1);
    return text;
}

// A line of the file as a reason names it, which must stay short however long the line is.
QString LineOfFile(int number, const QString& text) {
    constexpr qsizetype kShown = 40;
    const QString shown = text.size() > kShown ? text.left(kShown) + "..." : text;
    return QStringLiteral("line %1, \"%2\",").arg(number).arg(shown);
}

Sections ReadSections(const QString& path) {
    Sections read;
    std::array<Section, 3>& sections = read.sections;
    Section* current = &sections.front();
    bool lost = false;  // the data lines go to the last of read.lost
    // Before any known header or data line, a bracket line is taken for a title, or for a report
    // header written in the wrong case, and the report lines follow it.
    bool at_top = true;
    LineReader reader(path, LineReader::HandEdited);
    const auto next = [&reader] {
        try {
            return reader.ReadLine();
        } catch (const RunError& error) {
            throw MergeFileCutShort(error.number(), QString("Cut short at line %1: %2")
                                                        .arg(reader.LineNumber())
                                                        .arg(error.description()));
        }
    };
    while (const std::optional<QByteArray> raw = next()) {
        const QByteArrayView line = WithoutBlanks(*raw);
        if (line.startsWith('[')) {
            current->ended = !current->lines.isEmpty();
            const auto known = std::ranges::find_if(
                sections, [&](const Section& section) { return line == section.header; });
            if (known != sections.end()) current = &*known;
            lost = known != sections.end() ? current->ended : !at_top;
            if (lost) read.lost.emplace_back(FromAnsi(line), reader.LineNumber());
            at_top = at_top && known == sections.end();
        } else if (line.startsWith('\'')) {
            continue;
        } else if (lost) {
            if (!line.isEmpty()) ++read.lost.back().data_lines;
        } else {
            current->lines.append(FromAnsi(line));
            current->line_numbers.append(reader.LineNumber());
            at_top = false;
        }
    }
    return read;
}

// 0, nothing and words give one copy, and so does a number below 0.
std::optional<int> CopiesFrom(const QString& text) {
    try {
        return std::max<int>(ToInteger(LeadingNumber(text)), 1);
    } catch (const RunError&) {
        return std::nullopt;
    }
}

std::optional<QString> LostData(const std::vector<Lost>& lost) {
    const auto first = std::ranges::find_if(lost, [](const Lost& at) { return at.data_lines > 0; });
    if (first == lost.end()) return std::nullopt;
    const QString where = LineOfFile(first->line_number, first->header);
    QString reason = first->data_lines == 1
                         ? "the data line under " + where + " belongs to no section"
                         : QStringLiteral("the %1 data lines under ").arg(first->data_lines) +
                               where + " belong to no section";
    int further = 0;
    for (auto at = first + 1; at != lost.end(); ++at) further += at->data_lines;
    if (further > 0) reason += QStringLiteral(", nor do %1 more further on").arg(further);
    return reason;
}

}  // namespace

MergeData MergeData::Read(const QString& path) {
    auto [sections, lost] = ReadSections(path);
    auto& [report, statics, stream] = sections;
    MergeData data;
    const auto report_line = [&report](int position) {
        return LineOfFile(report.line_numbers.at(position), report.lines.at(position));
    };
    std::optional<QString> fault;
    if (!report.lines.value(0).isEmpty()) data.template_name = report.lines.first();
    data.printer = report.lines.value(1);
    if (const std::optional<int> copies = CopiesFrom(report.lines.value(2))) {
        data.copies = *copies;
    } else {
        fault = "the number of copies on " + report_line(2) + " is out of range";
    }
    data.raw_files = report.lines.value(3).split('\t', Qt::SkipEmptyParts);
    data.last_copy_tray = report.lines.value(4);
    // The tray is read only for the last of several copies.
    if (!fault && data.copies > 1 && !data.last_copy_tray.isEmpty() &&
        !ParseInteger(data.last_copy_tray)) {
        fault = "the last copy's tray on " + report_line(4) + " is not a bin number";
    }
    if (!fault) fault = LostData(lost);
    if (fault) data.not_understood = "the merge file is not understood: " + *fault;
    data.static_pairs = std::move(statics.lines);
    data.stream_lines = std::move(stream.lines);
    return data;
}

bool MergeData::HoldsData() const {
    const auto pair = [](const QString& line) { return !line.isEmpty() && !IsBreakLine(line); };
    return std::ranges::any_of(static_pairs, pair) || std::ranges::any_of(stream_lines, pair);
}

QStringView PairName(QStringView pair) {
    const qsizetype tilde = pair.indexOf(u'~');
    return tilde < 0 ? pair : pair.first(tilde);
}

bool HasBlankValue(QStringView pair) {
    const QStringView value = PairName(pair.mid(PairName(pair).size() + 1));
    return std::ranges::all_of(value, [](QChar character) { return character == u' '; });
}

QString CompleteMergePath(const QString& path, const QString& drive) {
    const bool anchored = path.mid(1, 1) == ":" || path.startsWith("\\\\") || path.startsWith('/');
    if (anchored || paths::IsFile(path)) return path;
    return drive + (path.startsWith('\\') ? "" : "\\") + path;
}

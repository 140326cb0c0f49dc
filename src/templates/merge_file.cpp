#include "templates/merge_file.h"

#include <algorithm>
#include <array>
#include <limits>

#include "basics/ansi.h"
#include "basics/globals.h"
#include "basics/numbers.h"
#include "basics/run_error.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace {

struct Section {
    const char* header;
    QStringList lines{};
    bool ended = false;  // of a section that occurs twice, only the first block with data counts
};

struct Sections {
    std::array<Section, 3> sections{{{"[REPORT]"}, {"[STATIC]"}, {"[STREAM]"}}};
    int dropped = 0;
};

// Tabs stay: they separate the raw files.
QByteArrayView WithoutBlanks(QByteArrayView text) {
    while (text.startsWith(' ')) text = text.sliced(1);
    while (text.endsWith(' ')) text.chop(1);
    return text;
}

Sections ReadSections(const QString& path) {
    Sections read;
    std::array<Section, 3>& sections = read.sections;
    Section* current = &sections.front();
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
            for (Section& section : sections) {
                if (line == QByteArrayView(section.header)) current = &section;
            }
        } else if (line.startsWith('\'')) {
            continue;
        } else if (current->ended) {
            if (!line.isEmpty()) ++read.dropped;
        } else {
            current->lines.append(FromAnsi(line));
        }
    }
    return read;
}

int CopiesFrom(const QString& text) {
    const int copies = ClampToLong(Val(text));
    return copies >= 1 && copies <= std::numeric_limits<std::int16_t>::max() ? copies : 1;
}

}  // namespace

MergeData MergeData::Read(const QString& path) {
    auto [sections, dropped] = ReadSections(path);
    auto& [report, statics, stream] = sections;
    MergeData data;
    data.dropped_lines = dropped;
    if (!report.lines.value(0).isEmpty()) data.template_name = report.lines.first();
    data.printer = report.lines.value(1);
    data.copies = CopiesFrom(report.lines.value(2));
    data.raw_files = report.lines.value(3).split('\t', Qt::SkipEmptyParts);
    data.last_copy_tray = report.lines.value(4);
    data.static_pairs = std::move(statics.lines);
    data.stream_lines = std::move(stream.lines);
    return data;
}

bool MergeData::HoldsData() const {
    const auto pair = [](const QString& line) { return !line.isEmpty() && !IsBreakLine(line); };
    return dropped_lines > 0 || std::ranges::any_of(static_pairs, pair) ||
           std::ranges::any_of(stream_lines, pair);
}

QStringView PairName(QStringView pair) {
    const qsizetype tilde = pair.indexOf(u'~');
    return tilde < 0 ? pair : pair.first(tilde);
}

bool HasBlankValue(QStringView pair) {
    const QStringView value = PairName(pair.mid(PairName(pair).size() + 1));
    return std::ranges::all_of(value, [](QChar character) { return character == u' '; });
}

QString CompleteMergePath(const QString& path) {
    const bool anchored = path.mid(1, 1) == ":" || path.startsWith("\\\\") || path.startsWith('/');
    if (anchored || paths::IsFile(path)) return path;
    return mStartUp::gStartupDrive + (path.startsWith('\\') ? "" : "\\") + path;
}

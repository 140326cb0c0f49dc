#include "capture/box_chars.h"

#include <algorithm>
#include <string_view>

#include "basics/trace.h"
#include "platform/fonts.h"
#include "platform/paths.h"
#include "platform/surface.h"

namespace box_chars {
namespace {

// The 48 box characters follow each other from this code, in the order of the two tables.
constexpr char16_t kBoxCharacters = 176;
constexpr std::string_view kBoxGlyphs = "$$$*1IMD@<578EA,.20/)3GK96=;:4>NJLHFB?COP-+$(%'&";
constexpr std::string_view kBoxPlain = "---|++++++|+++++++++-++++++++-+++++++++++++-----";
static_assert(kBoxGlyphs.size() == 48 && kBoxPlain.size() == 48);

bool IsBox(QChar c) {
    return c.unicode() >= kBoxCharacters && c.unicode() < kBoxCharacters + kBoxGlyphs.size();
}

QString Translated(QStringView text, std::string_view table) {
    QString result = text.toString();
    for (QChar& c : result) {
        if (IsBox(c)) c = QLatin1Char(table[c.unicode() - kBoxCharacters]);
    }
    return result;
}

// Visits each stretch of one kind of character, spelled for its face and with that face selected.
template <typename Visit>
void ForEachRun(Surface& surface, QStringView text, Visit visit) {
    while (!text.isEmpty()) {
        const bool box = IsBox(text.front());
        const auto end = std::ranges::find(text, !box, IsBox);
        const QStringView run(text.begin(), end);
        if (box) {
            const QString face = surface.CurrentFont().name;
            surface.SetFontName(fonts::kBoxFace);
            visit(Translated(run, kBoxGlyphs));
            surface.SetFontName(face);
        } else {
            visit(run);
        }
        text = text.sliced(run.size());
    }
}

void InstallFontFile(const QString& name) { fonts::Install(paths::ProgramFolder() + '\\' + name); }

}  // namespace

void PrintBoxText(Surface& target, QStringView text, QStringView terminator) {
    ForEachRun(target, text, [&](QStringView run) { target.Print(run); });
    if (terminator != u";") target.EndLine();
}

QString PrintBoxText(QStringView text) { return Translated(text, kBoxPlain); }

double PrintedWidth(Surface& target, QStringView row) {
    double width = 0;
    ForEachRun(target, row, [&](QStringView run) { width += target.TextWidth(run); });
    return width;
}

void InstallFont() {
    trace::Step("InstallFont()");
    for (const QString& name : paths::Find(paths::ProgramFolder() + "\\*.ttf")) {
        InstallFontFile(name);
    }
    trace::Step("Install Font Ok");
}

}  // namespace box_chars

#include "shell/command_line.h"

#include <algorithm>
#include <string_view>

#include <QStringList>

#include "basics/numbers.h"

namespace {

// One character for one: QString::toUpper would turn the sharp s of a file name into "SS".
QString UpperCase(QString text) {
    for (QChar& character : text) character = character.toUpper();
    return text;
}

}  // namespace

std::vector<Switch> ParseCommandLine(const QString& line) {
    std::vector<Switch> switches;
    for (const QString& token : line.split(u' ', Qt::SkipEmptyParts)) {
        if (token.size() >= 2 && token[0] == u'/') {
            const QString argument = token.mid(2);
            switches.push_back({token[1].toUpper().toLatin1(), UpperCase(argument), argument});
        }
    }
    return switches;
}

void JobOptions::Apply(const Switch& given) {
    const QString& argument = given.argument;
    // clang-format off
    switch (given.letter) {
        case 'A': email = true; email_address = given.written; break;
        case 'B': dictionary_path = argument; break;
        case 'C': fax = true; fax_number = argument; scale = 100; break;
        case 'D': server_drive = argument; no_batch |= !IsDrive(argument); break;
        case 'E': fax_header_file = argument; break;
        case 'G': preview = designer = no_batch = true; break;
        case 'I': preview = true; break;
        case 'M': merge_file = argument; break;
        case 'N': no_install = true; break;
        case 'O': template_override = argument; break;
        case 'P': scale = std::clamp(ClampToLong(LeadingNumber(argument)), -32768, 32767); break;
        case 'T': template_check = no_batch = true; break;
        case 'Z': design_disabled = true; break;
        case 'S':
        case '?': no_batch = true; break;
        case 'U':
        case '#': spool_file = argument; break;
    }
    // clang-format on
}

bool KeepsAlive(const QString& line) {
    constexpr std::string_view kLeaveWindows = "ACEFGHI?S";
    return std::ranges::any_of(ParseCommandLine(line), [&](const Switch& given) {
        return kLeaveWindows.find(given.letter) != std::string_view::npos;
    });
}

bool IsDrive(const QString& text) { return text.size() == 2 && text.endsWith(u':'); }

QString RootFolder(QString argument) {
    if (!argument.startsWith(u'\\')) argument.prepend(u'\\');
    if (argument.endsWith(u'\\')) argument.chop(1);
    return argument;
}

QString SpoolFilePath(const QString& name, const QString& spool_folder) {
    const bool is_path = name.contains(u'\\') || name.startsWith(u'/');
    return is_path ? name : spool_folder + name;
}

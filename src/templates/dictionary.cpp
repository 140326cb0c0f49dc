#include "templates/dictionary.h"

#include "basics/ansi.h"
#include "basics/run_error.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace {

// The five fields between these serve the business system.
constexpr int kNameField = 0;
constexpr int kDescriptionField = 6;

bool IsComment(QStringView line) {
    while (line.startsWith(u' ')) line = line.sliced(1);
    return line.startsWith(u'\'');
}

}  // namespace

bool dictionary::ReadDictionary(const QString& path) {
    entries.clear();
    if (path.isEmpty()) return false;
    try {
        if (!paths::Exists(path)) files::Replace(path, DefaultDictionary());
        LineReader reader(path, LineReader::HandEdited);
        while (const std::optional<QByteArray> bytes = reader.ReadLine()) {
            const QString line = FromAnsi(*bytes);
            const QStringList fields = line.split('~');
            if (IsComment(line) || fields.size() <= kDescriptionField) continue;
            entries.push_back({fields[kNameField], fields[kDescriptionField]});
        }
    } catch (const RunError&) {
        // The designer does without the variables that could not be read.
    }
    return !entries.empty();
}

#include "elements/variable_text.h"

#include "basics/run_error.h"
#include "elements/painting.h"

namespace {

constexpr qsizetype kLongestText = 1 << 20;
constexpr int kOutOfStringSpace = 14;

// Takes the text before the separator, or all of it, off the front.
QStringView Cut(QStringView& text, QChar separator) {
    const qsizetype at = text.indexOf(separator);
    const QStringView front = at < 0 ? text : text.first(at);
    text = text.sliced(at < 0 ? text.size() : at + 1);
    return front;
}

// The first entry for the word wins; one without its quotes is passed over.
QStringView ReplaceWord(QStringView word, QStringView replacements) {
    while (!replacements.isEmpty()) {
        QStringView entry = Cut(replacements, kReplacementSeparator);
        Cut(entry, u'"');
        if (Cut(entry, u'"') != word || !entry.contains(u'"')) continue;
        Cut(entry, u'"');
        return Cut(entry, u'"');
    }
    return word;
}

}  // namespace

std::optional<QString> FillVariableText(QStringView text, QStringView pair,
                                        QStringView replacements) {
    const QStringView name = Cut(pair, u'~');
    if (replacements.isEmpty() && !text.contains(name)) return std::nullopt;
    const QStringView value = Cut(pair, u'~');

    QString filled;
    const QChar* copied_to = nullptr;  // until the first word changes
    for (const QStringView row : text.tokenize(kRowEnd, Qt::SkipEmptyParts)) {
        for (const QStringView word : row.tokenize(u' ')) {
            const QStringView result = ReplaceWord(word == name ? value : word, replacements);
            if (result == word) continue;
            filled.append(QStringView(copied_to ? copied_to : text.begin(), word.begin()));
            filled.append(result);
            copied_to = word.end();
            if (filled.size() > kLongestText)
                throw RunError(kOutOfStringSpace, "Out of string space");
        }
    }
    if (!copied_to) return std::nullopt;
    filled.append(QStringView(copied_to, text.end()));
    if (filled == text) return std::nullopt;
    return filled;
}

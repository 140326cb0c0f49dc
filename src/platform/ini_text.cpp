#include "platform/ini_text.h"

#include <algorithm>

namespace {

bool IsHeading(QStringView line) { return line.trimmed().startsWith('['); }

// Empty for a comment and for a line that is no entry.
QStringView KeyOf(QStringView line) {
    const qsizetype equals = line.indexOf('=');
    if (equals < 0 || line.trimmed().startsWith(';')) return {};
    return line.first(equals).trimmed();
}

}  // namespace

// CR LF, CR and LF each end a line. Split in place, since the text may be large.
IniText::IniText(const QString& text) {
    const auto ends_line = [](QChar c) { return c == u'\r' || c == u'\n'; };
    for (auto at = text.cbegin(); at != text.cend();) {
        const auto end = std::find_if(at, text.cend(), ends_line);
        lines_.append(QString(at, end - at));
        at = end;
        if (at != text.cend() && *at++ == u'\r' && at != text.cend() && *at == u'\n') ++at;
    }
}

// The lines below the heading, less the blank ones at their end.
std::optional<IniText::Span> IniText::FindSection(const QString& section) const {
    const QString heading = '[' + section + ']';
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        if (QStringView(lines_[i]).trimmed().compare(heading, Qt::CaseInsensitive) != 0) continue;
        Span span{i + 1, i + 1};
        for (++i; i < lines_.size() && !IsHeading(lines_[i]); ++i) {
            if (!QStringView(lines_[i]).trimmed().isEmpty()) span.end = i + 1;
        }
        return span;
    }
    return std::nullopt;
}

std::optional<qsizetype> IniText::FindKey(const QString& section, const QString& key) const {
    const Span span = FindSection(section).value_or(Span{});
    for (qsizetype i = span.begin; i < span.end && !key.isEmpty(); ++i) {
        if (KeyOf(lines_[i]).compare(key, Qt::CaseInsensitive) == 0) return i;
    }
    return std::nullopt;
}

std::optional<QString> IniText::Value(const QString& section, const QString& key) const {
    const std::optional<qsizetype> index = FindKey(section, key);
    if (!index) return std::nullopt;
    return lines_[*index].section('=', 1).trimmed();
}

QStringList IniText::Keys(const QString& section) const {
    QStringList keys;
    const Span span = FindSection(section).value_or(Span{});
    for (qsizetype i = span.begin; i < span.end; ++i) {
        if (const QStringView key = KeyOf(lines_[i]); !key.isEmpty()) keys.append(key.toString());
    }
    return keys;
}

void IniText::Set(const QString& section, const QString& key, const QString& value) {
    const QString line = key + '=' + value;
    if (const std::optional<qsizetype> index = FindKey(section, key)) {
        lines_[*index] = line;
    } else if (const std::optional<Span> span = FindSection(section)) {
        lines_.insert(span->end, line);
    } else {
        lines_ << '[' + section + ']' << line;
    }
}

void IniText::Remove(const QString& section, const QString& key) {
    while (const std::optional<qsizetype> index = FindKey(section, key)) lines_.removeAt(*index);
}

void IniText::EmptySection(const QString& section) {
    if (const std::optional<Span> span = FindSection(section)) {
        lines_.remove(span->begin, span->end - span->begin);
    }
}

QString IniText::Text() const {
    return lines_.isEmpty() ? QString() : lines_.join("\r\n") + "\r\n";
}

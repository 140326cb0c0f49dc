#pragma once

#include <optional>

#include <QString>
#include <QStringList>

// The text of an INI file. Sections and keys ignore case; lines not asked about stay as they are.
class IniText {
public:
    explicit IniText(const QString& text = {});

    std::optional<QString> Value(const QString& section, const QString& key) const;
    QStringList Keys(const QString& section) const;

    // A new key goes to the end of its section.
    void Set(const QString& section, const QString& key, const QString& value);
    void Remove(const QString& section, const QString& key);
    void EmptySection(const QString& section);

    // With CR LF line ends.
    QString Text() const;

private:
    struct Span {
        qsizetype begin, end;
    };
    std::optional<Span> FindSection(const QString& section) const;
    std::optional<qsizetype> FindKey(const QString& section, const QString& key) const;

    QStringList lines_;
};

#pragma once

#include <vector>

#include <QByteArray>
#include <QString>

// The report dictionary: the merge variables that the business system can supply.

struct DictionaryEntry {
    QString variable_name;
    QString description;

    bool operator==(const DictionaryEntry&) const = default;
};

// The file of a fresh installation.
QByteArray DefaultDictionary();

namespace dictionary {

// In file order, as the last read left it.
inline std::vector<DictionaryEntry> entries;

// Writes the default dictionary first when the file is missing. False when no entry was read.
bool ReadDictionary(const QString& path);

}  // namespace dictionary

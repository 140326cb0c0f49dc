#pragma once

#include <QString>
#include <QStringList>

// The user's settings, shared by all processes in $XDG_CONFIG_HOME/Karvane32.ini. Keys ignore case;
// keys and values may hold any character.
namespace settings {

inline const QString kPrinting = QStringLiteral("Printing");
inline const QString kEmail = QStringLiteral("Email");
inline const QString kKvx = QStringLiteral("KVX");

// Throws RunError, naming the file, when it is there but cannot be read: not a plain file, too
// large or not ours to read. Its values then read as missing.
void CheckReadable();

QString Get(const QString& section, const QString& key, const QString& fallback = {});
QStringList Keys(const QString& section);

// False when the file could not be written; it is then unchanged.
bool Save(const QString& section, const QString& key, const QString& value);
bool Remove(const QString& section, const QString& key);

}  // namespace settings

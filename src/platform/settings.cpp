#include "platform/settings.h"

#include <fcntl.h>

#include <cctype>
#include <functional>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "basics/run_error.h"
#include "platform/files.h"
#include "platform/ini_text.h"

namespace settings {
namespace {

QString Folder() { return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation); }

QString Path() { return Folder() + "/Karvane32.ini"; }

bool IsEscapeAt(const QString& text, qsizetype at) {
    return text[at] == '%' && at + 2 < text.size() &&
           std::isxdigit(static_cast<unsigned char>(text[at + 1].toLatin1())) &&
           std::isxdigit(static_cast<unsigned char>(text[at + 2].toLatin1()));
}

// Only what the INI syntax would lose becomes %XX, so that the file stays easy to edit by hand.
QString Escape(const QString& text, QStringView reserved = {}) {
    QString escaped;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool outer_blank = c.isSpace() && c.row() == 0 && (i == 0 || i == text.size() - 1);
        if (c < u' ' || outer_blank || reserved.contains(c) || IsEscapeAt(text, i)) {
            escaped += QString::asprintf("%%%02X", c.cell());
        } else {
            escaped += c;
        }
    }
    return escaped;
}

QString EscapeKey(const QString& key) { return Escape(key, u"=[;"); }

QString Unescape(const QString& text) {
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (IsEscapeAt(text, i)) {
            plain += QChar(text.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

// Read afresh for every question: another process may have changed it.
IniText Load() {
    QFile file(Path());
    return IniText(file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString());
}

bool Change(const std::function<void(IniText&)>& edit) {
    // The file itself is replaced by every change, so it is the folder that is locked.
    QDir().mkpath(Folder());
    const Descriptor folder(open(QFile::encodeName(Folder()), O_RDONLY | O_CLOEXEC));
    folder.Lock();

    const QFileInfo file(Path());
    if (file.exists() && !file.isReadable()) return false;
    IniText ini = Load();
    const QString before = ini.Text();
    edit(ini);
    if (ini.Text() == before) return true;
    try {
        files::Replace(file.exists() ? file.canonicalFilePath() : Path(), ini.Text().toUtf8());
        return true;
    } catch (const RunError&) {
        return false;
    }
}

}  // namespace

QString Get(const QString& section, const QString& key, const QString& fallback) {
    const std::optional<QString> value = Load().Value(section, EscapeKey(key));
    return value ? Unescape(*value) : fallback;
}

QStringList Keys(const QString& section) {
    QStringList keys = Load().Keys(section);
    for (QString& key : keys) key = Unescape(key);
    return keys;
}

bool Save(const QString& section, const QString& key, const QString& value) {
    return !key.isEmpty() &&
           Change([&](IniText& ini) { ini.Set(section, EscapeKey(key), Escape(value)); });
}

bool Remove(const QString& section, const QString& key) {
    return Change([&](IniText& ini) { ini.Remove(section, EscapeKey(key)); });
}

}  // namespace settings

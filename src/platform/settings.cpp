#include "platform/settings.h"

#include <fcntl.h>

#include <cctype>
#include <functional>
#include <mutex>
#include <optional>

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

// Far more than settings ever need, yet little enough to hold in memory.
constexpr qint64 kLargestFile = 32 << 20;

// The file as last read. It is read again only when it has changed, since another process may
// have written it, and never while the file stays the same: a print asks for many values.
struct Copy {
    QString path;
    std::optional<files::Version> version;  // nothing while there is no file
    IniText ini;
    QString failure;  // why the file that is there could not be read
};

std::mutex copy_guard;
std::optional<Copy> copy;

Copy ReadCopy(const QString& path) {
    Copy fresh{.path = path, .version = files::VersionOf(path), .ini = IniText(), .failure = {}};
    // Only a file that is not there at all is no settings, as at a first start.
    if (!fresh.version) {
        fresh.failure = files::Unreachable(path);
        return fresh;
    }
    try {
        const QString text = QString::fromUtf8(files::Read(path, kLargestFile, &*fresh.version));
        fresh.ini = IniText(text);
    } catch (const RunError& error) {
        fresh.failure = error.description();
    }
    return fresh;
}

// Under the guard.
const Copy& Current() {
    const QString path = Path();
    // Without a file there is nothing to read, but a link that leads nowhere may have come.
    if (!copy || copy->path != path || !copy->version || copy->version != files::VersionOf(path)) {
        copy.reset();
        copy = ReadCopy(path);
    }
    return *copy;
}

template <typename Answer>
Answer Ask(const std::function<Answer(const IniText&)>& question) {
    const std::lock_guard guard(copy_guard);
    return question(Current().ini);
}

bool Change(const std::function<void(IniText&)>& edit) {
    // The file itself is replaced by every change, so it is the folder that is locked.
    QDir().mkpath(Folder());
    const Descriptor folder(open(QFile::encodeName(Folder()), O_RDONLY | O_CLOEXEC));
    folder.Lock();
    const std::lock_guard guard(copy_guard);

    // Whole and afresh, whatever the copy says: a change must lose no other.
    copy.reset();
    Copy fresh = ReadCopy(Path());
    if (!fresh.failure.isEmpty()) return false;
    const QString before = fresh.ini.Text();
    edit(fresh.ini);
    if (fresh.ini.Text() != before) {
        const QFileInfo file(Path());
        try {
            files::Replace(file.exists() ? file.canonicalFilePath() : Path(),
                           fresh.ini.Text().toUtf8());
        } catch (const RunError&) {
            return false;
        }
        // Nobody else of ours can have written it since: the folder is still locked.
        fresh.version = files::VersionOf(Path());
    }
    copy = std::move(fresh);
    return true;
}

}  // namespace

void CheckReadable() {
    const std::lock_guard guard(copy_guard);
    const Copy& current = Current();
    if (!current.failure.isEmpty()) {
        throw RunError(RunError::kFileAccess,
                       current.path + ": the settings cannot be read: " + current.failure);
    }
}

QString Get(const QString& section, const QString& key, const QString& fallback) {
    const std::optional<QString> value = Ask<std::optional<QString>>(
        [&](const IniText& ini) { return ini.Value(section, EscapeKey(key)); });
    return value ? Unescape(*value) : fallback;
}

QStringList Keys(const QString& section) {
    QStringList keys = Ask<QStringList>([&](const IniText& ini) { return ini.Keys(section); });
    for (QString& key : keys) key = Unescape(key);
    return keys;
}

bool Save(const QString& section, const QString& key, const QString& value) {
    if (key.isEmpty()) return false;
    // Most saves repeat what is there; they need neither the lock nor a write.
    const bool already = Ask<bool>(
        [&](const IniText& ini) { return ini.Value(section, EscapeKey(key)) == Escape(value); });
    return already ||
           Change([&](IniText& ini) { ini.Set(section, EscapeKey(key), Escape(value)); });
}

bool Remove(const QString& section, const QString& key) {
    return Change([&](IniText& ini) { ini.Remove(section, EscapeKey(key)); });
}

}  // namespace settings

#include "platform/fonts.h"

#include <map>
#include <tuple>

#include <QCoreApplication>
#include <QFontDatabase>
#include <QSet>

#include "platform/outline_face.h"
#include "platform/paths.h"
#include "platform/surface.h"

namespace {

bool SameName(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A font that is not installed is set in one with the same measures, or else in Arial's.
QString FamilyFor(const QString& name) {
    struct Substitute {
        QStringView name;
        const char* family;
    };
    static constexpr Substitute kSubstitutes[] = {
        {u"Courier New", "Liberation Mono"},
        {u"Courier", "Liberation Mono"},
        {u"Times New Roman", "Liberation Serif"},
        {u"Times", "Liberation Serif"},
    };

    if (QFontDatabase::hasFamily(name)) return name;
    for (const Substitute& substitute : kSubstitutes) {
        if (SameName(name, substitute.name)) return substitute.family;
    }
    return "Liberation Sans";
}

std::unique_ptr<Typeface> MakeTypeface(const Font& font) {
    if (!QFontDatabase::hasFamily(font.name)) {
        if (SameName(font.name, fonts::kBoxFace)) return MakeBoxFace();
        if (SameName(font.name, fonts::kWideBarcodeFace)) {
            return MakeBarcodeFace(0.48, FamilyFor("Arial"));
        }
        if (SameName(font.name, fonts::kNarrowBarcodeFace)) {
            return MakeBarcodeFace(0.32, FamilyFor("Arial"));
        }
    }
    return std::make_unique<OutlineFace>(FamilyFor(font.name), font.bold, font.italic);
}

std::map<std::tuple<bool, bool, QString>, std::unique_ptr<Typeface>> typefaces;

}  // namespace

const Typeface& TypefaceFor(const Font& font) {
    // Qt's fonts must go before the application does.
    [[maybe_unused]] static const bool registered =
        (qAddPostRoutine([] { typefaces.clear(); }), true);

    const std::tuple key(font.bold, font.italic, font.name);
    if (const auto known = typefaces.find(key); known != typefaces.end()) return *known->second;

    constexpr std::size_t kMostKept = 64;
    if (typefaces.size() >= kMostKept) typefaces.clear();
    return *(typefaces[key] = MakeTypeface(font));
}

bool fonts::Install(const QString& path) {
    // A resident instance is asked again for every job.
    static QSet<QString> installed;
    const QString file = paths::ToHost(path);
    if (installed.contains(file)) return true;
    if (!paths::IsFile(path) || QFontDatabase::addApplicationFont(file) < 0) return false;
    installed.insert(file);
    typefaces.clear();
    return true;
}

QStringList fonts::Families() {
    QStringList names = QFontDatabase::families();
    // A family that comes from two makers is listed twice, with the maker in brackets.
    for (QString& name : names) name = name.section(" [", 0, 0);
    names << kBoxFace << kWideBarcodeFace << kNarrowBarcodeFace;
    names += {"Arial", "Courier New", "Times New Roman"};
    names.removeDuplicates();
    names.sort(Qt::CaseInsensitive);
    return names;
}

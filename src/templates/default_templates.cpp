#include "templates/default_templates.h"

#include "basics/run_error.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "templates/default_rows.h"
#include "templates/template_file.h"

namespace {

constexpr char kLabelVersion[] = "1.4";

constexpr const char* kEarlierLabelFiles[] = {
    "LABBlaster2InchWin2000.RPT",
    "LABBlaster2InchWin98.rpt",
    "LABEL2-8.RPT",
    "Label2x8.rpt",
    "label3x7.rpt",
    "LABMonarch9640Win98.rpt",
    "Labels Advantage Blaster 2 Inch WinNT.lbl",
    "Labels Advantage Blaster 2 Inch Win98.lbl",
};

constexpr struct {
    const char* name;
    default_rows::Rows (*rows)();
} kLabelFiles[] = {
    {"Labels Avery J8162 2x8.lbl", default_rows::Avery2x8},
    {"Labels Avery J8160 3x7.lbl", default_rows::Avery3x7},
    {"Labels Monarch 9640.lbl", default_rows::Monarch9640},
    {"Labels Advantage Blaster 2 Inch.lbl", default_rows::Blaster2Inch},
    {"Labels Advantage Blaster 4 Inch.lbl", default_rows::Blaster4Inch},
    {"Labels Star TSP400 4 Inch.LBL", default_rows::Star4Inch},
};

void Write(const QString& path, const default_rows::Rows& rows, bool landscape = false) {
    QByteArrayList lines;
    for (const default_rows::Row& row : rows) lines.append(row.Line());
    files::MakeFolder(paths::Folder(path));
    try {
        files::Replace(path, TemplateText(lines, landscape));
    } catch (const RunError&) {
        // It stays missing, and so the next command line tries again.
    }
}

}  // namespace

namespace default_templates {

void WriteDefaultTemplate(const QString& path) { Write(path, default_rows::Invoice()); }

void WriteLandscapeTemplate(const QString& path) {
    Write(path, default_rows::LandscapeInvoice(), true);
}

void WriteJobCardTemplate(const QString& path) { Write(path, default_rows::JobCard()); }

void InstallLabelTemplates(const QString& folder) {
    // Unless the version could be noted, a user's own files of those names would go at every start.
    if (settings::Get(settings::kKvx, "LabelVersion") != kLabelVersion &&
        settings::Save(settings::kKvx, "LabelVersion", kLabelVersion)) {
        for (const char* name : kEarlierLabelFiles) files::Remove(folder + name);
    }
    for (const auto& [name, rows] : kLabelFiles) {
        if (!paths::Exists(folder + name)) Write(folder + name, rows());
    }
}

}  // namespace default_templates

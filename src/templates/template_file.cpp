#include "templates/template_file.h"

#include "basics/run_error.h"
#include "platform/paths.h"
#include "winhelpers/common_dialog.h"
#include "winhelpers/dialog_flags.h"

namespace {

// Relative paths of the running job must not follow the user around the dialog.
QString RunDialog(CommonDialog& dialog, void (CommonDialog::*show)(QWidget*), QWidget* owner) {
    const QString working_folder = paths::CurrentFolder();
    try {
        (dialog.*show)(owner);
    } catch (const RunError&) {
        dialog.filename.clear();
    }
    paths::SetCurrentFolder(working_folder);
    return dialog.filename;
}

}  // namespace

QByteArray TemplateText(const QByteArrayList& element_lines, bool landscape) {
    QByteArray text = "VERSION:,1.01\r\n";
    if (landscape) text.append(kLandscapeLine).append("\r\n");
    for (const QByteArray& line : element_lines) text.append(line).append("\r\n");
    return text;
}

QString AskForTemplate(const QString& title, const QString& folder, QWidget* owner) {
    CommonDialog dialog;
    dialog.flags = kFileMustExist;
    dialog.title = title;
    dialog.initial_folder = folder;
    dialog.filter = "Report Template Files (*.rpt,*.lbl)|*.rpt;*.lbl";
    return RunDialog(dialog, &CommonDialog::ShowOpen, owner);
}

QString AskForSaveName(const QString& name, const QString& folder, QWidget* owner) {
    CommonDialog dialog;
    dialog.flags = kFileNoFolderChange;
    dialog.title = "Save this report template as.";
    dialog.initial_folder = folder;
    dialog.filename = name;
    dialog.filter = "Report Template Files (*.rpt)|*.rpt|Label Template Files (*.lbl)|*.lbl|";
    const QString chosen = RunDialog(dialog, &CommonDialog::ShowSave, owner);
    return chosen.isEmpty() ? chosen : WithTemplateExtension(chosen);
}

QString WithTemplateExtension(const QString& path) {
    if (path.endsWith(".rpt", Qt::CaseInsensitive) || path.endsWith(".lbl", Qt::CaseInsensitive)) {
        return path;
    }
    const qsizetype dot = path.lastIndexOf('.');
    return (dot > path.lastIndexOf('\\') ? path.left(dot) : path) + ".rpt";
}

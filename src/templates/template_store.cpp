#include "templates/template_store.h"

#include <algorithm>

#include <QScopedValueRollback>

#include "basics/numbers.h"
#include "basics/run_error.h"
#include "capture/page.h"
#include "elements/tray_element.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/printer.h"
#include "platform/process.h"
#include "templates/template_file.h"
#include "templates/vertical_adjustment.h"

namespace {

bool IsWholePath(const QString& name) { return name.startsWith('\\') || name.mid(1, 1) == ":"; }

QString NextReportName(const QString& folder) {
    const QString stem = "report";
    qint64 highest = 0;
    for (const QString& name : paths::Find(folder + "*.rpt")) {
        if (!name.startsWith(stem, Qt::CaseInsensitive)) continue;
        highest = std::max<qint64>(highest, ClampToLong(LeadingNumber(name.mid(stem.size()))));
    }
    QString name;
    do {
        name = stem + QString::number(++highest) + ".rpt";
    } while (paths::Exists(folder + name));
    return name;
}

// Tray elements come first: they must set up the printer before anything is drawn.
QByteArrayList LinesOf(const ElementList& elements) {
    QByteArrayList lines;
    for (const bool trays : {true, false}) {
        for (const ElementPtr& element : elements) {
            if ((element->Type() == ElementType::Tray) == trays)
                lines.append(element->WriteOutput());
        }
    }
    return lines;
}

void ShowFailure(const RunError& error) {
    messages::Show(error.description(), messages::Icon::Exclamation);
}

}  // namespace

void TemplateStore::SetPaths(const QString& dictionary, const QString& templates) {
    dictionary_path = dictionary;
    template_folder = templates;
}

QString TemplateStore::ShortFileName(const QString& path) { return paths::FileName(path); }

void TemplateStore::ShowTemplateName() { host_.ShowTemplateName(ShortFileName(template_name)); }

void TemplateStore::LoadTemplate(QString name) {
    OfferToSave();
    if (name.isEmpty()) {
        files::MakeFolder(template_folder);
        name =
            AskForTemplate("Choose an report template to load.", template_folder, host_.Widget());
        if (name.isEmpty()) return;
        if (in_merge_mode) override_path = name;
    }
    if (IsWholePath(name)) {
        template_folder = paths::Folder(name);
        name = ShortFileName(name);
    }
    host_.HideClientArea();
    StartEmpty(name);
    host_.SetLandscape(false);
    host_.SetScale();
    ReadIntoList(template_folder + name);
    host_.KillTempFiles();
    ShowTemplateName();
}

void TemplateStore::StartEmpty(const QString& name) {
    template_name = name;
    elements.Clear();
    needs_save = false;
}

void TemplateStore::ReadIntoList(const QString& path) {
    std::optional<QString> cut_short;
    {
        const QScopedValueRollback while_loading(loading, true);
        cut_short = host_.ReplayTemplate(path, kScreenOutput);
    }
    if (cut_short && paths::Exists(path)) {
        messages::Show("The template " + path + " was loaded only in part.\r\n" + *cut_short,
                       messages::Icon::Exclamation);
    }
}

void TemplateStore::NewTemplate(bool landscape) {
    OfferToSave();
    StartEmpty(NextReportName(template_folder));
    const QString path = template_folder + template_name;
    try {
        if (landscape) files::Replace(path, QByteArray(kLandscapeLine) + "\r\n");
    } catch (const RunError& error) {
        ShowFailure(error);
    }
    host_.ReplayTemplate(path, kNewTemplateOutput);
    host_.SetLandscape(landscape);
    ShowTemplateName();
    host_.RedrawDesign();
}

void TemplateStore::SaveTemplate() {
    files::MakeFolder(template_folder);
    const QString chosen =
        AskForSaveName(ShortFileName(template_name), template_folder, host_.Widget());
    if (!chosen.isEmpty()) SaveAs(chosen);
}

void TemplateStore::SaveAs(const QString& chosen) {
    const QString target = template_folder + ShortFileName(chosen);
    // From another folder the user could not see that the name is taken.
    if (paths::Exists(target) && !paths::SameFile(chosen, target) &&
        !messages::Ask("Templates are saved in the template folder, and " + target +
                           " already exists.\r\n\r\nReplace it?",
                       messages::Icon::Exclamation)) {
        return;
    }
    template_name = ShortFileName(chosen);
    // The elements forget their changes as they write their lines, whether or not those get to
    // disk.
    needs_save = IsChanged();
    try {
        files::Replace(target, TemplateText(LinesOf(elements), host_.LandscapeMode()));
    } catch (const RunError& error) {
        ShowFailure(error);
        return;
    }
    needs_save = false;
    if (in_merge_mode) override_path = target;
    ShowTemplateName();
}

bool TemplateStore::IsChanged() const { return needs_save || elements.AnyNeedsSave(); }

void TemplateStore::OfferToSave() {
    if (in_merge_mode && !host_.InDesignMode()) return;
    if (!IsChanged()) return;
    if (process::EndSignal() == 0 &&
        messages::Ask("The Current Report Template Needs Saving.\r\n\r\nSave it now?")) {
        SaveTemplate();
    }
    // Asked for before the question or while it, or the save, waited for the user: nobody may be
    // there to answer, and the work is not to be lost.
    if (process::EndSignal() != 0 && IsChanged()) KeepRecoveryCopy();
}

// Never over the template, nor over an earlier copy, nor through a name that someone else put
// there: each copy is a new file of its own, which nobody may read whom the template keeps out.
void TemplateStore::KeepRecoveryCopy() {
    const QString name = ShortFileName(template_name);
    const QString first = template_folder + name + ".recovered";
    QString copy = first;
    bool made = false;
    try {
        files::MakeFolder(template_folder);
        for (int number = 2; !(made = files::CreateNew(copy, template_folder + name)); ++number) {
            copy = first + '.' + QString::number(number);
        }
        files::Replace(copy, TemplateText(LinesOf(elements), host_.LandscapeMode()));
        // Kept once, however often the end asks.
        needs_save = false;
        messages::ReportError(name + ": the unsaved changes were kept in " + copy);
    } catch (const RunError& error) {
        if (made) files::Remove(copy);
        messages::ReportError(name + ": the unsaved changes were lost, since " +
                              error.description());
    }
}

void TemplateStore::LoadElement(const QString& tag, const QByteArray& record) {
    const std::optional<ElementType> type = TypeOfTag(tag);
    if (!type) throw RunError(RunError::kInvalidCall);
    ElementPtr element = NewElement(*type);
    element->CopyIn(record);
    if (!host_.InDesignMode()) Draw(*element);
    if (loading) AddElement(std::move(element));
}

void TemplateStore::Draw(DesignElement& element) {
    Settle(element);
    const bool on_paper = page_.target->IsPrinter();
    const bool tray = element.Type() == ElementType::Tray;
    if (tray && !on_paper && !merge_has_stream) host_.SetScale();

    double ratio = on_paper ? 1 : page_.canvas.CurrentSheet().ratio;
    if (tray && in_merge_mode) ratio = DesignElement::kApplyOnly;
    element.Render(*page_.target, page_.pictures, ratio, false);
}

void TemplateStore::AddElement(ElementPtr element) {
    Settle(*element);
    elements.Append(std::move(element));
}

void TemplateStore::Settle(DesignElement& element) const {
    element.SetLeftGap(static_cast<float>(page_.left_gap));
    element.SetTopGap(static_cast<float>(page_.top_gap));
    if (auto* tray = dynamic_cast<TrayElement*>(&element)) {
        tray->SetFormsFile(page_.Host().FormsFile());
    }
}

void TemplateStore::VerticalAdjust(bool quiet) {
    if (!quiet && !messages::Ask("This will adjust any design element that renders PAST the end of "
                                 "page,\r\nto vertically fit the page, and will adjust the stream "
                                 "object accordingly.\r\n\r\nContinue?")) {
        return;
    }
    if (FitToPageHeight(elements, CurrentPrinter().ScaleHeight())) host_.RedrawDesign();
}

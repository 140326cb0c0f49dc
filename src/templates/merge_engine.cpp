#include "templates/merge_engine.h"

#include <QCoreApplication>

#include "basics/numbers.h"
#include "capture/page.h"
#include "elements/element_graphics.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/printer.h"
#include "printers/printer_choice.h"
#include "printers/printer_setup_dialog.h"
#include "printers/raw_printing.h"
#include "printers/saved_printer.h"
#include "templates/label_layout.h"
#include "templates/merge_file.h"
#include "templates/stream_layout.h"
#include "templates/template_file.h"
#include "templates/template_store.h"
#include "templates/vertical_adjustment.h"

namespace {

// Where a merge file named without its drive is looked for.
QString ProgramDrive() { return paths::ProgramFolder().left(2); }

constexpr int kStepsPerTurn = 200;
constexpr char kSpinner[] = "\\|/-";

constexpr char kTemplateErrorText[] =
    "Error in template!.\r\n"
    "\r\n"
    "Part of this template you have designed\r\n"
    "has its properties set as title, when in fact\r\n"
    "it is not..\r\n"
    "\r\n"
    "Its possible that you have copied title objects and used them elsewhere\r\n"
    "Or you have invisible title objects that are affecting the height of this title.\r\n"
    "\r\n"
    "Right click on your design and choose select all,\r\n"
    "this will show you any invisible objects you may have (delete the ones you dont want.)\r\n"
    "Also check the text objects to make sure they have no Stream index when they are not part of "
    "a title.";

// Thrown to end a run of which the user has been told.
struct Stop {
    MergeResult::Ending ending;
    QString reason;
};

void ShowError(const RunError& error) {
    const QString source =
        error.source().isEmpty() ? QCoreApplication::applicationName() : error.source();
    messages::Show(error.description() + ' ' + source);
}

Stop Fatal(const QString& path, int open_mode, const RunError& error) {
    ShowError(error);
    const QString text = path + QStringLiteral(" not found. (open mode %1)").arg(open_mode);
    messages::Show(text + "\r\n" + error.description(), messages::Icon::Critical);
    return {MergeResult::kFatal, path + " could not be opened: " + error.description()};
}

}  // namespace

// One call of PrintMerge.
class MergeEngine::Run {
public:
    Run(MergeEngine& engine, int mode)
        : engine_(engine), store_(engine.store_), host_(engine.host_), mode_(mode) {}

    // Returns why the output is not whole, if it is not. Throws Stop or RunError when there is
    // none.
    std::optional<QString> Execute();
    bool DataToPlace() const { return data_.HoldsData() && data_.raw_files.isEmpty(); }

private:
    bool OnPaper() const { return mode_ != kScreenOutput; }
    bool TrayWanted(const MergeTemplate& form) const {
        return form.has_tray || !data_.last_copy_tray.isEmpty();
    }
    QString TemplatePath() const { return store_.template_folder + store_.template_name; }

    void ReadMergeFile();
    LineReader OpenOverrideTemplate();
    LineReader OpenNamedTemplate();
    LineReader OpenAsNamed();
    void UseNamedTemplate();
    Stop BadTemplate(MergeResult::Ending ending, const QString& fault) const;
    MergeTemplate ReadTemplate();
    void Prepare(MergeTemplate& form);
    void FitToPaper(MergeTemplate& form);
    void LayOut(MergeTemplate& form, MergedFile& out);
    void Step();
    std::optional<QString> PrintCopies(MergeTemplate& form, MergedFile& out);

    MergeEngine& engine_;
    TemplateStore& store_;
    MergeHost& host_;
    const int mode_;
    MergeData data_;
    QString template_drive_;
    bool folder_named_ = false;  // the merge file named the template's folder too
    qint64 steps_ = 0;
};

MergeResult MergeEngine::PrintMerge(const DocumentSource& file, int mode) {
    const QString drive = ProgramDrive();
    merge_file = {CompleteMergePath(file.read, drive), CompleteMergePath(file.shown, drive),
                  file.named_by};
    MergeResult result;
    try {
        Run run(*this, mode);
        result.failure = run.Execute();
        result.data_to_place = run.DataToPlace();
    } catch (const Stop& stop) {
        result = {stop.ending, stop.reason};
    } catch (const RunError& error) {
        ShowError(error);
        result = {MergeResult::kGivenUp,
                  "the document could not be merged: " + error.description()};
    }
    if (result.ending == MergeResult::kFinished || result.ending == MergeResult::kTemplateError) {
        PrinterSetupDialog::UnloadShared();
    }
    return result;
}

MergeResult MergeEngine::Unopened(const QString& path, const RunError& reason) {
    const Stop stop = Fatal(CompleteMergePath(path, ProgramDrive()), 0, reason);
    return {stop.ending, stop.reason};
}

std::optional<QString> MergeEngine::Run::Execute() {
    host_.MergeStarted();
    saved_printer::LoadPrinterSettings();
    store_.elements.Clear();
    store_.in_merge_mode = true;
    store_.merge_has_stream = false;

    ReadMergeFile();
    // Before a printer is chosen, which may ask the user.
    if (data_.not_understood) throw Stop{MergeResult::kNotUnderstood, *data_.not_understood};
    engine_.printer_.printer_name = data_.printer;
    if (!data_.printer.isEmpty()) engine_.printer_.SetInvoicePrinter(data_.printer);

    MergeTemplate form = ReadTemplate();
    Prepare(form);
    MergedFile out;
    LayOut(form, out);

    if (OnPaper()) return PrintCopies(form, out);
    element_graphics::show_group_numbers = false;
    return host_.ReplayMerged(out.Path(), mode_);
}

void MergeEngine::Run::ReadMergeFile() {
    try {
        data_ = MergeData::Read(engine_.merge_file.read);
    } catch (const MergeFileCutShort& error) {
        // It was found and opened; what it holds is not all there.
        messages::Show(engine_.merge_file.shown + "\r\n" + error.description(),
                       messages::Icon::Critical);
        throw Stop{MergeResult::kFatal, error.description()};
    } catch (const RunError& error) {
        throw Fatal(engine_.merge_file.shown, 0, error);
    }
}

LineReader MergeEngine::Run::OpenOverrideTemplate() {
    const QString path = store_.override_path;
    store_.template_folder = paths::Folder(path);
    store_.template_name = paths::FileName(path);
    try {
        return LineReader(path);
    } catch (const RunError& error) {
        throw Fatal(path, 1, error);
    }
}

void MergeEngine::Run::UseNamedTemplate() {
    store_.template_name = paths::FileName(data_.template_name);
    if (const QString folder = paths::Folder(data_.template_name); !folder.isEmpty()) {
        store_.template_folder = folder;
        folder_named_ = true;
        if (folder.mid(1, 1) == ":") template_drive_ = folder.left(2);
    }
    if (!store_.template_name.contains("default.rpt", Qt::CaseInsensitive)) return;
    if (engine_.template_override) store_.template_name = *engine_.template_override;
}

// In place of a template that will not open comes the one picked last time, and then whichever the
// user picks now.
LineReader MergeEngine::Run::OpenNamedTemplate() {
    UseNamedTemplate();
    const QString folder = store_.template_folder;
    QString& chosen = engine_.chosen_template_path_;
    QString reason;
    for (bool first_try = true;; first_try = false) {
        try {
            return first_try ? OpenAsNamed() : LineReader(TemplatePath());
        } catch (const RunError& error) {
            ShowError(error);
            if (first_try) {
                reason =
                    "template " + TemplatePath() + " could not be opened: " + error.description();
            }
        }
        if (!first_try || chosen.isEmpty()) {
            chosen = AskForTemplate("(File not found.) Choose an report template to use.", folder,
                                    host_.Widget());
            if (chosen.isEmpty()) throw Stop{MergeResult::kGivenUp, reason};
        }
        store_.template_folder.clear();
        store_.template_name = chosen;
    }
}

// Another user's merge file may name, in a folder of its choice, only a template that that user
// could read too. One of this user's template folder is this user's choice; a link of another
// user's does not lead to one, in either.
LineReader MergeEngine::Run::OpenAsNamed() {
    const std::optional<uid_t> named_by = engine_.page_.named_by;
    if (!named_by) return LineReader(TemplatePath());
    Descriptor file = folder_named_ ? files::OpenNamed(TemplatePath(), named_by)
                                    : files::OpenThroughTrustedLinks(TemplatePath());
    if (!file) throw RunError(RunError::kFileNotFound);
    return LineReader(std::move(file));
}

Stop MergeEngine::Run::BadTemplate(MergeResult::Ending ending, const QString& fault) const {
    const QString reason = "template " + TemplatePath() + ' ' + fault;
    messages::Show("The " + reason, messages::Icon::Exclamation);
    return {ending, reason};
}

MergeTemplate MergeEngine::Run::ReadTemplate() {
    LineReader file = store_.override_path.isEmpty() ? OpenNamedTemplate() : OpenOverrideTemplate();
    // The pictures of a template that this user keeps are this user's to choose; those of one that
    // another user's merge file chose, with its folder, are that user's document's.
    engine_.page_.pictures.NamedBy(folder_named_ ? engine_.page_.named_by : std::nullopt);
    try {
        return MergeTemplate(file, engine_.page_);
    } catch (const RunError& error) {
        throw BadTemplate(MergeResult::kGivenUp, QStringLiteral("cannot be read at line %1: %2")
                                                     .arg(file.LineNumber())
                                                     .arg(error.description()));
    }
}

void MergeEngine::Run::Prepare(MergeTemplate& form) {
    // Nothing would come out, and the job would pass for printed.
    if (form.IsEmpty() && data_.raw_files.isEmpty()) {
        throw BadTemplate(MergeResult::kTemplateError, "holds no elements");
    }
    if (!form.page_numbers) engine_.page_.page_numbers = false;
    if (OnPaper()) FitToPaper(form);
    if (!template_drive_.isEmpty()) form.MovePicturesTo(template_drive_);
    form.Fill(data_.static_pairs);
    store_.merge_has_stream = form.HasStream();
}

// The paper must be the one that the replay will print on, whatever the saved settings say.
void MergeEngine::Run::FitToPaper(MergeTemplate& form) {
    host_.SetLandscape(form.landscape);
    if (!form.adjustable) return;
    Printer& printer = CurrentPrinter();
    if (TrayWanted(form)) {
        form.tray.Render(printer, engine_.page_.pictures, DesignElement::kApplyOnly, false);
    }
    // A printer that does not respond is no fault of the template's; the replay reports it.
    if (printer.ScaleHeight() > 0) FitToPageHeight(form.elements, printer.ScaleHeight());
}

void MergeEngine::Run::LayOut(MergeTemplate& form, MergedFile& out) {
    if (TrayWanted(form)) out.Write(form.tray);
    const auto step = [this] { Step(); };
    if (!form.HasStream()) {
        LabelLayout(form, out, step).Write(data_.stream_lines);
    } else if (!StreamLayout(form, out, step).Write(data_.stream_lines)) {
        messages::Show(kTemplateErrorText, messages::Icon::Information);
        throw Stop{MergeResult::kTemplateError,
                   "the rows do not fit the stream area of template " + TemplatePath()};
    }
    out.Close();
}

void MergeEngine::Run::Step() {
    if (++steps_ % kStepsPerTurn != 0) return;
    const qint64 turn = (steps_ / kStepsPerTurn - 1) % qstrlen(kSpinner);
    host_.ShowProcessing(QStringLiteral("Processing [%1]").arg(QLatin1Char(kSpinner[turn])));
}

// A copy that fails ends the run, since the next would fail alike. A raw file that fails does not.
std::optional<QString> MergeEngine::Run::PrintCopies(MergeTemplate& form, MergedFile& out) {
    const std::optional<std::int16_t> last_bin = ParseInteger(data_.last_copy_tray);
    std::optional<QString> failure;
    for (int copy = 1; copy <= data_.copies; ++copy) {
        if (copy == data_.copies && copy > 1 && last_bin) out.ChangeBin(form.tray, *last_bin);
        if (auto not_whole = host_.ReplayMerged(out.Path(), mode_)) return not_whole;
        for (const QString& path : std::as_const(data_.raw_files)) {
            try {
                PrintRawFile(path, engine_.page_.named_by);
            } catch (const RunError& error) {
                if (!failure) failure = error.description();
            }
        }
    }
    return failure;
}

#include "winhelpers/common_dialog.h"

#include <QApplication>
#include <QLibrary>
#include <QScreen>
#include <QWidget>

#include "basics/numbers.h"
#include "basics/run_error.h"
#include "platform/paths.h"
#include "winhelpers/help.h"
#include "winhelpers/system_colours.h"

namespace {

constexpr int kLargestFontSize = 2160;

QString DialogSource() { return QCoreApplication::applicationName() + ".cCommonDialog"; }

bool FlagIsSet(int value, int mask) { return (value & mask) == mask; }

}  // namespace

CommonDialog::CommonDialog() = default;
CommonDialog::~CommonDialog() = default;

int CommonDialog::FontSize() const { return ClampToLong(font.size); }

void CommonDialog::SetFontName(const QString& name) {
    if (!name.isEmpty()) font.name = name;
}

void CommonDialog::SetFontSize(int points) {
    if (points > 0 && points <= kLargestFontSize) font.size = points;
}

template <typename Request>
Request CommonDialog::NewRequest() {
    Request request;
    request.owner = owner;
    request.title = title;
    request.flags = flags;
    request.hooked = hooked;
    request.event_sink = this;
    return request;
}

void CommonDialog::ShowOpen(QWidget* window) {
    owner = window;
    if (filter_index == 0) filter_index = 1;
    ShowFileDialog(&DialogCalls::ChooseFileToOpen);
}

void CommonDialog::ShowSave(QWidget* window) {
    owner = window;
    ShowFileDialog(&DialogCalls::ChooseFileToSave);
}

void CommonDialog::ShowFileDialog(bool (DialogCalls::*show)(FileRequest&, QLibrary*, int)) {
    auto request = NewRequest<FileRequest>();
    request.filename = filename;
    request.file_title = file_title;
    request.file_must_exist = FlagIsSet(flags, kFileMustExist);
    request.multi_select = FlagIsSet(flags, kFileMultiSelect);
    request.read_only = FlagIsSet(flags, kFileReadOnly);
    request.hide_read_only = FlagIsSet(flags, kFileHideReadOnly);
    request.overwrite_prompt = FlagIsSet(flags, kFileOverwritePrompt);
    request.filter = filter;
    request.filter_index = filter_index;
    request.initial_folder = initial_folder;
    request.default_extension = default_extension;

    const bool confirmed = (engine.*show)(request, PanelModule(), panel_number);
    filename = request.filename;
    file_title = request.file_title;
    filter = request.filter;
    filter_index = request.filter_index;
    flags = request.flags;
    if (!confirmed) RaiseDialogError();
}

void CommonDialog::ShowColour(QWidget* window) {
    owner = window;
    auto request = NewRequest<ColourRequest>();
    request.colour = TranslateColour(colour);
    request.full_open = FlagIsSet(flags, kColourFullOpen);
    request.disable_full_open = FlagIsSet(flags, kColourPreventFullOpen);
    if (engine.ChooseColour(request)) {
        colour = request.colour;
    } else {
        RaiseDialogError();
    }
}

void CommonDialog::ShowFont(QWidget* window) {
    owner = window;
    auto request = NewRequest<FontRequest>();
    request.font = font;
    request.colour = font_colour;
    request.min_size = min_size;
    request.max_size = max_size;

    const bool confirmed = engine.ChooseFont(request);
    font = request.font;
    font_colour = request.colour;
    flags = request.flags;
    if (!confirmed) RaiseDialogError();
}

void CommonDialog::ShowPrinter() {
    auto request = NewRequest<PrintRequest>();
    request.disable_page_numbers = !FlagIsSet(flags, kPrintPageNumbers);
    request.from_page = from_page;
    request.to_page = to_page;
    request.disable_selection = FlagIsSet(flags, kPrintNoSelection);
    request.show_print_to_file = !FlagIsSet(flags, kPrintHideToFile);
    request.disable_print_to_file = FlagIsSet(flags, kPrintDisableToFile);
    request.print_to_file = FlagIsSet(flags, kPrintToFile);
    request.collate = FlagIsSet(flags, kPrintCollate);
    request.prevent_warning = FlagIsSet(flags, kPrintNoWarning);
    if (!engine.ChoosePrintJob(request)) return;

    from_page = request.from_page;
    to_page = request.to_page;
    copies = request.copies;
}

void CommonDialog::RaiseDialogError() const {
    if (engine.LastResult() != 0) {
        throw RunError(engine.ExtendedError() | kDialogFailed, {}, DialogSource());
    }
    if (cancel_error) throw RunError(kCancelled, "User selected cancel.", DialogSource());
}

void CommonDialog::ShowHelp() {
    if (help_command == kHelpMultiKey || help_command == kHelpSetWindowPosition) {
        throw RunError(kInvalidHelpCommand, "Invalid WinHelp Command Passed to ShowHelp function.",
                       QCoreApplication::applicationName());
    }
    const int topic = ClampToLong(LeadingNumber(help_context));
    try {
        switch (help_command) {
            case kHelpContext:
            case kHelpContextPopup:
                return help::ShowTopic(owner, help_file, topic);
            case kHelpSetContents:
                return help::SetContents(help_file, topic);
            case kHelpQuit:
                return help::Close();
            default:
                return help::ShowContents(owner, help_file);
        }
    } catch (const RunError& error) {
        throw RunError(error.number(), error.description(), DialogSource());
    }
}

void CommonDialog::SetHelpPosition(int x, int y, int dx, int dy, Qt::WindowState state) {
    help::SetPosition({x, y, dx, dy}, state);
}

void CommonDialog::ParseMultiFileName(QString& folder, QStringList& names, int& count) const {
    const qsizetype list_end = filename.indexOf(QString(2, QChar::Null));
    if (list_end < 0) {
        const qsizetype split = filename.lastIndexOf(u'\\');
        folder = split > 0 ? filename.left(split) : QString();
        names = QStringList{split > 0 ? filename.mid(split + 1) : filename};
        count = 1;
        return;
    }
    QStringList pieces = filename.left(list_end).split(QChar::Null);
    while (pieces.size() > 1 && folder.isEmpty()) folder = pieces.takeFirst();
    names += pieces;
    count += static_cast<int>(pieces.size());
}

void CommonDialog::CentreDialog(QWidget* dialog, const QWidget* centre_on) {
    QWidget* window = dialog->window();
    const QRect area = centre_on ? QRect(centre_on->mapToGlobal(QPoint()), centre_on->size())
                                 : window->screen()->availableGeometry();
    if (area.right() < 0 || area.bottom() < 0) return;
    const QSize spare = area.size() - window->frameSize();
    window->move(area.left() + spare.width() / 2, area.top() + spare.height() / 2);
}

QRect CommonDialog::GetDialogSize(const QWidget* dialog) {
    return dialog->window()->frameGeometry();
}

void CommonDialog::LoadPanelModule(const QString& name) {
    const bool bare = paths::FileName(name) == name;
    library_ = std::make_unique<QLibrary>(bare ? name : paths::ToHost(name));
    if (!library_->load()) library_.reset();
}

void CommonDialog::FreePanelModule() {
    if (library_) library_->unload();
    library_.reset();
}

void CommonDialog::InitDialog(QWidget* dialog) { emit OnInitDialog(dialog); }
void CommonDialog::FileChange(QWidget* dialog) { emit OnFileChange(dialog); }
void CommonDialog::FolderChange(QWidget* dialog) { emit OnFolderChange(dialog); }
void CommonDialog::TypeChange(QWidget* dialog) { emit OnTypeChange(dialog); }
void CommonDialog::DialogClose() { emit OnDialogClose(); }
void CommonDialog::ButtonPressed(QWidget* dialog, QWidget* button) {
    emit OnButtonPressed(dialog, button);
}

bool CommonDialog::ConfirmOk() {
    bool cancel = false;
    emit OnConfirmOk(cancel);
    return !cancel;
}

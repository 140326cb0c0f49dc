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

int CommonDialog::fontSize() const { return ClampToLong(Font.size); }

void CommonDialog::SetFontName(const QString& name) {
    if (!name.isEmpty()) Font.name = name;
}

void CommonDialog::SetFontSize(int points) {
    if (points > 0 && points <= kLargestFontSize) Font.size = points;
}

template <typename Request>
Request CommonDialog::NewRequest() {
    Request request;
    request.Owner = owner;
    request.DlgTitle = DialogTitle;
    request.flags = flags;
    request.Hook = HookDialog;
    request.EventSink = this;
    return request;
}

void CommonDialog::ShowOpen(QWidget* window) {
    owner = window;
    if (FilterIndex == 0) FilterIndex = 1;
    ShowFileDialog(&DialogCalls::DlgGetOpenFileName2);
}

void CommonDialog::ShowSave(QWidget* window) {
    owner = window;
    ShowFileDialog(&DialogCalls::DlgGetSaveFileName2);
}

void CommonDialog::ShowFileDialog(bool (DialogCalls::*show)(FileRequest&, QLibrary*, int)) {
    auto request = NewRequest<FileRequest>();
    request.Filename = filename;
    request.FileTitle = FileTitle;
    request.FileMustExist = FlagIsSet(flags, OFN_FILEMUSTEXIST);
    request.MultiSelect = FlagIsSet(flags, OFN_ALLOWMULTISELECT);
    request.ReadOnly = FlagIsSet(flags, OFN_READONLY);
    request.HideReadOnly = FlagIsSet(flags, OFN_HIDEREADONLY);
    request.OverWritePrompt = FlagIsSet(flags, OFN_OVERWRITEPROMPT);
    request.Filter = Filter;
    request.FilterIndex = FilterIndex;
    request.InitDir = InitDir;
    request.DefaultExt = DefaultExt;

    const bool confirmed = (engine.*show)(request, hInstance(), TemplateName);
    filename = request.Filename;
    FileTitle = request.FileTitle;
    Filter = request.Filter;
    FilterIndex = request.FilterIndex;
    flags = request.flags;
    if (!confirmed) RaiseDialogError();
}

void CommonDialog::ShowColor(QWidget* window) {
    owner = window;
    auto request = NewRequest<ColorRequest>();
    request.Color = TranslateColor(Color);
    request.FullOpen = FlagIsSet(flags, CC_FULLOPEN);
    request.DisableFullOpen = FlagIsSet(flags, CC_PREVENTFULLOPEN);
    if (engine.DlgChooseColor(request)) {
        Color = request.Color;
    } else {
        RaiseDialogError();
    }
}

void CommonDialog::ShowFont(QWidget* window) {
    owner = window;
    auto request = NewRequest<FontRequest>();
    request.CurFont = Font;
    request.Color = FontColor;
    request.MinSize = Min;
    request.MaxSize = Max;

    const bool confirmed = engine.DlgChooseFont(request);
    Font = request.CurFont;
    FontColor = request.Color;
    flags = request.flags;
    if (!confirmed) RaiseDialogError();
}

void CommonDialog::ShowPrinter() {
    auto request = NewRequest<PrintRequest>();
    request.DisablePageNumbers = !FlagIsSet(flags, PD_PAGENUMS);
    request.FromPage = FromPage;
    request.ToPage = ToPage;
    request.DisableSelection = FlagIsSet(flags, PD_NOSELECTION);
    request.ShowPrintToFile = !FlagIsSet(flags, PD_HIDEPRINTTOFILE);
    request.DisablePrintToFile = FlagIsSet(flags, PD_DISABLEPRINTTOFILE);
    request.PrintToFile = FlagIsSet(flags, PD_PRINTTOFILE);
    request.Collate = FlagIsSet(flags, PD_COLLATE);
    request.PreventWarning = FlagIsSet(flags, PD_NOWARNING);
    if (!engine.DlgPrintDlg(request)) return;

    FromPage = request.FromPage;
    ToPage = request.ToPage;
    Copies = request.Copies;
}

void CommonDialog::RaiseDialogError() const {
    if (engine.APIReturn() != 0) {
        throw RunError(engine.ExtendedError() | kDialogFailed, {}, DialogSource());
    }
    if (CancelError) throw RunError(kCancelled, "User selected cancel.", DialogSource());
}

void CommonDialog::ShowHelp() {
    if (HelpCommand == HELP_MULTIKEY || HelpCommand == HELP_SETWINPOS) {
        throw RunError(kInvalidHelpCommand, "Invalid WinHelp Command Passed to ShowHelp function.",
                       QCoreApplication::applicationName());
    }
    const int topic = ClampToLong(Val(HelpContext));
    try {
        switch (HelpCommand) {
            case HELP_CONTEXT:
            case HELP_CONTEXTPOPUP:
                return help::ShowTopic(owner, HelpFile, topic);
            case HELP_SETCONTENTS:
                return help::SetContents(HelpFile, topic);
            case HELP_QUIT:
                return help::Close();
            default:
                return help::ShowContents(owner, HelpFile);
        }
    } catch (const RunError& error) {
        throw RunError(error.number(), error.description(), DialogSource());
    }
}

void CommonDialog::SetHelpPosition(int x, int y, int dx, int dy, Qt::WindowState eWindowType) {
    help::SetPosition({x, y, dx, dy}, eWindowType);
}

void CommonDialog::ParseMultiFileName(QString& sDir, QStringList& sFiles, int& iFileCount) const {
    const qsizetype list_end = filename.indexOf(QString(2, QChar::Null));
    if (list_end < 0) {
        const qsizetype split = filename.lastIndexOf(u'\\');
        sDir = split > 0 ? filename.left(split) : QString();
        sFiles = QStringList{split > 0 ? filename.mid(split + 1) : filename};
        iFileCount = 1;
        return;
    }
    QStringList pieces = filename.left(list_end).split(QChar::Null);
    while (pieces.size() > 1 && sDir.isEmpty()) sDir = pieces.takeFirst();
    sFiles += pieces;
    iFileCount += static_cast<int>(pieces.size());
}

void CommonDialog::CentreDialog(QWidget* hDlg, const QWidget* oCentreTo) {
    QWidget* dialog = hDlg->window();
    const QRect area = oCentreTo ? QRect(oCentreTo->mapToGlobal(QPoint()), oCentreTo->size())
                                 : dialog->screen()->availableGeometry();
    if (area.right() < 0 || area.bottom() < 0) return;
    const QSize spare = area.size() - dialog->frameSize();
    dialog->move(area.left() + spare.width() / 2, area.top() + spare.height() / 2);
}

QRect CommonDialog::GetDialogSize(const QWidget* hDlg) { return hDlg->window()->frameGeometry(); }

void CommonDialog::cdLoadLibrary(const QString& DllName) {
    const bool bare = paths::FileName(DllName) == DllName;
    library_ = std::make_unique<QLibrary>(bare ? DllName : paths::ToHost(DllName));
    if (!library_->load()) library_.reset();
}

void CommonDialog::cdFreeLibrary() {
    if (library_) library_->unload();
    library_.reset();
}

void CommonDialog::InitDialog(QWidget* hDlg) { emit OnInitDialog(hDlg); }
void CommonDialog::FileChange(QWidget* hDlg) { emit OnFileChange(hDlg); }
void CommonDialog::FolderChange(QWidget* hDlg) { emit OnFolderChange(hDlg); }
void CommonDialog::TypeChange(QWidget* hDlg) { emit OnTypeChange(hDlg); }
void CommonDialog::DialogClose() { emit OnDialogClose(); }
void CommonDialog::WMCommand(QWidget* hDlg, QWidget* button) { emit OnWMCommand(hDlg, button); }

bool CommonDialog::ConfirmOK() {
    bool cancel = false;
    emit OnConfirmOK(cancel);
    return !cancel;
}

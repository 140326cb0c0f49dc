#include "winhelpers/dialog_calls.h"

#include <QAbstractButton>
#include <QLibrary>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTimer>

#include "basics/numbers.h"
#include "platform/messages.h"
#include "platform/printer.h"
#include "winhelpers/colour_chooser.h"
#include "winhelpers/file_chooser.h"
#include "winhelpers/font_chooser.h"
#include "winhelpers/printer_chooser.h"
#include "winhelpers/system_colours.h"

namespace {

constexpr int kTemplateNotFound = 0x6;
constexpr int kMaxLessThanMin = 0x2002;
constexpr int kLastPage = 0xffff;

constexpr int Bit(bool set, int bit) { return set ? bit : 0; }

int FileFlags(const FileRequest& request, bool saving) {
    if (saving) return OFN_HIDEREADONLY | Bit(request.OverWritePrompt, OFN_OVERWRITEPROMPT);
    return Bit(request.ReadOnly, OFN_READONLY) | Bit(request.HideReadOnly, OFN_HIDEREADONLY) |
           Bit(request.FileMustExist, OFN_FILEMUSTEXIST) |
           Bit(request.MultiSelect, OFN_ALLOWMULTISELECT | OFN_EXPLORER);
}

int FontFlags(const FontRequest& request) {
    const int flags = request.flags | CF_INITTOLOGFONTSTRUCT |
                      Bit(!(request.flags & CF_PRINTERFONTS), CF_SCREENFONTS) |
                      Bit(request.Color != 0, CF_EFFECTS) |
                      Bit(request.MinSize != 0 || request.MaxSize != 0, CF_LIMITSIZE);
    return flags & ~(CF_ENABLEHOOK | CF_ENABLETEMPLATE | CF_USESTYLE);
}

int PrintFlags(const PrintRequest& request) {
    return request.flags | Bit(request.DisablePageNumbers, PD_NOPAGENUMS) |
           Bit(request.DisablePrintToFile, PD_DISABLEPRINTTOFILE) |
           Bit(request.DisableSelection, PD_NOSELECTION) |
           Bit(request.PrintToFile, PD_PRINTTOFILE) |
           Bit(!request.ShowPrintToFile, PD_HIDEPRINTTOFILE) |
           Bit(request.PreventWarning, PD_NOWARNING) | Bit(request.Collate, PD_COLLATE) |
           Bit(request.PrintRange == PrintRequest::kPages, PD_PAGENUMS) |
           Bit(request.PrintRange == PrintRequest::kSelection, PD_SELECTION);
}

QWidget* MakePanel(QLibrary& module, int number) {
    const auto make = reinterpret_cast<QWidget* (*)(int)>(module.resolve("DialogTemplate"));
    return make ? make(number) : nullptr;
}

QMarginsF Rounded(const QMarginsF& margins) {
    return {RoundHalfEven(margins.left()), RoundHalfEven(margins.top()),
            RoundHalfEven(margins.right()), RoundHalfEven(margins.bottom())};
}

}  // namespace

bool DialogCalls::Record(bool confirmed) {
    api_return_ = confirmed ? 1 : 0;
    extended_error_ = 0;
    return confirmed;
}

bool DialogCalls::Fail(int extended_error) {
    api_return_ = -1;
    extended_error_ = extended_error;
    return false;
}

bool DialogCalls::Run(QDialog& dialog, const DialogRequest& request) {
    if (!request.DlgTitle.isEmpty()) dialog.setWindowTitle(request.DlgTitle);
    if (request.Owner) {
        // A job may close the owner meanwhile, which must not delete a dialog on the stack.
        QObject::connect(request.Owner, &QObject::destroyed, &dialog, [&dialog] {
            dialog.reject();
            dialog.setParent(nullptr);
        });
    }
    return Record(request.Hook ? RunHooked(dialog, request.EventSink)
                               : messages::RunDialog(dialog));
}

bool DialogCalls::RunHooked(QDialog& dialog, DialogEventSink* sink) {
    using namespace dialog_hook;
    const QScopedValueRollback stored(stored_event_sink_, sink);
    SetHookTarget(this);
    const QScopeGuard unhook(ClearHookTarget);

    QTimer::singleShot(0, &dialog, [&dialog] { HookProc(&dialog, DialogMessage::kInitDialog); });
    for (auto* button : dialog.findChildren<QAbstractButton*>()) {
        QObject::connect(button, &QAbstractButton::pressed, &dialog,
                         [&dialog, button] { HookProc(&dialog, DialogMessage::kCommand, button); });
    }
    const bool confirmed = messages::RunDialog(dialog);
    HookProc(&dialog, DialogMessage::kDestroy);
    return confirmed;
}

bool DialogCalls::DlgGetOpenFileName2(FileRequest& request, QLibrary* hInstance, int TemplateName) {
    return ChooseFile(request, false, hInstance, TemplateName);
}

bool DialogCalls::DlgGetSaveFileName2(FileRequest& request, QLibrary* hInstance, int TemplateName) {
    return ChooseFile(request, true, hInstance, TemplateName);
}

bool DialogCalls::DlgGetOpenFileName(FileRequest& request) {
    return DlgGetOpenFileName2(request, nullptr, 0);
}

bool DialogCalls::DlgGetSaveFileName(FileRequest& request) {
    return DlgGetSaveFileName2(request, nullptr, 0);
}

bool DialogCalls::ChooseFile(FileRequest& request, bool saving, QLibrary* module,
                             int panel_number) {
    FileChooser chooser(request, saving);
    const bool templated = module && request.flags & OFN_ENABLETEMPLATE;
    QWidget* panel = templated ? MakePanel(*module, panel_number) : nullptr;
    if (panel) chooser.AddBelow(panel);

    if (!(templated && !panel ? Fail(kTemplateNotFound) : Run(chooser, request))) {
        request.Filename = request.FileTitle = request.Filter = QString();
        request.flags = 0;
        return false;
    }
    chooser.WriteAnswer(request);
    request.flags = FileFlags(request, saving) | Bit(templated, OFN_ENABLETEMPLATE) |
                    Bit(request.Hook, OFN_ENABLEHOOK | OFN_EXPLORER);
    return true;
}

QString DialogCalls::DlgGetFileTitle(const QString& sFile) {
    static const QRegularExpression folder(R"(^.*[\\/:])"), wildcard(R"([*?\[\]])");
    return sFile.contains(wildcard) ? QString() : QString(sFile).remove(folder);
}

DialogCalls::Palette& DialogCalls::CustomColors() {
    if (!custom_colors_) {
        int index = 0;
        for (Colour& colour : custom_colors_.emplace()) colour = SystemColour(index++);
    }
    return *custom_colors_;
}

Colour DialogCalls::CustomColor(int index) {
    return index >= 0 && index < std::ssize(CustomColors()) ? CustomColors()[index] : -1;
}

void DialogCalls::SetCustomColor(int index, Colour colour) {
    if (index >= 0 && index < std::ssize(CustomColors())) CustomColors()[index] = colour;
}

bool DialogCalls::DlgChooseColor(ColorRequest& request) {
    Palette& custom = CustomColors();
    for (int i = 0; i < std::ssize(custom); ++i) {
        QColorDialog::setCustomColor(i, ToQColor(custom[i]));
    }
    ColourChooser dialog(request);
    const bool confirmed = Run(dialog, request);
    for (int i = 0; i < std::ssize(custom); ++i) {
        custom[i] = FromQColor(QColorDialog::customColor(i));
    }
    request.Color = confirmed ? FromQColor(dialog.selectedColor()) : -1;
    return confirmed;
}

bool DialogCalls::DlgChooseFont(FontRequest& request) {
    request.flags = FontFlags(request);
    if (request.MaxSize != 0 && request.MaxSize < request.MinSize) return Fail(kMaxLessThanMin);
    FontChooser chooser(request);
    if (!Run(chooser, request)) return false;
    request.CurFont = chooser.ChosenFont();
    request.Color = chooser.ChosenColour();
    return true;
}

bool DialogCalls::DlgPrintDlg(PrintRequest& request) {
    const int flags = PrintFlags(request);
    if (!PrinterChooser::HavePrinters(!(flags & PD_NOWARNING))) return Record(false);

    PrinterChooser chooser(request.Owner, DefaultPrinter());
    chooser.AddJobOptions({.flags = flags, .from = request.FromPage, .to = request.ToPage}, 1,
                          kLastPage);
    chooser.SetCopies(printer_copies);
    if (!Run(chooser, request)) return false;

    const JobOptions job = chooser.Job();
    request.device = chooser.Selection().device;
    request.PrintRange = job.flags & PD_PAGENUMS    ? PrintRequest::kPages
                         : job.flags & PD_SELECTION ? PrintRequest::kSelection
                                                    : PrintRequest::kAll;
    request.FromPage = job.from;
    request.ToPage = job.to;
    request.PrintToFile = job.flags & PD_PRINTTOFILE;
    request.Collate = job.flags & PD_COLLATE;
    Keep(chooser.Selection());
    request.Copies = stored_dev_mode_.copies;
    printer_copies = static_cast<std::int16_t>(request.Copies);
    printer_collate_ = request.Collate;
    return true;
}

bool DialogCalls::DlgPageSetupDlg2(PageSetupRequest& request) {
    if (!PrinterChooser::HavePrinters(true)) return Record(false);

    PrinterChooser chooser(request.Owner, DefaultPrinter());
    chooser.AddPageOptions(request);
    if (!Run(chooser, request)) return false;

    Keep(chooser.Selection());
    request.Margins = chooser.Margins();
    request.MinMargins = chooser.MinMargins();
    request.PaperSize = printer_paper_size;
    request.Orientation = printer_orientation;
    request.PrintQuality = printer_print_quality;
    return true;
}

bool DialogCalls::DlgPageSetupDlg(PageSetupRequest& request) {
    if (!DlgPageSetupDlg2(request)) return false;
    request.Margins = Rounded(request.Margins);
    request.MinMargins = Rounded(request.MinMargins);
    return true;
}

void DialogCalls::Keep(const PrinterSelection& selection) {
    const PrintSettings& settings = stored_dev_mode_ = selection.settings;
    printer_device_name = selection.device->DeviceName();
    printer_paper_size = static_cast<std::int16_t>(settings.form.code);
    printer_paper_bin = static_cast<std::int16_t>(settings.bin);
    printer_duplex = static_cast<std::int16_t>(settings.duplex);
    printer_orientation = static_cast<std::int16_t>(settings.orientation);
    printer_print_quality = static_cast<std::int16_t>(settings.quality);
}

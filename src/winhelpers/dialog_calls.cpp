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
    if (saving) return kFileHideReadOnly | Bit(request.overwrite_prompt, kFileOverwritePrompt);
    return Bit(request.read_only, kFileReadOnly) | Bit(request.hide_read_only, kFileHideReadOnly) |
           Bit(request.file_must_exist, kFileMustExist) |
           Bit(request.multi_select, kFileMultiSelect | kFileNewStyle);
}

int FontFlags(const FontRequest& request) {
    const int flags = request.flags | kFontStartFromFont |
                      Bit(!(request.flags & kFontPrinterFonts), kFontScreenFonts) |
                      Bit(request.colour != 0, kFontEffects) |
                      Bit(request.min_size != 0 || request.max_size != 0, kFontLimitSize);
    return flags & ~(kFontHooked | kFontPanel | kFontUseStyle);
}

int PrintFlags(const PrintRequest& request) {
    return request.flags | Bit(request.disable_page_numbers, kPrintNoPageNumbers) |
           Bit(request.disable_print_to_file, kPrintDisableToFile) |
           Bit(request.disable_selection, kPrintNoSelection) |
           Bit(request.print_to_file, kPrintToFile) |
           Bit(!request.show_print_to_file, kPrintHideToFile) |
           Bit(request.prevent_warning, kPrintNoWarning) | Bit(request.collate, kPrintCollate) |
           Bit(request.range == PrintRequest::kPages, kPrintPageNumbers) |
           Bit(request.range == PrintRequest::kSelection, kPrintSelection);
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
    last_result_ = confirmed ? 1 : 0;
    extended_error_ = 0;
    return confirmed;
}

bool DialogCalls::Fail(int extended_error) {
    last_result_ = -1;
    extended_error_ = extended_error;
    return false;
}

bool DialogCalls::Run(QDialog& dialog, const DialogRequest& request) {
    if (!request.title.isEmpty()) dialog.setWindowTitle(request.title);
    if (request.owner) {
        // A job may close the owner meanwhile, which must not delete a dialog on the stack.
        QObject::connect(request.owner, &QObject::destroyed, &dialog, [&dialog] {
            dialog.reject();
            dialog.setParent(nullptr);
        });
    }
    return Record(request.hooked ? RunHooked(dialog, request.event_sink)
                                 : messages::RunDialog(dialog));
}

bool DialogCalls::RunHooked(QDialog& dialog, DialogEventSink* sink) {
    using namespace dialog_hook;
    const QScopedValueRollback stored(stored_event_sink_, sink);
    SetHookTarget(this);
    const QScopeGuard unhook(ClearHookTarget);

    QTimer::singleShot(0, &dialog, [&dialog] { Send(&dialog, DialogMessage::kInitDialog); });
    for (auto* button : dialog.findChildren<QAbstractButton*>()) {
        QObject::connect(button, &QAbstractButton::pressed, &dialog,
                         [&dialog, button] { Send(&dialog, DialogMessage::kCommand, button); });
    }
    const bool confirmed = messages::RunDialog(dialog);
    Send(&dialog, DialogMessage::kDestroy);
    return confirmed;
}

bool DialogCalls::ChooseFileToOpen(FileRequest& request, QLibrary* module, int panel_number) {
    return ChooseFile(request, false, module, panel_number);
}

bool DialogCalls::ChooseFileToSave(FileRequest& request, QLibrary* module, int panel_number) {
    return ChooseFile(request, true, module, panel_number);
}

bool DialogCalls::ChooseFileToOpen(FileRequest& request) {
    return ChooseFileToOpen(request, nullptr, 0);
}

bool DialogCalls::ChooseFileToSave(FileRequest& request) {
    return ChooseFileToSave(request, nullptr, 0);
}

bool DialogCalls::ChooseFile(FileRequest& request, bool saving, QLibrary* module,
                             int panel_number) {
    FileChooser chooser(request, saving);
    const bool templated = module && request.flags & kFilePanel;
    QWidget* panel = templated ? MakePanel(*module, panel_number) : nullptr;
    if (panel) chooser.AddBelow(panel);

    if (!(templated && !panel ? Fail(kTemplateNotFound) : Run(chooser, request))) {
        request.filename = request.file_title = request.filter = QString();
        request.flags = 0;
        return false;
    }
    chooser.WriteAnswer(request);
    request.flags = FileFlags(request, saving) | Bit(templated, kFilePanel) |
                    Bit(request.hooked, kFileHooked | kFileNewStyle);
    return true;
}

QString DialogCalls::FileTitle(const QString& path) {
    static const QRegularExpression folder(R"(^.*[\\/:])"), wildcard(R"([*?\[\]])");
    return path.contains(wildcard) ? QString() : QString(path).remove(folder);
}

DialogCalls::Palette& DialogCalls::CustomColours() {
    if (!custom_colours_) {
        int index = 0;
        for (Colour& colour : custom_colours_.emplace()) colour = SystemColour(index++);
    }
    return *custom_colours_;
}

Colour DialogCalls::CustomColour(int index) {
    return index >= 0 && index < std::ssize(CustomColours()) ? CustomColours()[index] : -1;
}

void DialogCalls::SetCustomColour(int index, Colour colour) {
    if (index >= 0 && index < std::ssize(CustomColours())) CustomColours()[index] = colour;
}

bool DialogCalls::ChooseColour(ColourRequest& request) {
    Palette& custom = CustomColours();
    for (int i = 0; i < std::ssize(custom); ++i) {
        QColorDialog::setCustomColor(i, ToQColor(custom[i]));
    }
    ColourChooser dialog(request);
    const bool confirmed = Run(dialog, request);
    for (int i = 0; i < std::ssize(custom); ++i) {
        custom[i] = FromQColor(QColorDialog::customColor(i));
    }
    request.colour = confirmed ? FromQColor(dialog.selectedColor()) : -1;
    return confirmed;
}

bool DialogCalls::ChooseFont(FontRequest& request) {
    request.flags = FontFlags(request);
    if (request.max_size != 0 && request.max_size < request.min_size) return Fail(kMaxLessThanMin);
    FontChooser chooser(request);
    if (!Run(chooser, request)) return false;
    request.font = chooser.ChosenFont();
    request.colour = chooser.ChosenColour();
    return true;
}

bool DialogCalls::ChoosePrintJob(PrintRequest& request) {
    const int flags = PrintFlags(request);
    if (!PrinterChooser::HavePrinters(!(flags & kPrintNoWarning))) return Record(false);

    PrinterChooser chooser(request.owner, DefaultPrinter());
    chooser.AddJobOptions({.flags = flags, .from = request.from_page, .to = request.to_page}, 1,
                          kLastPage);
    chooser.SetCopies(printer_copies);
    if (!Run(chooser, request)) return false;

    const PrintJobOptions job = chooser.Job();
    request.device = chooser.Selection().device;
    request.range = job.flags & kPrintPageNumbers ? PrintRequest::kPages
                    : job.flags & kPrintSelection ? PrintRequest::kSelection
                                                  : PrintRequest::kAll;
    request.from_page = job.from;
    request.to_page = job.to;
    request.print_to_file = job.flags & kPrintToFile;
    request.collate = job.flags & kPrintCollate;
    Keep(chooser.Selection());
    request.copies = chosen_settings_.copies;
    printer_copies = static_cast<std::int16_t>(request.copies);
    printer_collate = request.collate;
    return true;
}

bool DialogCalls::ChoosePageSetup(PageSetupRequest& request) {
    if (!PrinterChooser::HavePrinters(true)) return Record(false);

    PrinterChooser chooser(request.owner, DefaultPrinter());
    chooser.AddPageOptions(request);
    if (!Run(chooser, request)) return false;

    Keep(chooser.Selection());
    request.margins = chooser.Margins();
    request.min_margins = chooser.MinMargins();
    request.paper_size = printer_paper_size;
    request.orientation = printer_orientation;
    request.print_quality = printer_print_quality;
    return true;
}

bool DialogCalls::ChooseRoundedPageSetup(PageSetupRequest& request) {
    if (!ChoosePageSetup(request)) return false;
    request.margins = Rounded(request.margins);
    request.min_margins = Rounded(request.min_margins);
    return true;
}

void DialogCalls::Keep(const PrinterSelection& selection) {
    const PrintSettings& settings = chosen_settings_ = selection.settings;
    printer_device_name = selection.device->DeviceName();
    printer_paper_size = static_cast<std::int16_t>(settings.form.code);
    printer_paper_bin = static_cast<std::int16_t>(settings.bin);
    printer_duplex = static_cast<std::int16_t>(settings.duplex);
    printer_orientation = static_cast<std::int16_t>(settings.orientation);
    printer_print_quality = static_cast<std::int16_t>(settings.quality);
}

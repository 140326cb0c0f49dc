#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include <QMarginsF>
#include <QString>

#include "platform/print_device.h"
#include "platform/surface.h"
#include "winhelpers/dialog_flags.h"
#include "winhelpers/dialog_hook.h"

class QDialog;
class QLibrary;
class QWidget;
struct PrinterSelection;

// Hears what happens inside a hooked dialog while it is open.
class DialogEventSink {
public:
    virtual ~DialogEventSink() = default;

    virtual void InitDialog(QWidget* dialog) = 0;
    virtual void FileChange(QWidget* dialog) = 0;
    virtual void FolderChange(QWidget* dialog) = 0;
    virtual void TypeChange(QWidget* dialog) = 0;
    // False keeps a file dialog open.
    virtual bool ConfirmOk() = 0;
    virtual void DialogClose() = 0;
    virtual void ButtonPressed(QWidget* dialog, QWidget* button) = 0;
};

// What every dialog takes.
struct DialogRequest {
    QWidget* owner = nullptr;
    QString title;
    int flags = 0;
    bool hooked = false;
    DialogEventSink* event_sink = nullptr;  // hears only a hooked dialog
};

struct FileRequest : DialogRequest {
    // After a multiple choice: the folder and the names, each followed by a NUL, and one more NUL.
    QString filename;
    QString file_title;
    bool file_must_exist = false;
    bool multi_select = false;
    bool read_only = false;
    bool hide_read_only = false;
    bool overwrite_prompt = false;
    // "Description|*.a;*.b|...". Afterwards only the chosen pair, joined by a NUL.
    QString filter;
    int filter_index = 1;
    QString initial_folder;
    QString default_extension;
};

struct ColourRequest : DialogRequest {
    Colour colour = 0;  // -1 after a cancel
    bool full_open = false;
    bool disable_full_open = false;
};

struct FontRequest : DialogRequest {
    Font font;
    Colour colour = 0;
    int min_size = 0;
    int max_size = 0;
};

struct PrintRequest : DialogRequest {
    enum Range { kAll, kPages, kSelection };

    std::shared_ptr<PrintDevice> device;  // a result only
    Range range = kAll;
    bool disable_page_numbers = false;
    int from_page = 0;
    int to_page = 0;
    bool disable_selection = false;
    int copies = 0;  // a result only
    bool show_print_to_file = false;
    bool disable_print_to_file = false;
    bool print_to_file = false;
    bool collate = false;
    bool prevent_warning = false;
};

struct PageSetupRequest : DialogRequest {
    enum Unit { kInches, kMillimetres };

    bool disable_margins = false;
    bool disable_orientation = false;
    bool disable_paper = false;
    bool disable_printer = false;
    Unit units = kInches;
    // The rest are results.
    QMarginsF margins;
    QMarginsF min_margins;
    int paper_size = 0;
    int orientation = 0;
    int print_quality = 0;
};

// The call layer under CommonDialog. Each function shows one modal dialog, writes the results into
// its request and is true when the user confirmed. Paths have Windows form.
class DialogCalls {
public:
    // What the last confirmed printer or page setup dialog chose.
    QString printer_device_name;
    std::int16_t printer_paper_size = 0;
    std::int16_t printer_paper_bin = 0;
    std::int16_t printer_copies = 0;
    std::int16_t printer_duplex = 0;
    std::int16_t printer_orientation = 0;
    std::int16_t printer_print_quality = 0;
    std::int16_t printer_collate = 0;

    // Passes a message of the open dialog on to its event sink, and gives the dialog's answer.
    int DialogHook(QWidget* dialog, DialogMessage message, QWidget* button);

    // Of the last dialog: 1 confirmed, 0 cancelled, -1 failed for the reason in ExtendedError.
    int LastResult() const { return last_result_; }
    int ExtendedError() const { return extended_error_; }

    // With kFilePanel and a module, the dialog gets a panel of that module's, which exports
    //   extern "C" QWidget* DialogTemplate(int panel_number);
    bool ChooseFileToOpen(FileRequest& request, QLibrary* module, int panel_number);
    bool ChooseFileToSave(FileRequest& request, QLibrary* module, int panel_number);
    bool ChooseFileToOpen(FileRequest& request);
    bool ChooseFileToSave(FileRequest& request);
    // Empty when the path names no single file.
    static QString FileTitle(const QString& path);

    bool ChooseColour(ColourRequest& request);
    // Index 0 to 15; any other reads as -1 and is not written.
    Colour CustomColour(int index);
    void SetCustomColour(int index, Colour colour);

    bool ChooseFont(FontRequest& request);

    // These start from the system's default printer and leave the current printer alone.
    bool ChoosePrintJob(PrintRequest& request);
    bool ChoosePageSetup(PageSetupRequest& request);
    // The same with the margins rounded to whole units.
    bool ChooseRoundedPageSetup(PageSetupRequest& request);

    // The whole settings behind the public variables, an added form's name and size included.
    const PrintSettings& ChosenSettings() const { return chosen_settings_; }

private:
    using Palette = std::array<Colour, 16>;

    bool ChooseFile(FileRequest& request, bool saving, QLibrary* module, int panel_number);
    bool Run(QDialog& dialog, const DialogRequest& request);
    bool RunHooked(QDialog& dialog, DialogEventSink* sink);
    bool Record(bool confirmed);
    bool Fail(int extended_error);
    void Keep(const PrinterSelection& selection);
    Palette& CustomColours();

    int last_result_ = 0;
    int extended_error_ = 0;
    PrintSettings chosen_settings_;
    DialogEventSink* stored_event_sink_ = nullptr;
    std::optional<Palette> custom_colours_;
};

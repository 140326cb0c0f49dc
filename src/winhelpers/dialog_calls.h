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

    virtual void InitDialog(QWidget* hDlg) = 0;
    virtual void FileChange(QWidget* hDlg) = 0;
    virtual void FolderChange(QWidget* hDlg) = 0;
    virtual void TypeChange(QWidget* hDlg) = 0;
    // False keeps a file dialog open.
    virtual bool ConfirmOK() = 0;
    virtual void DialogClose() = 0;
    virtual void WMCommand(QWidget* hDlg, QWidget* button) = 0;
};

// What every dialog takes.
struct DialogRequest {
    QWidget* Owner = nullptr;
    QString DlgTitle;
    int flags = 0;
    bool Hook = false;
    DialogEventSink* EventSink = nullptr;  // hears only a hooked dialog
};

struct FileRequest : DialogRequest {
    // After a multiple choice: the folder and the names, each followed by a NUL, and one more NUL.
    QString Filename;
    QString FileTitle;
    bool FileMustExist = false;
    bool MultiSelect = false;
    bool ReadOnly = false;
    bool HideReadOnly = false;
    bool OverWritePrompt = false;
    // "Description|*.a;*.b|...". Afterwards only the chosen pair, joined by a NUL.
    QString Filter;
    int FilterIndex = 1;
    QString InitDir;
    QString DefaultExt;
};

struct ColorRequest : DialogRequest {
    Colour Color = 0;  // -1 after a cancel
    bool FullOpen = false;
    bool DisableFullOpen = false;
};

struct FontRequest : DialogRequest {
    Font CurFont;
    Colour Color = 0;
    int MinSize = 0;
    int MaxSize = 0;
};

struct PrintRequest : DialogRequest {
    enum Range { kAll, kPages, kSelection };

    std::shared_ptr<PrintDevice> device;  // a result only
    Range PrintRange = kAll;
    bool DisablePageNumbers = false;
    int FromPage = 0;
    int ToPage = 0;
    bool DisableSelection = false;
    int Copies = 0;  // a result only
    bool ShowPrintToFile = false;
    bool DisablePrintToFile = false;
    bool PrintToFile = false;
    bool Collate = false;
    bool PreventWarning = false;
};

struct PageSetupRequest : DialogRequest {
    enum Unit { kInches, kMillimetres };

    bool DisableMargins = false;
    bool DisableOrientation = false;
    bool DisablePaper = false;
    bool DisablePrinter = false;
    Unit Units = kInches;
    // The rest are results.
    QMarginsF Margins;
    QMarginsF MinMargins;
    int PaperSize = 0;
    int Orientation = 0;
    int PrintQuality = 0;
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
    std::int16_t printer_collate_ = 0;

    // Passes a message of the open dialog on to its event sink, and gives the dialog's answer.
    int DialogHook(QWidget* hDlg, DialogMessage msg, QWidget* button);

    // Of the last dialog: 1 confirmed, 0 cancelled, -1 failed for the reason in ExtendedError.
    int APIReturn() const { return api_return_; }
    int ExtendedError() const { return extended_error_; }

    // With OFN_ENABLETEMPLATE and a module, the dialog gets a panel of that module's, which exports
    //   extern "C" QWidget* DialogTemplate(int TemplateName);
    bool DlgGetOpenFileName2(FileRequest& request, QLibrary* hInstance, int TemplateName);
    bool DlgGetSaveFileName2(FileRequest& request, QLibrary* hInstance, int TemplateName);
    bool DlgGetOpenFileName(FileRequest& request);
    bool DlgGetSaveFileName(FileRequest& request);
    // Empty when the path names no single file.
    static QString DlgGetFileTitle(const QString& sFile);

    bool DlgChooseColor(ColorRequest& request);
    // Index 0 to 15; any other reads as -1 and is not written.
    Colour CustomColor(int index);
    void SetCustomColor(int index, Colour colour);

    bool DlgChooseFont(FontRequest& request);

    // These start from the system's default printer and leave the current printer alone.
    bool DlgPrintDlg(PrintRequest& request);
    bool DlgPageSetupDlg2(PageSetupRequest& request);
    // The same with the margins rounded to whole units.
    bool DlgPageSetupDlg(PageSetupRequest& request);

    // The whole settings behind the public variables, an added form's name and size included.
    const PrintSettings& GetDevMode() const { return stored_dev_mode_; }

private:
    using Palette = std::array<Colour, 16>;

    bool ChooseFile(FileRequest& request, bool saving, QLibrary* module, int panel_number);
    bool Run(QDialog& dialog, const DialogRequest& request);
    bool RunHooked(QDialog& dialog, DialogEventSink* sink);
    bool Record(bool confirmed);
    bool Fail(int extended_error);
    void Keep(const PrinterSelection& selection);
    Palette& CustomColors();

    int api_return_ = 0;
    int extended_error_ = 0;
    PrintSettings stored_dev_mode_;
    DialogEventSink* stored_event_sink_ = nullptr;
    std::optional<Palette> custom_colors_;
};

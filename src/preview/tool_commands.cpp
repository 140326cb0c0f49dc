#include "preview/tool_commands.h"

#include <QScopeGuard>

#include "fax/fax_number_prompt.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "preview/preview_parts.h"
#include "preview/preview_view.h"
#include "preview/print_preview.h"
#include "printers/printer_setup_dialog.h"
#include "winhelpers/common_dialog.h"
#include "winhelpers/dialog_flags.h"
#include "winhelpers/help.h"

ToolCommands::ToolCommands(PreviewParts& parts) : parts_(parts) {}

ToolCommands::~ToolCommands() = default;

void ToolCommands::Connect(PreviewView& view) {
    connected_ = true;
    view.ToolBar().ShowZoom(parts_.canvas.zoom.Index());

    const auto on_input = [this](const std::function<void()>& command) {
        if (!parts_.renderer.Rendering() && !parts_.page.no_printers) AttemptOrTell(command);
    };
    QObject* const control = &parts_.control;
    QObject::connect(&view.ToolBar(), &PreviewToolBar::ButtonClick, control,
                     [=, this](Tool tool) { on_input([&] { ButtonClick(tool); }); });
    QObject::connect(&view.ToolBar(), &PreviewToolBar::ZoomChosen, control,
                     [=, this](int index) { on_input([&] { SelectZoom(index, true); }); });
    QObject::connect(&view.Display(), &PageDisplay::ZoomStep, control, [=, this](int step) {
        on_input([&] { SelectZoom(parts_.canvas.zoom.Index() + step, true); });
    });
}

void ToolCommands::PreviewSize(int percent, bool refresh) {
    if (!std::exchange(size_previewed_, true)) SelectZoom(Zoom::IndexOf(percent), refresh);
}

void ToolCommands::SetStartingZoom(int percentage) {
    if (!connected_ && parts_.canvas.zoom.Select(Zoom::IndexOf(percentage))) {
        parts_.canvas.SetScale();
    }
}

void ToolCommands::ButtonClick(Tool tool) {
    switch (tool) {
        case Tool::Print:
            parts_.printer.AskAgain();
            return parts_.renderer.Refresh(kPrinterOutput);
        case Tool::PrinterSetup:
            return PrinterSetupDialog::Shared().Bind();
        case Tool::Previous:
            return parts_.screen.Turn(-1);
        case Tool::Next:
            return parts_.screen.Turn(1);
        case Tool::TextFile:
            return SaveText();
        case Tool::Refresh:
            if (parts_.design.InDesignMode()) return parts_.design.RedrawDesign();
            return parts_.renderer.Refresh(kScreenOutput);
        case Tool::Design:
            return parts_.design.DesignButtonClick();
        case Tool::Fax:
            return Fax();
        case Tool::Email:
            return Email();
        case Tool::Help:
            return Help();
    }
}

void ToolCommands::SelectZoom(int index, bool refresh) {
    if (!parts_.canvas.zoom.Select(index)) return;
    parts_.screen.ShowZoom(index);
    parts_.canvas.SetScale();
    if (!refresh || parts_.renderer.Rendering()) return;
    if (parts_.design.InDesignMode()) return parts_.design.RedrawDesign();
    if (parts_.screen.IsVisible()) parts_.renderer.Refresh(kScreenOutput);
}

void ToolCommands::SaveText() {
    parts_.page.text_file = ChooseTextFile();
    parts_.renderer.Refresh(kScreenOutput);
}

QString ToolCommands::ChooseTextFile() {
    const QScopeGuard go_back(
        [folder = paths::CurrentFolder()] { paths::SetCurrentFolder(folder); });
    CommonDialog dialog;
    dialog.title = "Choose Text FIle";
    dialog.cancel_error = true;
    dialog.owner = parts_.Widget();
    dialog.flags = kFileOverwritePrompt;
    dialog.initial_folder = paths::ProgramFolder();
    dialog.filter = "Text files (*.TXT)|*.TXT|All Files (*.*)|*.*";
    dialog.filename = dialog.initial_folder + "\\Report.txt";
    try {
        dialog.ShowSave(dialog.owner);
        return dialog.filename;
    } catch (const RunError& error) {
        if (error.number() != CommonDialog::kCancelled) {
            messages::Show("Error: " + error.description());
        }
        return {};
    }
}

void ToolCommands::Fax() {
    const QString number = FaxNumberPrompt(parts_.Widget()).GetFaxNumber();
    if (!number.isEmpty() && parts_.output.fax.StartToolbarFax(number)) RenderForSending();
}

void ToolCommands::Email() {
    parts_.output.email.Start("", "Karvane Document");
    RenderForSending();
}

void ToolCommands::RenderForSending() {
    PreviewSize(100, false);
    parts_.renderer.Refresh(kScreenOutput);
}

void ToolCommands::Help() {
    if (!help_dialog_) help_dialog_ = std::make_unique<CommonDialog>();
    help_dialog_->owner = parts_.Widget();
    help_dialog_->help_file = help::ProgramHelpFile();
    help_dialog_->help_context = "1";
    help_dialog_->help_command = kHelpContents;
    help_dialog_->ShowHelp();
}

#include "shell/run.h"

#include "basics/run_error.h"
#include "basics/trace.h"
#include "basics/version.h"
#include "platform/application.h"
#include "platform/messages.h"
#include "platform/printer.h"
#include "platform/settings.h"
#include "printers/form_type.h"
#include "shell/batch.h"
#include "shell/command_line.h"
#include "shell/decoder.h"
#include "shell/exit_status.h"
#include "shell/hand_off.h"
#include "shell/main_window.h"
#include "shell/printer_query.h"
#include "shell/services.h"
#include "shell/start_settings.h"
#include "shell/start_up.h"
#include "shell/tray_icon.h"
#include "shell/usage_window.h"

namespace start_up {
namespace {

bool CanShow(const QString& what) {
    if (!HasDisplay())
        exit_status::ReportFailure(what + " needs a window, but there is no display");
    return HasDisplay();
}

void BecomeResident(StartSettings& start) {
    if (!settings::Save(settings::kKvx, "NotificationWindow",
                        HandOff::Instance().NotifyPath(start))) {
        throw RunError(RunError::kFileAccess, "the settings could not be saved");
    }
    shell_state::resident = true;
    if (HasDisplay()) AddTrayIcon();
}

void OpenPrinterSetup() {
    if (!CanShow("the printer setup")) return;
    // A resident instance still has the printers, and the choice, of its last document.
    ReloadPrinters();
    shell_state::in_printer_setup = true;
    GetServices().PrinterSetup();
    shell_state::in_printer_setup = false;
}

void CheckServerDrive(const QString& drive) {
    if (IsDrive(drive)) return;
    messages::Show("The server drive " + drive +
                   " is incorrectly formatted.\r\n Spooler not loaded.");
    if (!shell_state::resident) exit_status::Fail();
}

// Carries out a switch that acts as it is read. False when the run ends with it.
bool Act(const Switch& given, StartSettings& start) {
    const QString& argument = given.argument;
    // clang-format off
    switch (given.letter) {
        case 'D': CheckServerDrive(argument); break;
        case 'J': start.root_folder = RootFolder(argument); break;
        case 'K': start.debug_mode = true; break;
        case 'L': start.no_network = true; break;
        case 'Q': QueryPrintSystem(given.written); return shell_state::resident;
        case 'R': BecomeResident(start); break;
        case 'S': OpenPrinterSetup(); break;
        case 'V': MainWindow::Unload(); return false;
        case 'X': DecodePrintFile(given.written); break;
        case '?': ShowUsage(); break;
    }
    // clang-format on
    return true;
}

// The modem cannot dial while it holds an internet connection.
void WarnOfBusyModem() {
    QString report;
    if (!GetServices().InternetIsConnected(report)) return;
    messages::Show("Cannot Fax!\r\n\r\n" + report +
                       "\r\n\r\nPlease disconnect the internet and try refaxing this document.",
                   messages::Icon::Information);
}

void Install(const JobOptions& options, const StartSettings& start) {
    const QString templates = start.server_drive + start.template_folder;
    const QString forms = FormType::FileOnDrive(start.server_drive);
    GetServices().CheckInstallTemplates(templates, forms);
    if (options.no_install) {
        trace::Step(ProgramVersion() + ", Font & Template installation switched OFF");
        return;
    }
    GetServices().InstallFont();
    if (options.template_check) GetServices().CheckInstallTemplates(templates, forms);
}

void StartJobs(const JobOptions& options, const StartSettings& start) {
    if (options.NeedsWindow() && !CanShow("a preview, design, fax or e-mail")) return;
    if (options.preview) MainWindow::Instance().ShowAndRaise();

    if (options.designer) {
        PumpEvents();
        MainWindow::Instance().OpenDesignWindow();
    } else if (!options.merge_file.isEmpty()) {
        RunMerge(options, start);
    } else if (!options.no_batch) {
        RunBatch(options, start);
    }
}

void Run(const QString& text, StartSettings& start) {
    // Or the documents would go to the wrong printer, in the wrong way.
    settings::CheckReadable();
    JobOptions options;
    options.dictionary_path = start.root_folder + "\\main\\rdict.bin";
    for (const Switch& given : ParseCommandLine(text)) {
        options.Apply(given);
        if (!Act(given, start)) return;
    }
    // Or every document would fail for want of a printer.
    CheckPrinterList();

    start.spool_folder = start.root_folder + "\\main\\spool\\";
    start.template_folder = start.root_folder + "\\main\\template\\";
    if (options.fax) WarnOfBusyModem();
    if (options.server_drive.isEmpty()) options.server_drive = ReadServerDrive();
    start.server_drive = options.server_drive;
    start.dictionary_path = options.dictionary_path;

    Install(options, start);
    StartJobs(options, start);
}

}  // namespace

void ProcessCommandLine(const QString& text, StartSettings& start) {
    try {
        Run(text, start);
    } catch (const std::exception& error) {
        const QString description = QString::fromUtf8(error.what());
        trace::Print("Error:" + description);
        exit_status::ReportFailure(description);
    }
}

}  // namespace start_up

#include "shell/batch.h"

#include <QFileInfo>
#include <QSet>

#include "basics/trace.h"
#include "platform/paths.h"
#include "platform/printer.h"
#include "shell/command_line.h"
#include "shell/hand_off.h"
#include "shell/job_file.h"
#include "shell/print_window.h"
#include "shell/silent_print.h"
#include "shell/start_settings.h"
#include "shell/start_up.h"

using namespace start_up;

namespace {

// False when the program is about to end.
bool OpenJobWindow(const std::shared_ptr<JobFile>& file, bool merge, const JobOptions& options,
                   const StartSettings& start) {
    // The file is claimed, and a window may wait for its user for hours: other starts can go
    // ahead. Faxes still take turns, since making one holds the modem's port.
    if (!options.fax) ReleaseStartupMutex();

    PrintWindow& window = PrintWindow::Open();
    if (options.template_override) window.SetTemplateOverride(*options.template_override);
    window.SetToScreen(options.preview, options.scale);
    window.SetJobFolders(start, options.design_disabled);
    window.Present();
    if (options.fax) {
        QString header_file = options.fax_header_file;
        window.SetFaxDetails(options.fax_number, header_file, options.preview, merge, file);
    }
    if (options.email) {
        window.DoEmail(file, merge, options.email_address);
    } else {
        window.DoPrint(file, merge, options.fax);
    }
    return !window.HadFatalError();
}

// A window cannot leave the user without a word: it tells why the claim failed, as a merge tells
// of a file that will not open. What may have taken the name since is never read.
void ShowUnopenedMerge(const QString& path, const RunError& reason, const JobOptions& options,
                       const StartSettings& start) {
    ReleaseStartupMutex();
    PrintWindow& window = PrintWindow::Open();
    if (options.template_override) window.SetTemplateOverride(*options.template_override);
    window.SetToScreen(true, options.scale);
    window.SetJobFolders(start, options.design_disabled);
    window.DoUnopenedMerge(path, reason);
}

bool StartDocument(const std::shared_ptr<JobFile>& file, bool merge, const JobOptions& options,
                   const StartSettings& start) {
    // No tray, form or orientation of one document is to reach the next.
    ReloadPrinters();
    if (options.NeedsWindow()) return OpenJobWindow(file, merge, options, start);
    trace::Step("ProcessCommandLine 1");
    SilentPrint().DoPrint(*file, merge, options.template_override, start);
    return true;
}

// False when the file was not to be had.
bool StartCapture(const QString& path, JobFile::Origin origin, const JobOptions& options,
                  const StartSettings& start) {
    const std::shared_ptr<JobFile> file = JobFile::Claim(path, origin, start.spool_folder);
    if (file) StartDocument(file, false, options, start);
    return file != nullptr;
}

// A file that a waiting command line names is left to that line, which may want it faxed.
bool StartFound(const QString& name, const JobOptions& options, const StartSettings& start) {
    return !HandOff::IsAwaited(name) &&
           StartCapture(start.spool_folder + name, JobFile::Origin::Found, options, start);
}

void EmptySpoolFolder(const JobOptions& options, const StartSettings& start) {
    QSet<QString> tried;
    for (bool printed = true; printed;) {
        printed = false;
        for (const QString& name : JobFile::Waiting(start.spool_folder)) {
            if (tried.contains(name)) continue;
            tried.insert(name);
            printed |= StartFound(name, options, start);
        }
    }
}

}  // namespace

void RunMerge(const JobOptions& options, const StartSettings& start) {
    QStringList templates =
        options.template_override.value_or(QString()).split(u';', Qt::SkipEmptyParts);
    if (templates.isEmpty()) templates.append(QString());

    const QString path = start.spool_folder + options.merge_file;
    trace::Step("Merge print:" + path);
    std::optional<RunError> unopened;
    const auto file = JobFile::Claim(path, JobFile::Origin::Named, start.spool_folder,
                                     templates.size(), &unopened);
    if (!file) {
        // One that is in use belongs to another job, which shows it. One reached through a link
        // that is not followed has been named, and is not to be read by its name either.
        const QFileInfo found(paths::ToHost(path));
        if (unopened && options.NeedsWindow() && !(found.isFile() && found.isReadable()) &&
            !FileClaim::ThroughRefusedLink(path)) {
            ShowUnopenedMerge(path, *unopened, options, start);
        }
        return;
    }
    // One document for each template of the list, each with that template alone.
    JobOptions one = options;
    for (const QString& item : templates) {
        if (one.template_override) one.template_override = item;
        if (!StartDocument(file, true, one, start)) break;
    }
}

void RunBatch(const JobOptions& options, const StartSettings& start) {
    trace::Step("Main Loop Starts");
    if (options.spool_file.isEmpty()) {
        for (const QString& name : JobFile::Waiting(start.spool_folder)) {
            if (StartFound(name, options, start)) break;
        }
        return;
    }
    StartCapture(SpoolFilePath(options.spool_file, start.spool_folder), JobFile::Origin::Named,
                 options, start);
    if (shell_state::resident && !options.NeedsWindow()) EmptySpoolFolder(options, start);
}

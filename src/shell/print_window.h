#pragma once

#include <memory>
#include <optional>

#include <QMdiSubWindow>

#include "preview/print_preview.h"

class JobFile;
struct StartSettings;

// The window of one document or design, inside the main window.
class PrintWindow : public QMdiSubWindow {
public:
    // Hidden until Present. It destroys itself after it has been closed.
    static PrintWindow& Open();
    // Shows it, and the main window, which owns it from then on.
    void Present();
    // The closing proper, which destroys the window. Only for a task of the main loop.
    void Unload();
    // Ends a render of the job's document that is running, and refuses all later ones.
    void Terminate();

    void SetFaxDetails(const QString& number, QString& header_file, bool show_progress, bool merge,
                       std::shared_ptr<JobFile> file);
    // These two render the whole document inside the call.
    void DoPrint(std::shared_ptr<JobFile> file, bool merge, bool fax);
    void DoEmail(std::shared_ptr<JobFile> file, bool merge, const QString& email_address);
    // For a merge file that could not be claimed: shows the reason as the merge shows one that
    // will not open, and that failure ends the program. Nothing is read by the path.
    void DoUnopenedMerge(const QString& path, const RunError& reason);
    // With the drive and folders that the command lines have decided by now.
    void DesignMode(const StartSettings& start);
    // A merge's template in place of the one its file names.
    void SetTemplateOverride(const QString& file) { preview_.SetTemplateOverride(file); }
    void SetToScreen(bool to_screen, int percentage);
    // The dictionary and the templates of the job's own line.
    void SetJobFolders(const StartSettings& start, bool design_disabled);
    // For a window shown on the screen.
    void UseStartFolders(const StartSettings& start);

    bool HadFatalError() const { return fatal_error_; }

private:
    PrintWindow();

    void closeEvent(QCloseEvent* event) override;
    // The dictionary, the templates and the paper forms, all on the line's server drive.
    void ApplyFolders(const StartSettings& start);
    void Prepare(std::shared_ptr<JobFile> file);
    void StartFax();
    void Render(bool merge, int mode);
    void OnPrintFinished();
    void OnFatalError();
    // What went wrong outside the control.
    std::optional<QString> OwnFailure() const;

    PrintPreview preview_;
    std::shared_ptr<JobFile> job_file_;
    bool to_screen_ = false;
    bool design_disabled_ = false;

    QString fax_number_;
    QString fax_header_file_;
    QString fax_file_;
    bool show_fax_progress_ = false;
    bool fax_queued_ = false;
    bool fax_wanted_ = false;

    bool fatal_error_ = false;
    bool unloading_ = false;
};

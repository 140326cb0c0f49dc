#include "shell/print_window.h"

#include <QCloseEvent>
#include <QPointer>

#include "basics/run_error.h"
#include "capture/page.h"
#include "fax/fax_job.h"
#include "fax/fax_queue.h"
#include "platform/application.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "printers/form_type.h"
#include "shell/exit_status.h"
#include "shell/hand_off.h"
#include "shell/job_file.h"
#include "shell/main_loop.h"
#include "shell/main_window.h"
#include "shell/services.h"
#include "shell/start_settings.h"
#include "winhelpers/icons.h"

using namespace start_up;

namespace {

constexpr QSize kStartingSize{539, 494};

}  // namespace

PrintWindow& PrintWindow::Open() {
    // The frame comes first: the window goes into it.
    MainWindow::Instance();
    auto* window = new PrintWindow;
    window->resize(kStartingSize.expandedTo(window->minimumSizeHint()));
    return *window;
}

PrintWindow::PrintWindow() {
    setObjectName("fPrint");
    setWindowTitle("Print Preview");
    setWindowIcon(icons::Make([](QPainter& p) { icons::PaintSheet(p, {5, 2.5, 14, 19}, 4); }));
    setWidget(preview_.Widget());
    preview_.SetStatusChannel(HandOff::Instance().Status());

    connect(&preview_, &PrintPreview::PrintFinished, this, &PrintWindow::OnPrintFinished);
    connect(&preview_, &PrintPreview::FatalError, this, &PrintWindow::OnFatalError);
}

void PrintWindow::Present() {
    MainWindow::Instance().Present();
    // Only now, because its place among the other windows depends on its size.
    if (!mdiArea()) MainWindow::Instance().AddJobWindow(this);
    show();
    PumpEvents();
}

void PrintWindow::SetFaxDetails(const QString& number, QString& header_file, bool /*show_progress*/,
                                bool /*merge*/, std::shared_ptr<JobFile> file) {
    const bool complete = header_file.mid(1, 1) == u':' || header_file.startsWith(u'/') ||
                          header_file.startsWith("\\\\");
    if (!complete) header_file.prepend(paths::ProgramFolder().left(2));
    fax_number_ = number;
    fax_header_file_ = header_file;
    show_fax_progress_ = true;
    job_file_ = std::move(file);
}

void PrintWindow::DoPrint(std::shared_ptr<JobFile> file, bool merge, bool fax) {
    Prepare(std::move(file));
    if (to_screen_) Present();
    if (fax) StartFax();
    Render(merge, to_screen_ || fax ? kScreenOutput : kPrinterOutput);
    if (!merge) preview_.MakeClientAreaVisible();
}

void PrintWindow::DoEmail(std::shared_ptr<JobFile> file, bool merge, const QString& email_address) {
    Prepare(std::move(file));
    Present();
    preview_.PreviewSize(100, false);
    preview_.StartEmail(email_address, {});
    Render(merge, kScreenOutput);
}

void PrintWindow::DoUnopenedMerge(const QString& path, const RunError& reason) {
    Prepare(nullptr);
    Present();
    preview_.UnopenedMerge(path, reason);
}

void PrintWindow::DesignMode(const StartSettings& start) {
    UseStartFolders(start);
    setWindowTitle("Design Window");
    const QSize frame = MainWindow::Instance().SettledSize();
    resize(QSize(frame.width() * 7 / 10, frame.height() * 9 / 10).expandedTo(minimumSizeHint()));
    Present();
    preview_.EnterDesignMode();
    PumpEvents();
    preview_.MakeClientAreaVisible();
}

void PrintWindow::SetToScreen(bool to_screen, int /*percentage*/) { to_screen_ = to_screen; }

void PrintWindow::SetJobFolders(const StartSettings& start, bool design_disabled) {
    ApplyFolders(start);
    design_disabled_ = design_disabled;
}

void PrintWindow::UseStartFolders(const StartSettings& start) {
    to_screen_ = true;
    ApplyFolders(start);
}

void PrintWindow::ApplyFolders(const StartSettings& start) {
    preview_.SetTemplatePaths(start.server_drive + start.dictionary_path,
                              start.server_drive + start.template_folder);
    preview_.SetFormsFile(FormType::FileOnDrive(start.server_drive));
}

void PrintWindow::Prepare(std::shared_ptr<JobFile> file) {
    job_file_ = std::move(file);
    if (design_disabled_) preview_.DisableDesignButton();
}

void PrintWindow::StartFax() {
    fax_wanted_ = !fax_number_.isEmpty();
    try {
        fax_file_ = TakeFaxFileName();
    } catch (const RunError& error) {
        messages::Show("The fax file could not be made.\r\n" + error.description(),
                       messages::Icon::Critical);
        return;
    }
    preview_.PreviewSize(100, false);
    PumpEvents();
    preview_.StartFax(fax_number_, fax_header_file_, show_fax_progress_, fax_file_);
}

void PrintWindow::Render(bool merge, int mode) {
    if (merge) {
        preview_.PrintMerge(job_file_->Source(), mode);
    } else {
        preview_.Replay(job_file_->Source(), mode);
    }
}

void PrintWindow::OnPrintFinished() {
    preview_.MakeClientAreaVisible();
    if (!fax_wanted_ || fax_file_.isEmpty() || fax_queued_ || !preview_.FaxComplete()) return;

    fax_queued_ = true;
    QString job = FaxJobString(fax_file_, fax_number_, fax_header_file_);
    GetServices()
        .FaxQueueReportingTo(HandOff::Instance().Status())
        .AddFaxToQueue(job, preview_.FaxQueued());
}

void PrintWindow::OnFatalError() {
    fatal_error_ = true;
    exit_status::Fail();
    close();
    MainWindow::Unload();
}

std::optional<QString> PrintWindow::OwnFailure() const {
    if (fatal_error_) return "the merge failed";
    if (fax_wanted_ && !fax_queued_) return "the fax was not queued";
    return std::nullopt;
}

// A design window finishes loading its template, which would otherwise be reported as damaged.
void PrintWindow::Terminate() {
    if (job_file_) preview_.Abort();
}

// The request may come in the middle of a render, so the window outlives it.
void PrintWindow::closeEvent(QCloseEvent* event) {
    if (unloading_) return QMdiSubWindow::closeEvent(event);
    event->ignore();
    Terminate();
    main_loop::Post([window = QPointer(this)] {
        if (window) window->Unload();
    });
}

void PrintWindow::Unload() {
    Terminate();
    // A fax or e-mail window has a Design button too.
    preview_.OfferToSaveTemplate();
    // A fax still on its way holds the file until it has ended.
    if (job_file_) {
        preview_.WhenSettled([file = job_file_, own = OwnFailure()](const auto& failure) {
            file->DocumentEnded(failure ? failure : own);
        });
    }
    // Without a number the fax was made but never queued.
    if (!fax_file_.isEmpty() && !fax_queued_ && preview_.FaxComplete()) files::Remove(fax_file_);
    unloading_ = true;
    close();
    delete this;
}

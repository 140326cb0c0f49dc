#include "preview/print_preview.h"

#include "preview/preview_parts.h"
#include "preview/preview_tool_bar.h"

PrintPreview::PrintPreview(QObject* parent)
    : QObject(parent), parts_(std::make_unique<PreviewParts>(*this)) {}
PrintPreview::~PrintPreview() = default;

// The job.

std::optional<QString> PrintPreview::Failure() const { return parts_->outcome.Failure(); }

OutputEnding PrintPreview::FaxQueued() { return FaxOutput::Queued(parts_->outcome); }
void PrintPreview::SetStatusChannel(StatusChannel channel) {
    parts_->output.status = std::move(channel);
}

void PrintPreview::WhenSettled(std::function<void(const std::optional<QString>&)> then) {
    parts_->outcome.WhenSettled(std::move(then));
}

void PrintPreview::Abort() { parts_->page.aborted = true; }
void PrintPreview::MakeSilent() { parts_->page.silent = true; }

// Rendering.

void PrintPreview::Replay(const DocumentSource& file, int mode) {
    AttemptOrTell([&] { parts_->renderer.Replay(file, mode); });
}
void PrintPreview::PrintMerge(const DocumentSource& merge_file, int mode) {
    AttemptOrTell([&] { parts_->renderer.PrintMerge(merge_file, mode); });
}
void PrintPreview::UnopenedMerge(const QString& path, const RunError& reason) {
    AttemptOrTell([&] { parts_->renderer.Unopened(path, reason); });
}
void PrintPreview::Refresh(int mode) {
    AttemptOrTell([&] { parts_->renderer.Refresh(mode); });
}
void PrintPreview::PrintCoda() { parts_->PrintCoda(); }
void PrintPreview::EndDoc() { parts_->EndDoc(); }
void PrintPreview::DeletePageFiles() { parts_->KillTempFiles(); }
PrintPreviewInterface* PrintPreview::Recorder() {
    return parts_->page.no_printers ? nullptr : &parts_->capture_interface;
}

// Fax and e-mail.

void PrintPreview::StartFax(const QString& /*phone_number*/, const QString& header_file,
                            bool show_progress, const QString& fax_file) {
    AttemptOrTell([&] { parts_->output.fax.StartJobFax(header_file, show_progress, fax_file); });
}
bool PrintPreview::FaxComplete() const { return parts_->output.fax.JobFaxComplete(); }
void PrintPreview::StartEmail(const QString& address, const QString& subject) {
    parts_->output.email.Start(address, subject);
}

// Canvas and printer.

Surface* PrintPreview::Canvas() const { return parts_->page.target; }
void PrintPreview::SetCanvas(Surface& canvas) { parts_->page.target = &canvas; }
void PrintPreview::SetCanvas(int mode) { parts_->renderer.SetCanvas(mode); }
void PrintPreview::SetScale() { parts_->canvas.SetScale(); }
void PrintPreview::SetLandscape(bool landscape) { parts_->canvas.SetLandscape(landscape); }
void PrintPreview::CheckPrinterWidth() { parts_->canvas.CheckPrinterWidth(); }
double PrintPreview::PreviewRatio() const { return parts_->canvas.PreviewRatio(); }
void PrintPreview::SetUserPrinter(const QString& printer_name, int paper_size, int paper_tray,
                                  int to_file) {
    parts_->SetUserPrinter(printer_name, paper_size, paper_tray, to_file);
}

// The widget.

QWidget* PrintPreview::Widget() { return parts_->Widget(); }
void PrintPreview::EnableControls(bool enabled) {
    AttemptOrTell([&] { parts_->screen.EnableControls(enabled); });
}
void PrintPreview::PreviewSize(int percent, bool refresh) {
    AttemptOrTell([&] { parts_->commands.PreviewSize(percent, refresh); });
}
void PrintPreview::SetStartingZoom(int percentage) { parts_->commands.SetStartingZoom(percentage); }
void PrintPreview::WindowState(int state) { parts_->screen.WindowState(state); }
void PrintPreview::DisableFaxButton() { parts_->design.DisableFaxButton(); }
void PrintPreview::DisableDesignButton() { parts_->design.DisableDesignButton(); }
void PrintPreview::MakeClientAreaVisible() { parts_->screen.ShowClientArea(true); }

// Templates.

void PrintPreview::SetTemplateOverride(const QString& file) {
    parts_->merge.template_override = file;
}
void PrintPreview::SetTemplatePaths(const QString& dictionary_file,
                                    const QString& template_folder) {
    parts_->store.SetPaths(dictionary_file, template_folder);
}
void PrintPreview::SetFormsFile(const QString& path) { parts_->forms_file = path; }
void PrintPreview::ShowTemplateName() { parts_->store.ShowTemplateName(); }
QString PrintPreview::ShortFileName(const QString& path) const {
    return TemplateStore::ShortFileName(path);
}
void PrintPreview::LoadTemplate(const QString& name) {
    AttemptOrTell([&] { parts_->store.LoadTemplate(name); });
}
void PrintPreview::NewTemplate(bool landscape) {
    AttemptOrTell([&] { parts_->store.NewTemplate(landscape); });
}
void PrintPreview::LoadDesignElement(const QString& type, const QByteArray& record) {
    parts_->LoadElement(type, record);
}
void PrintPreview::EnterDesignMode() {
    AttemptOrTell([&] { parts_->design.EnterDesignMode(); });
}
bool PrintPreview::OfferToSaveTemplate() {
    AttemptOrTell([&] { parts_->store.OfferToSave(); });
    return false;
}
void PrintPreview::VerticalAdjust(bool quiet) {
    AttemptOrTell([&] { parts_->store.VerticalAdjust(quiet); });
}

// Pages.

void PrintPreview::StartDoc() { parts_->page.StartDoc(); }
void PrintPreview::NewPage() { parts_->page.NewPage(); }
void PrintPreview::ShowPageNumber() { parts_->page.ShowPageNumber(); }
bool PrintPreview::CheckPageDepth() { return parts_->page.CheckPageDepth(); }
int PrintPreview::CurrentPage() const { return parts_->page.CurrentPage(); }
bool PrintPreview::PageNumbers() const { return parts_->page.page_numbers; }
void PrintPreview::SetPageNumbers(bool numbered) { parts_->page.page_numbers = numbered; }
void PrintPreview::TraceIn(const QString& text) { parts_->page.TraceIn(text); }
void PrintPreview::TraceOut() { parts_->page.TraceOut(); }

// Text.

void PrintPreview::PrintText(const QString& text, const QString& terminator) {
    parts_->page.PrintText(text, terminator);
}
void PrintPreview::RightJustify(float x, float y, const QString& text) {
    parts_->page.RightJustify(x, y, text);
}
QString PrintPreview::Tab(int n) const { return Page::HTab(n); }
QString PrintPreview::VTab(int n) const { return Page::VTab(n); }
QString PrintPreview::HTab(int n) const { return Page::HTab(n); }
void PrintPreview::SetVTabs(float measure) { parts_->page.SetVTabs(measure); }
void PrintPreview::SetHTabs(float measure) { parts_->page.SetHTabs(measure); }
double PrintPreview::FontSize() const { return parts_->page.FontSize(); }
void PrintPreview::SetFontSize(double points) { parts_->page.SetFontSize(points); }
void PrintPreview::Locate(float x, float y) { parts_->page.Locate(x, y); }
void PrintPreview::LocateLineColumn(float column, float line) {
    parts_->page.LocateCell(column, line);
}
void PrintPreview::LocateIncrement(float dx, float dy) { parts_->page.LocateIncrement(dx, dy); }
void PrintPreview::YAdjust(float y) { parts_->page.YAdjust(y); }
void PrintPreview::YAdjustLines(float y) { parts_->page.YAdjustLines(y); }

// Graphics.

int PrintPreview::ScaleMode() const { return parts_->page.scale_mode; }
void PrintPreview::SetScaleMode(int mode) { parts_->page.scale_mode = mode; }
float PrintPreview::ScaleConvert(float x) const { return parts_->page.ScaleConvert(x); }
void PrintPreview::SetFillStyle(int style) { parts_->page.SetFillStyle(style); }
void PrintPreview::SetFillColour(Colour colour) { parts_->page.SetFillColour(colour); }
void PrintPreview::Box(float left, float top, float width, float height, Colour fill,
                       Colour border) {
    parts_->page.Box(left, top, width, height, fill, border);
}
void PrintPreview::Draw(float left, float top, float width, float height, Colour colour,
                        int thickness, const QString& shape) {
    parts_->page.Draw(left, top, width, height, colour, thickness, shape);
}
void PrintPreview::DrawCircle(float centre_x, float centre_y, float radius, Colour colour) {
    parts_->page.DrawCircle(centre_x, centre_y, radius, colour);
}
void PrintPreview::Image(float x, float y, const QString& file) { parts_->page.Image(x, y, file); }
